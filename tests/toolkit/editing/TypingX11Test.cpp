// Real typing under an X server: the editor base and our host's window
// around a frame with a hex-filtered text field and a numeric field; keys
// arrive through XTEST and the xkb mapping, not through injected events.
#include "tests/platform/gui/x11/X11WindowFixture.h"

#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
using namespace VSTGUI;
using TestSupport::X11WindowFixture;

namespace {

struct Reports : IControlListener
{
	void valueChanged(CControl* control) override { reports.push_back(control); }
	std::vector<CControl*> reports;
};

constexpr uint32_t kReturn = 0xFF0D;

class TypingX11 : public X11WindowFixture
{
protected:
	TypingX11() : X11WindowFixture(400, 200) {}

	void SetUp() override
	{
		X11WindowFixture::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		ASSERT_TRUE(attach());
	}

	void buildFrame(CFrame* frame) override
	{
		frame->setBackgroundColor(CColor(10, 200, 30, 255));
		hex = new QVTextEdit(CRect(20, 20, 220, 50), &reports, 1, 1.f, 14);
		hex->setBackColor(CColor(255, 255, 255, 255));
		hex->setFontColor(CColor(0, 0, 0, 255));
		hex->setMaxChars(32, false);
		hex->addAllowedChars("0123456789abcdefABCDEF");
		frame->addView(hex);
		number =
		    new QVBasicNumbericTextEdit(CRect(20, 100, 100, 130), &reports, 2, 1, 16, 0, nullptr, 1.f, 14, 40,
		                                CColor(0, 0, 0, 255), CColor(255, 255, 255, 255), nullptr, nullptr);
		number->needFocus = false;
		frame->addView(number);
	}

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
	ASSERT_TRUE(pumpUntil([&] { return hex->getPlatformTextEdit()->getText().getString().size() == 3; }));
	EXPECT_EQ(hex->getPlatformTextEdit()->getText().getString(), "12f");
	type({kReturn});
	ASSERT_TRUE(pumpUntil([&] { return !hex->entryOpen(); }));
	EXPECT_EQ(hex->getText().getString(), "12f");
	EXPECT_EQ(reports.reports, (std::vector<CControl*>{hex, hex}));
}

TEST_F(TypingX11, DoubleClickTypeAndReturnSetsTheNumber)
{
	pointerAt(60, 115);
	input.doubleClick();
	ASSERT_TRUE(pumpUntil([&] { return number->entryOpen(); }));
	type({'1', '2', kReturn});
	ASSERT_TRUE(pumpUntil([&] { return !number->entryOpen(); }));
	EXPECT_FLOAT_EQ(number->getValue(), 11.f / 15.f);
	EXPECT_EQ(number->getText().getString(), "12");
}

} // namespace
