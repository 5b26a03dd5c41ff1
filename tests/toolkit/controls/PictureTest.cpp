// Pictures of the faces, compared with reviewed images: the line icons,
// the captioned buttons in their styles and states, and the check, radio
// and switch faces. NB_TOOLKIT_UPDATE_GOLDEN=1 writes them anew.

#include "tests/toolkit/controls/ButtonsTestSupport.h"

#include "toolkit/controls/QVBugReportButton.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVIconButtons.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"

using namespace buttons_test;

namespace {

// Renders groups of controls into three pictures and compares each with a golden image by name.
// Each test places its controls with cell(), sets colours, values and states, and then renders the
// whole frame once. The frame sizes follow the same grid, an 8 pixel margin plus cell size and gap
// for each column and row, so moving or recolouring one control changes the whole group's image.
const CColor kWhite(255, 255, 255, 255);
const CColor kOn(80, 200, 255, 255);
const CColor kOff(140, 140, 150, 255);

// The cell size also sets the pitch. Column 1, row 0 at 80 x 20 gives left 8 + 88 = 96 and right
// 176, so controls in one picture line up only if they use matching sizes.
CRect cell(int column, int row, double w, double h)
{
	return CRect(8 + column * (w + 8), 8 + row * (h + 8), 8 + column * (w + 8) + w, 8 + row * (h + 8) + h);
}

// Hands back the pointer it was given, in its own type, so a new button can be coloured and passed
// to addView in one expression.
template <class Button>
Button* coloured(Button* b, float value)
{
	b->setOnColor(kOn);
	b->setOffColor(kOff);
	b->setValue(value);
	return b;
}

} // namespace

TEST(Pictures, LineIcons)
{
	HeadlessFrame host(8 + 7 * 48, 8 + 3 * 48);
	CFrame* f = host.frame;
	for (int row = 0; row < 2; ++row)
	{
		// The rows differ in two things at once: the upper one is at scale 1 with value 0, the
		// lower one at scale 1.5 with value 1.
		const float scale = row == 0 ? 1.f : 1.5f;
		const float v = static_cast<float>(row);
		f->addView(coloured(new QVAutoButton(cell(0, row, 40, 40), nullptr, 1, scale, nullptr), v));
		f->addView(coloured(new QVTopMost(cell(1, row, 40, 40), nullptr, 1, scale, nullptr), v));
		f->addView(coloured(new QVLEDButton(cell(2, row, 40, 40), nullptr, 1, scale, nullptr), v));
		// These two, like the bug report button, keep their default colours and value, so only the
		// scale changes between the rows.
		f->addView(new QVFWButton(cell(3, row, 40, 40), nullptr, 1, scale, nullptr));
		f->addView(new QVManualButton(cell(4, row, 40, 40), nullptr, 1, scale, nullptr));
		auto* close = new QVCloseButton(cell(5, row, 40, 40), nullptr, 1, scale, nullptr);
		// The close button in the upper row keeps its default off colour for comparison.
		if (row == 1)
			close->setOffColor(CColor(90, 30, 30, 255));
		f->addView(close);
		f->addView(new QVBugReportButton(cell(6, row, 40, 40), nullptr, scale, nullptr));
	}
	// Odd i points the other way, and i / 2 picks the style, so the four arrows cover both
	// directions in styles 0 and 1. A width of 24 makes the column pitch 32, while the height of
	// 40 keeps them on the third row of the icons.
	for (int i = 0; i < 4; ++i)
		f->addView(new QVControlArrow(cell(i, 2, 24, 40), nullptr, 1.f, CColor(255, 255, 255, 200),
		                              i % 2 ? 1 : -1, i / 2));
	EXPECT_TRUE(matchesGolden(host.render(), "icons"));
}

