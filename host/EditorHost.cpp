#include "host/EditorHost.h"

#include "platform/gui/RunLoop.h"
#include "platform/gui/x11/X11TopLevelWindow.h"
#include "platform/vst3/abi/iplugview.h"
#include "platform/vst3/sdk/fobject.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace NotaboardHost {

using namespace Steinberg;

namespace {

// The host's frame around the view: resizeView and the Linux run loop.
// Owned by EditorWindow; the view may hold references while attached.
class PlugFrame : public Implements<IPlugFrame, Linux::IRunLoop>
{
public:
	PlugFrame(VSTGUI::PollLoop& loop, VSTGUI::X11::TopLevelWindow& window, bool offerRunLoop)
	    : loop(loop), window(window), offerRunLoop(offerRunLoop)
	{}
	~PlugFrame() override { close(); }

	// The Linux run loop is offered only when the window was made with one.
	tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
	{
		if (!offerRunLoop && obj && iidEqual(iid, Linux::IRunLoop::iid))
		{
			*obj = nullptr;
			return kNoInterface;
		}
		return Implements::queryInterface(iid, obj);
	}

	// The window first, then the view learns its size (the view may call
	// this from a timer; onSize must not call back here).
	tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
	{
		if (!view || !newSize || view != attachedView)
			return kInvalidArgument;
		++resizeRequests;
		if (newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
			return kInvalidArgument;
		window.resize(newSize->getWidth(), newSize->getHeight());
		ViewRect size = *newSize;
		return view->onSize(&size);
	}

	tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
	{
		if (closed)
			return kResultFalse;
		if (!handler || fd < 0 || find(handler))
			return kInvalidArgument;
		handler->addRef();
		int id = loop.addDescriptor(fd, [handler, fd] {
			IPtr<Linux::IEventHandler> keep(handler); // may unregister itself
			handler->onFDIsSet(fd);
		});
		registrations.push_back({handler, id});
		return kResultOk;
	}
	tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
	{
		return drop(handler);
	}

	tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval ms) override
	{
		if (closed)
			return kResultFalse;
		if (!handler || find(handler))
			return kInvalidArgument;
		handler->addRef();
		int id = loop.addTimer(ms, [handler] {
			IPtr<Linux::ITimerHandler> keep(handler);
			handler->onTimer();
		});
		registrations.push_back({handler, id});
		return kResultOk;
	}
	tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override { return drop(handler); }

	// The window and loop are going: refuse everything from now on.
	void close()
	{
		closed = true;
		attachedView = nullptr;
		while (!registrations.empty())
			drop(registrations.back().handler);
	}

	size_t registrationCount() const { return registrations.size(); }

	IPlugView* attachedView = nullptr;
	int resizeRequests = 0;

private:
	struct Registration
	{
		FUnknown* handler;
		int id;
	};
	bool find(FUnknown* handler) const
	{
		return std::any_of(registrations.begin(), registrations.end(),
		                   [&](auto& r) { return r.handler == handler; });
	}
	tresult drop(FUnknown* handler)
	{
		auto it = std::find_if(registrations.begin(), registrations.end(),
		                       [&](auto& r) { return r.handler == handler; });
		if (it == registrations.end())
			return kInvalidArgument;
		loop.remove(it->id);
		registrations.erase(it);
		handler->release();
		return kResultOk;
	}

	VSTGUI::PollLoop& loop;
	VSTGUI::X11::TopLevelWindow& window;
	bool offerRunLoop;
	bool closed = false;
	std::vector<Registration> registrations;
};

constexpr int kDefaultWidth = 500;
constexpr int kDefaultHeight = 300;

// Removes the view from the window: it must have taken back every timer and
// descriptor it registered.
void removeView(EditorWindow& host)
{
	host.remove();
	if (host.viewRegistrations() != 0)
		std::fprintf(stderr, "notaboard-host: the view left %zu registrations in the run loop\n",
		             host.viewRegistrations());
}

} // namespace

