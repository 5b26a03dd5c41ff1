// The SysEx editor in our host's window under an X server: keys typed
// through XTEST reach the hex field, which formats them into pairs; Return
// refuses an odd text with the error line and hands on an even one.
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/OX_SysEx_TextEdit.h"

#include "tests/platform/gui/x11/X11WindowFixture.h"

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VSTGUI;
using TestSupport::X11WindowFixture;

namespace {

// Real key and pointer events arrive some time after they are sent, so the test pumps the window
// until the expected state shows and only then compares. The fixture puts the page into the
// window's frame and listens to it, keeping only the tags of the controls that report. One test
// follows a message from the first click through a refusal to its handing on.
struct Reports : IControlListener
{
	void valueChanged(CControl* control) override { reports.push_back(control->getTag()); }
	std::vector<int32_t> reports;
};

// The X keysym of the Return key.
constexpr uint32_t kReturn = 0xFF0D;

class SysExTypingX11 : public X11WindowFixture
{
protected:
	SysExTypingX11() : X11WindowFixture(600, 250) {}

	void SetUp() override
	{
		X11WindowFixture::SetUp();
		// A skip or failure in the base set-up does not leave this function by itself; without the
		// check, attach would still run.
		if (IsSkipped() || HasFatalFailure())
			return;
		ASSERT_TRUE(attach());
	}
	void buildFrame(CFrame* frame) override
	{
		frame->setBackgroundColor(CColor(10, 200, 30, 255));
		page = new OX_SysEx_Editor(CRect(0, 20, 600, 250), 1.f, &editor, nullptr);
		frame->addView(page);
	}
	std::string entry() { return page->textField->getPlatformTextEdit()->getText().getString(); }

	OX_SysEx_Editor* page{nullptr};
	Reports editor;
};

TEST_F(SysExTypingX11, TypedDigitsBecomePairs)
{
	OX_SysEx_TextEdit* field = page->textField;
	ASSERT_NE(field, nullptr);
	// The page starts 20 pixels down the frame, so the field's centre must be converted before the
	// pointer goes there.
	CPoint centre = field->getViewSize().getCenter();
	field->localToFrame(centre);
	pointerAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
	input.click();
	ASSERT_TRUE(pumpUntil([&] { return field->entryOpen(); }));
	type({'f', '0', '1', '2', '3'});
	// Five digits and two blanks make the 7 characters of "F0 12 3".
	ASSERT_TRUE(pumpUntil([&] { return entry().size() == 7; }));
	EXPECT_EQ(entry(), "F0 12 3");
	EXPECT_EQ(field->getPlatformTextEdit()->getCursorPosition(), 7);

	type({kReturn});
	ASSERT_TRUE(pumpUntil([&] { return !field->entryOpen(); }));
	EXPECT_TRUE(editor.reports.empty());
	EXPECT_TRUE(page->errorLabel->isVisible());

	input.click();
	ASSERT_TRUE(pumpUntil([&] { return field->entryOpen(); }));
	// End moves the caret behind the 3, so the 4 completes the pair 34.
	type({0xFF57 /* End */, '4', kReturn});
	ASSERT_TRUE(pumpUntil([&] { return !field->entryOpen(); }));
	EXPECT_EQ(field->getText().getString(), "F0 12 34");
	EXPECT_EQ(editor.reports, (std::vector<int32_t>{fourCC("sxe")}));
	EXPECT_EQ(page->sysexLength, 3u);
}

} // namespace
