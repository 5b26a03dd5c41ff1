// The jack page's SysEx button and keystroke icon in their least form: the
// stored message and its hex text, the caption, and the icon's glow request.
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;

TEST(SysExButton, StoresUpToElevenBytesWithTheirHexText)
{
	OX_SysEx_View button(CRect(0, 0, 60, 20), nullptr, fourCC("sysy"), 1.f, 1);
	EXPECT_STREQ(button.caption, "Edit SysEx");
	EXPECT_EQ(button.slot, 1);

	// One byte more than the button holds: index 10 is the last that fits, so the end byte 0xF7 is
	// kept and the trailing 0x00 is not.
	const uint8_t message[12] = {0xF0, 0x7D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xF7, 0x00};
	ASSERT_TRUE(button.setSysEx(message, 3));
	EXPECT_EQ(button.length, 3);
	EXPECT_STREQ(button.hexText, "F0 7D 01");
	ASSERT_TRUE(button.setSysEx(message, 11));
	// Two digits a byte with single spaces between: 11 * 2 + 10 = 32 characters.
	EXPECT_STREQ(button.hexText, "F0 7D 01 02 03 04 05 06 07 08 F7");

	// A length the button cannot hold changes nothing.
	for (const int bad : {12, 60, -1})
	{
		// The length has to be refused before copying, since 60 would read past the 12-byte array.
		EXPECT_FALSE(button.setSysEx(message, bad));
		EXPECT_EQ(button.length, 11);
		EXPECT_EQ(button.sysex[10], 0xF7);
	}
	// A null message is refused with a nonzero length, but with length 0 it clears the bytes and
	// the text.
	EXPECT_FALSE(button.setSysEx(nullptr, 2));
	ASSERT_TRUE(button.setSysEx(nullptr, 0));
	EXPECT_EQ(button.length, 0);
	EXPECT_STREQ(button.hexText, "");
}

TEST(SysExButton, CaptionIsCutToWhatTheButtonHolds)
{
	OX_SysEx_View button(CRect(0, 0, 60, 20), nullptr, fourCC("sysx"), 1.f, 0);
	const std::string longText(300, 'x');
	button.setCaption(longText.c_str());
	// One place of kCaptionSize goes to the terminating zero.
	EXPECT_EQ(std::string(button.caption), longText.substr(0, OX_SysEx_View::kCaptionSize - 1));
	button.setCaption(nullptr);
	EXPECT_STREQ(button.caption, "");
}

TEST(KeyboardIcon, AGlowRequestStartsTheFlashOnTheNextDraw)
{
	HeadlessFrame host(200, 100);
	auto* icon = new KeyboardIcon(CRect(10, 10, 110, 40), nullptr, 1.f, nullptr);
	host.frame->addView(icon);
	EXPECT_EQ(icon->getTag(), fourCC("kbi"));
	EXPECT_EQ(icon->keyMap, SingleKeyMap{});
	host.render();
	// A draw without a request creates no timer.
	EXPECT_FALSE(icon->clickTimer);

	icon->flashRequest = true;
	icon->setDirty(true);
	host.render();
	// The draw consumes the request, creates the timer with a 10 ms interval and sets the step to
	// its default.
	EXPECT_FALSE(icon->flashRequest);
	ASSERT_TRUE(icon->clickTimer);
	EXPECT_EQ(icon->clickTimer->getFireTime(), 10u);
	EXPECT_FLOAT_EQ(icon->flashStep, icon->defaultFlashStep);
}