struct EditorWindow::Impl
{
	Impl(IPlugView* view, bool offerRunLoop)
	    : view(view), window(kDefaultWidth, kDefaultHeight, "Notaboard"),
	      frame(new PlugFrame(loop, window, offerRunLoop))
	{
		if (window.valid())
			windowEvents = loop.addDescriptor(window.descriptor(), [this] {
				if (!window.processEvents())
					stop();
				int width = 0, height = 0;
				if (window.takeOutsideResize(width, height))
					offerSize(width, height);
			});
	}

	// As a VST3 host does on its window's new size: the view may constrain
	// it, the window takes the answer, then the view is told. A size the view
	// corrects later comes back through resizeView.
	int offerSize(int width, int height)
	{
		if (!attached)
			return kResultFalse;
		ViewRect size(0, 0, width, height);
		if (view->checkSizeConstraint(&size) != kResultTrue)
			return kResultFalse;
		if (size.getWidth() > 0 && size.getHeight() > 0 &&
		    (size.getWidth() != window.width() || size.getHeight() != window.height()))
			window.resize(size.getWidth(), size.getHeight());
		return view->onSize(&size);
	}

	// The window closed or the caller asked to quit: run() ends for good.
	void stop()
	{
		stopped = true;
		loop.quit();
	}

	IPlugView* view;
	VSTGUI::PollLoop loop;
	VSTGUI::X11::TopLevelWindow window;
	PlugFrame* frame;
	int windowEvents = 0;
	bool frameSet = false;
	bool attached = false;
	bool stopped = false;
};

EditorWindow::EditorWindow(IPlugView* view, bool offerRunLoop)
    : impl(std::make_unique<Impl>(view, offerRunLoop))
{}

EditorWindow::~EditorWindow()
{
	remove();
	if (impl->frameSet && impl->view)
		impl->view->setFrame(nullptr);
	impl->frame->close();
	impl->frame->release();
}

bool EditorWindow::valid() const { return impl->window.valid(); }

const std::string& EditorWindow::error() const { return impl->window.error(); }

