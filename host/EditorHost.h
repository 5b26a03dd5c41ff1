#pragma once
// The editor half of the minimal host: opens a plug-in view in a top-level
// X11 window with the host's run loop and runs until the window closes.
#include "platform/vst3/abi/iplugview.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace VSTGUI {
class PollLoop;
}

namespace NotaboardHost {

struct EditorOptions
{
	int seconds = 0;           // 0: run until the window is closed
	std::string screenshotPng; // when set, the window is saved here before closing
	bool noRunLoop = false;    // offer no Linux::IRunLoop (attach must then fail cleanly)
	int stopDescriptor = -1;   // once readable, the window closes as if the user closed it
	int reattachCount = 0;     // the view removed and attached again this often, one second apart
	int reopenCount = 0;       // then the window closed with its view, the view released and a new one
	                           // opened in a new window this often, one second apart
};

// A new view from the controller, as a host asks for one each time the
// user opens the plug-in's window; empty when none is offered.
using ViewMaker = std::function<Steinberg::IPtr<Steinberg::IPlugView>()>;

// Runs the view in a window; returns a process exit code: 0 on success.
// Takes the caller's reference: a reopen releases the view it closes before
// `makeView` makes the next.
int runEditor(Steinberg::IPtr<Steinberg::IPlugView> view, const EditorOptions& options,
              const ViewMaker& makeView = {});

// One view in its own top-level window, with the IPlugFrame and the
// Linux::IRunLoop a host offers it. Calls follow a real host's order:
// isPlatformTypeSupported, setFrame, getSize, attached ... removed,
// setFrame(nullptr). The caller keeps its reference to the view.
class EditorWindow
{
public:
	EditorWindow(Steinberg::IPlugView* view, bool offerRunLoop);
	~EditorWindow();
	EditorWindow(const EditorWindow&) = delete;
	EditorWindow& operator=(const EditorWindow&) = delete;

	// False when no X display could be reached; error() says why.
	bool valid() const;
	const std::string& error() const;

	// The view's answer to attached (kResultOk = 0), or the reason it was
	// not asked; on success the window is shown.
	int attach();
	int remove();
	bool isAttached() const;

	// Asks the view to take a new size, as a host's own resize would. The
	// window's own new size (the user's drag, a window manager) is offered
	// the same way as the run loop serves its events.
	int resizeFromHost(int width, int height);

	// Serves the run loop for `ms` milliseconds, or until the window is
	// closed or quit() is called; false in the latter case, and from then on
	// every run() returns false at once.
	bool run(int ms);
	// Serves what is ready, waiting at most `maxWaitMs`.
	void runOnce(int maxWaitMs);
	void quit();
	// Quits once fd is readable (fd stays the caller's).
	void quitWhenReadable(int fd);

	bool saveScreenshot(const std::string& pngPath);
	uint32_t windowId() const;
	int windowWidth() const;
	int windowHeight() const;
	// Descriptors and timers the view has registered in the run loop.
	size_t viewRegistrations() const;
	int resizeRequests() const;

private:
	struct Impl;
	std::unique_ptr<Impl> impl;
};

} // namespace NotaboardHost
