// Real typing under an X server: the editor base and our host's window
// around a frame with a hex-filtered text field and a numeric field; keys
// arrive through XTEST and the xkb mapping, not through injected events.
#include "TestEditor.h"
#include "XTestInput.h"

#include "host/EditorHost.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVTextEdit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace VSTGUI;
using NotaboardHost::EditorWindow;
using TestSupport::TestController;
using TestSupport::TestEditor;
using TestSupport::XTestInput;

namespace {

struct Reports : IControlListener
{
	// Only the control is kept, so two reports from one field appear as the same pointer twice.
	void valueChanged(CControl* control) override { reports.push_back(control); }
	std::vector<CControl*> reports;
};

// One connection for the whole program (an X server resets when its last
// client goes).
XTestInput& sharedInput()
{
	// The object is never deleted, so the connection stays open until the process ends.
	static auto* input = new XTestInput;
	return *input;
}

// The X keysym of the Return key. Keysyms of digits and Latin letters equal their character codes,
// so the tests can pass '1' or 'f' directly.
constexpr uint32_t kReturn = 0xFF0D;

class TypingX11 : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A skip leaves SetUp here, but TearDown still runs, so it has to cope with pointers that
		// were never set.
		if (!std::getenv("DISPLAY"))
			GTEST_SKIP() << "needs an X server (the test script runs one)";
		lock = std::make_unique<TestSupport::InputLock>();
		ASSERT_TRUE(input.valid());
		controller = new TestController;
		editor = new TestEditor(controller, 400, 200);
		// The fields exist only once this has run, so hex and number stay null until the editor
		// builds its frame.
		editor->build = [this](CFrame* frame) {
			frame->setBackgroundColor(CColor(10, 200, 30, 255));
			hex = new QVTextEdit(CRect(20, 20, 220, 50), &reports, 1, 1.f, 14);
			hex->setBackColor(CColor(255, 255, 255, 255));
			hex->setFontColor(CColor(0, 0, 0, 255));
			hex->setMaxChars(32, false);
			hex->addAllowedChars("0123456789abcdefABCDEF");
			frame->addView(hex);
			number = new QVBasicNumbericTextEdit(CRect(20, 100, 100, 130), &reports, 2, 1, 16, 0, nullptr, 1.f, 14,
			                                     40, CColor(0, 0, 0, 255), CColor(255, 255, 255, 255), nullptr,
			                                     nullptr);
			number->needFocus = false;
			frame->addView(number);
		};
		host = std::make_unique<EditorWindow>(editor, true);
		ASSERT_TRUE(host->valid()) << host->error();
		ASSERT_EQ(host->attach(), kResultOk);
		input.placeOnTop(host->windowId(), 100, 500);
		// 0x0AC81E is the background (10, 200, 30), and (5, 5) lies outside both fields. Input
		// waits until the frame is really on the screen.
		ASSERT_TRUE(pumpUntil([&] { return input.pixel(host->windowId(), 5, 5) == 0x0AC81E; }));
	}

	void TearDown() override
	{
		// The window goes before the editor it shows, and the editor before its controller. The
		// lock is dropped last, so it covers the whole life of the window.
		host.reset();
		if (editor)
			editor->release();
		if (controller)
			controller->release();
		lock.reset();
	}

	// Serves the run loop until the condition holds; the limit only keeps a
	// broken build from hanging.
	bool pumpUntil(const std::function<bool()>& condition)
	{
		auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		// The condition is tested before the clock, so one that already holds returns without
		// serving the loop.
		while (!condition())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			host->runOnce(10);
		}
		return true;
	}

	void pointerAt(int x, int y)
	{
		// XTEST moves the pointer in screen coordinates, so the window's current origin is added
		// on each call.
		int ox = 0, oy = 0;
		input.windowOrigin(host->windowId(), ox, oy);
		input.moveTo(ox + x, oy + y);
		input.sync();
	}

	void type(std::initializer_list<uint32_t> keysyms)
	{
		// A failed ASSERT leaves only this helper, not the test that called it; the test goes on
		// to its next wait.
		for (uint32_t k : keysyms)
			ASSERT_TRUE(input.typeKeysym(k));
		input.sync();
	}

	std::unique_ptr<TestSupport::InputLock> lock;
	XTestInput& input = sharedInput();
	TestController* controller{nullptr};
	TestEditor* editor{nullptr};
	std::unique_ptr<EditorWindow> host;
	QVTextEdit* hex{nullptr};
	QVBasicNumbericTextEdit* number{nullptr};
	Reports reports;
};

TEST_F(TypingX11, HexFieldDropsWhatIsNotHex)
{
	pointerAt(120, 35);
	input.click();
	ASSERT_TRUE(pumpUntil([&] { return hex->entryOpen(); }));
	type({'1', 'g', '2', 'z', 'f'});
	// The 'f' is typed last, so once it has arrived the 'g' and the 'z' have been dealt with too.
	ASSERT_TRUE(pumpUntil([&] { return hex->getPlatformTextEdit()->getText().getString().size() == 3; }));
	EXPECT_EQ(hex->getPlatformTextEdit()->getText().getString(), "12f");
	type({kReturn});
	ASSERT_TRUE(pumpUntil([&] { return !hex->entryOpen(); }));
	EXPECT_EQ(hex->getText().getString(), "12f");
	// One click, entry and Return gives two reports, both from the hex field.
	EXPECT_EQ(reports.reports, (std::vector<CControl*>{hex, hex}));
}

TEST_F(TypingX11, DoubleClickTypeAndReturnSetsTheNumber)
{
	pointerAt(60, 115);
	input.click();
	input.click();
	ASSERT_TRUE(pumpUntil([&] { return number->entryOpen(); }));
	type({'1', '2', kReturn});
	ASSERT_TRUE(pumpUntil([&] { return !number->entryOpen(); }));
	// The field runs from 1 to 16, so 12 is stored as (12 - 1) / (16 - 1) = 11 / 15.
	EXPECT_FLOAT_EQ(number->getValue(), 11.f / 15.f);
	EXPECT_EQ(number->getText().getString(), "12");
}

} // namespace