int EditorWindow::attach()
{
	auto& v = impl->view;
	if (!v || !impl->window.valid())
		return kInvalidArgument;
	if (impl->attached)
		return kResultFalse;
	if (v->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
		return kNotImplemented;
	if (!impl->frameSet)
	{
		v->setFrame(impl->frame);
		impl->frameSet = true;
	}
	ViewRect size;
	if (v->getSize(&size) == kResultTrue && size.getWidth() > 0 && size.getHeight() > 0)
		impl->window.resize(size.getWidth(), size.getHeight());
	impl->window.show();
	impl->frame->attachedView = v;
	tresult result = v->attached(reinterpret_cast<void*>(static_cast<uintptr_t>(impl->window.id())),
	                             kPlatformTypeX11EmbedWindowID);
	if (result != kResultOk)
	{
		impl->frame->attachedView = nullptr;
		return result;
	}
	impl->attached = true;
	return kResultOk;
}

int EditorWindow::remove()
{
	if (!impl->attached)
		return kResultFalse;
	impl->attached = false;
	tresult result = impl->view->removed();
	impl->frame->attachedView = nullptr;
	return result;
}

bool EditorWindow::isAttached() const { return impl->attached; }

int EditorWindow::resizeFromHost(int width, int height) { return impl->offerSize(width, height); }

bool EditorWindow::run(int ms)
{
	if (impl->window.closeRequested() || impl->stopped)
		return false;
	impl->loop.run(ms);
	return !impl->stopped;
}

void EditorWindow::runOnce(int maxWaitMs) { impl->loop.runOnce(maxWaitMs); }

void EditorWindow::quit() { impl->stop(); }

void EditorWindow::quitWhenReadable(int fd)
{
	impl->loop.addDescriptor(fd, [this] { impl->stop(); });
}

bool EditorWindow::saveScreenshot(const std::string& pngPath) { return impl->window.saveScreenshot(pngPath); }

uint32_t EditorWindow::windowId() const { return impl->window.id(); }

int EditorWindow::windowWidth() const { return impl->window.width(); }

int EditorWindow::windowHeight() const { return impl->window.height(); }

size_t EditorWindow::viewRegistrations() const { return impl->frame->registrationCount(); }

int EditorWindow::resizeRequests() const { return impl->frame->resizeRequests; }

namespace {

// The view in a new window of its own, attached and closing on the stop
// descriptor; null, with the reason printed, when it did not open.
std::unique_ptr<EditorWindow> openWindow(IPlugView* view, const EditorOptions& options, const char* again)
{
	auto host = std::make_unique<EditorWindow>(view, !options.noRunLoop);
	if (!host->valid())
	{
		std::fprintf(stderr, "notaboard-host: %s\n", host->error().c_str());
		return nullptr;
	}
	const int result = host->attach();
	if (result != kResultOk)
	{
		std::fprintf(stderr,
		             "notaboard-host: the editor did not open its window%s (attached answered %d)%s\n", again,
		             result, options.noRunLoop ? "; this host offered no run loop" : "");
		return nullptr;
	}
	if (options.stopDescriptor >= 0)
		host->quitWhenReadable(options.stopDescriptor);
	return host;
}

} // namespace

int runEditor(IPtr<IPlugView> view, const EditorOptions& options, const ViewMaker& makeView)
{
	if (!view)
	{
		std::fprintf(stderr, "notaboard-host: the module offers no editor view\n");
		return 1;
	}
	std::unique_ptr<EditorWindow> host = openWindow(view.get(), options, "");
	if (!host)
		return 1;
	std::fprintf(stderr, "notaboard-host: editor open in window 0x%x\n", host->windowId());

	// As a host does when the user docks or hides the plug-in's window: the
	// view removed from the window and attached again, one second apart.
	for (int i = 1; i <= options.reattachCount && host->run(1000); ++i)
	{
		removeView(*host);
		const int result = host->attach();
		if (result != kResultOk)
		{
			std::fprintf(stderr,
			             "notaboard-host: the editor did not open its window again (attached answered %d)\n",
			             result);
			return 1;
		}
		std::fprintf(stderr, "notaboard-host: editor attached again (%d of %d)\n", i, options.reattachCount);
	}

	// As a host that destroys the view when the user closes the plug-in's
	// window, and asks the controller for a new one when the user opens it:
	// the old view released before the new one is made.
	for (int i = 1; i <= options.reopenCount && host->run(1000); ++i)
	{
		removeView(*host);
		host.reset();
		view.reset();
		if (makeView)
			view = makeView();
		if (!view)
		{
			std::fprintf(stderr, "notaboard-host: the controller offers no editor view again\n");
			return 1;
		}
		host = openWindow(view.get(), options, " again");
		if (!host)
			return 1;
		std::fprintf(stderr, "notaboard-host: editor opened again in window 0x%x (%d of %d)\n",
		             host->windowId(), i, options.reopenCount);
	}

	int exitCode = 0;
	if (!options.screenshotPng.empty())
	{
		// Long enough for the first ticks and paints.
		host->run(options.seconds > 0 ? options.seconds * 1000 : 1000);
		if (host->saveScreenshot(options.screenshotPng))
		{
			std::fprintf(stderr, "notaboard-host: screenshot saved to %s\n", options.screenshotPng.c_str());
		}
		else
		{
			std::fprintf(stderr, "notaboard-host: could not save the screenshot to %s\n",
			             options.screenshotPng.c_str());
			exitCode = 1;
		}
	}
	else
	{
		host->run(options.seconds > 0 ? options.seconds * 1000 : -1);
	}
	removeView(*host);
	return exitCode;
}

} // namespace NotaboardHost
