#pragma once
// The fixture of the tests that host a test editor in our host's real
// window under an X server: the editor, its host window, the shared XTEST
// connection, the run-loop pump and the pointer placement. A test builds
// its frame in buildFrame and attaches when it is ready.
#include "tests/platform/gui/editor/TestEditor.h"
#include "tests/platform/gui/x11/XTestInput.h"

#include "host/EditorHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

namespace TestSupport {

// One connection for the whole program: an X server without -noreset
// resets whenever its last client goes, and refuses connections meanwhile.
inline XTestInput& sharedInput()
{
	static auto* input = new XTestInput;
	return *input;
}

class X11WindowFixture : public ::testing::Test
{
protected:
	X11WindowFixture(int width, int height) : width(width), height(height) {}

	// Fills the editor's frame when the view opens.
	virtual void buildFrame(VSTGUI::CFrame* frame) = 0;

	void SetUp() override
	{
		if (!std::getenv("DISPLAY"))
			GTEST_SKIP() << "needs an X server (the test script runs one)";
		lock = std::make_unique<InputLock>();
		ASSERT_TRUE(input.valid());
		controller = new TestController;
		editor = new TestEditor(controller, width, height);
		editor->build = [this](VSTGUI::CFrame* frame) { buildFrame(frame); };
		host = std::make_unique<NotaboardHost::EditorWindow>(editor, true);
		ASSERT_TRUE(host->valid()) << host->error();
	}

	void TearDown() override
	{
		host.reset();
		if (editor)
			editor->release();
		if (controller)
			controller->release();
		lock.reset();
	}

	bool attach()
	{
		if (host->attach() != Steinberg::kResultOk)
			return false;
		// Away from the corner where other programs' windows open, on top.
		input.placeOnTop(host->windowId(), 100, 500);
		// Until the window has been painted once in the frame's green.
		bool painted = pumpUntil([&] { return input.pixel(host->windowId(), 5, 5) == 0x0AC81E; });
		if (!painted)
			ADD_FAILURE() << "window pixel " << std::hex << input.pixel(host->windowId(), 5, 5);
		return painted;
	}

	// Serves the run loop until the condition holds (a safety limit keeps a
	// broken build from hanging; the outcome never depends on timing).
	bool pumpUntil(const std::function<bool()>& condition)
	{
		auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (!condition())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			host->runOnce(10);
		}
		return true;
	}

	// Window coordinates to root coordinates.
	void pointerAt(int x, int y)
	{
		int ox = 0, oy = 0;
		input.windowOrigin(host->windowId(), ox, oy);
		input.moveTo(ox + x, oy + y);
		input.sync();
	}

	// Keys by their X keysym, through XTEST.
	void type(std::initializer_list<uint32_t> keysyms)
	{
		for (uint32_t k : keysyms)
			ASSERT_TRUE(input.typeKeysym(k));
		input.sync();
	}

	const int width;
	const int height;
	std::unique_ptr<InputLock> lock;
	XTestInput& input = sharedInput();
	TestController* controller{nullptr};
	TestEditor* editor{nullptr};
	std::unique_ptr<NotaboardHost::EditorWindow> host;
};

} // namespace TestSupport