TEST(Pictures, CaptionedButtons)
{
	HeadlessFrame host(8 + 4 * 88, 8 + 6 * 28);
	CFrame* f = host.frame;
	const CColor off(0, 255, 0, 76), on(0, 255, 0, 255);
	// One row for each style from 0 to 5, with the off face in the first column and the on face in
	// the second.
	for (int style = 0; style < 6; ++style)
	{
		auto* a = new QVTextButton(cell(0, style, 80, 20), nullptr, 1, "Save", 1.f, kWhite, off, on, 10,
		                           nullptr, nullptr, nullptr, nullptr, style);
		auto* b = new QVTextButton(cell(1, style, 80, 20), nullptr, 1, "Copy", 1.f, kWhite, off, on, 10,
		                           nullptr, nullptr, nullptr, nullptr, style);
		b->setValue(1);
		f->addView(a);
		f->addView(b);
	}
	auto* disabled = new QVTextButton(cell(2, 0, 80, 20), nullptr, 1, "Disabled", 1.f, kWhite, off, on, 10,
	                                  nullptr, nullptr, nullptr, nullptr, 0);
	// Switched on before it is disabled, so the picture holds the disabled look of a lit button.
	disabled->setValue(1);
	disabled->setEnabled(false);
	f->addView(disabled);
	auto* glass = new QVTextButton(cell(2, 1, 80, 20), nullptr, 1, "Glass", 1.f, kWhite, off, on, 10, nullptr,
	                               nullptr, nullptr, nullptr, 1);
	glass->setDrawGlass(true);
	f->addView(glass);
	auto* stealth = new QVTextButton(cell(2, 2, 80, 20), nullptr, 1, "Stealth", 1.f, kWhite, off, on, 10,
	                                 nullptr, nullptr, nullptr, nullptr, 0);
	stealth->setStealth(true);
	f->addView(stealth);
	auto* left = new QVTextButton(cell(2, 3, 80, 20), nullptr, 1, "Left", 1.f, kWhite, off, on, 10, nullptr,
	                              nullptr, nullptr, nullptr, 0);
	left->setTextAlign(0);
	f->addView(left);
	// The loop is not advanced before rendering, so the picture does not depend on a blink phase.
	auto* flashing = new QVFlashingTextButton(cell(2, 4, 80, 20), nullptr, 1, "Blink", 1.f, kWhite, off,
	                                          CColor(255, 60, 60, 255), 10, nullptr);
	f->addView(flashing);

	auto* newOff = new QVNewTextButton(cell(3, 0, 80, 20), nullptr, 1, "New off", 1.f);
	newOff->setOffColor(CColor(60, 60, 70, 255));
	newOff->setOnColor(CColor(40, 120, 220, 255));
	auto* newOn = new QVNewTextButton(cell(3, 1, 80, 20), nullptr, 1, "New on", 1.f);
	newOn->setOffColor(CColor(60, 60, 70, 255));
	newOn->setOnColor(CColor(40, 120, 220, 255));
	newOn->setValue(1);
	auto* beautyOff = new QVBeautyButton(cell(3, 2, 80, 20), nullptr, 1, "Beauty", 1.f);
	beautyOff->setOffColor(CColor(70, 70, 80, 255));
	beautyOff->setOnColor(CColor(200, 120, 40, 255));
	auto* beautyOn = new QVBeautyButton(cell(3, 3, 80, 20), nullptr, 1, "Beauty on", 1.f);
	beautyOn->setOffColor(CColor(70, 70, 80, 255));
	beautyOn->setOnColor(CColor(200, 120, 40, 255));
	beautyOn->setValue(1);
	// The casts give the list a single element type; from four pointers of differing classes the
	// compiler could not deduce one.
	for (CView* v : {static_cast<CView*>(newOff), static_cast<CView*>(newOn), static_cast<CView*>(beautyOff),
	                 static_cast<CView*>(beautyOn)})
		f->addView(v);
	EXPECT_TRUE(matchesGolden(host.render(), "captions"));
}

TEST(Pictures, ChecksRadiosAndSwitches)
{
	HeadlessFrame host(8 + 3 * 108, 8 + 3 * 28);
	CFrame* f = host.frame;
	const CColor box(25, 25, 30, 255);
	for (int i = 0; i < 3; ++i)
	{
		auto* check = new QVCheckBoxAndText(cell(0, i, 100, 20), nullptr, 1, "Thru", 1.f, kWhite, box, 12, 10,
		                                    2, 4, nullptr, nullptr, nullptr, nullptr, 0);
		// The three rows show off, on, and on but disabled, for the check boxes and radio buttons
		// alike.
		check->setValue(i == 0 ? 0.f : 1.f);
		check->setEnabled(i != 2);
		f->addView(check);
		auto* radio = new QVRadialButtonAndText(cell(1, i, 100, 20), nullptr, 1, "Yellow", 1.f, nullptr,
		                                        kWhite, 12, 10, 2, 0);
		radio->setValue(i == 0 ? 0.f : 1.f);
		radio->setEnabled(i != 2);
		f->addView(radio);
	}
	// A height of 48 covers two rows and the gap between them, 20 + 8 + 20. The width stays 100,
	// so the switch keeps the column pitch of 108.
	auto* s = new QVMultiValueSwitch(cell(2, 0, 100, 48), nullptr, 1, "Sort", 1.f, nullptr);
	s->addState("Name", "Sort by name");
	s->addState("Date", "Sort by date");
	s->addState("Size", "Sort by size");
	// Must follow the addState calls, since a selection is clamped to the states present.
	s->setSelected(1);
	// Set by hand because no mouse event is sent that could bring up the hover look.
	s->hoverLook = true;
	s->setFillColor(CColor(60, 90, 140, 255));
	f->addView(s);
	EXPECT_TRUE(matchesGolden(host.render(), "checks"));
}
