// The jack page's pedal and curve area: the pedal picture, the response
// curve with its threshold and level, the calibrate, reset, smoothing and
// further-pedal controls, and the ribbon and switch options.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/VertInd.h"
#include "artwork/SVGPathView.h"
#include "core/state/Versions.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"

#include <algorithm>

using namespace VSTGUI;

namespace {

// Its alpha is 0, so the white never shows; it is the colour given wherever a bar, the curve, the
// slider or a button must let what lies behind it through.
constexpr CColor kClear(255, 255, 255, 0);

// The threshold strip right of the curve's plot: its left edge at this share
// of the plot's width from the plot's left, its width in scaled pixels, and
// the slider on it this many times as wide.
constexpr double kStripAt = 1.07;
constexpr double kStripWidth = 6;
constexpr double kSliderWidth = 2.5;

// The curve's rectangle cut short of the smoothing panel: under the panel
// its line and level labels ran across the fields' captions. Its plot ends
// where the threshold slider right of it keeps a scaled pixel from the panel.
CRect curveLeftOf(const CRect& Cv, double panelLeft, float scale)
{
	const CRect plot = CubicCurve::plotRectOf(Cv, scale);
	// How far the slider reaches right of the strip's left edge. The slider is taken as centred on
	// the strip, so this is half the strip plus half the slider: 3 + 7.5 = 10.5 scaled pixels.
	const double sliderRight = (kStripWidth + kSliderWidth * kStripWidth) / 2 * scale;
	// Solves for the plot width at which strip, slider and the spare pixel just fit. At scale 1
	// with the plot starting at 20 and the panel at 245.5, the width is 214 / 1.07 = 200: the
	// strip then starts at 234 and the slider ends at 244.5, one pixel short of the panel.
	const double width = (panelLeft - scale - sliderRight - plot.left) / kStripAt;
	CRect r = Cv;
	// The margin between the plot and the curve's own right edge is added back, since the width
	// found is the plot's and not the whole view's. The minimum keeps a curve that already ends
	// early from being widened.
	r.right = std::min(Cv.right, plot.left + width + (Cv.right - plot.right));
	return r;
}

} // namespace

// The pedal area: the left half of the jack panel, a little lower.
static CRect pedalAreaOf(const CRect& J)
{
	CRect P = QVDrawTools::getSmallerRect(J, 0.5, 0.87, 0);
	P.offset(0, 0.005 * J.getHeight());
	return P;
}

// The bar goes onto the page before the pedal picture, so that the picture lies over it. The pedal
// type is not chosen here; showTypeControls sets it later on the same Ped.
void JackPage::buildPedalArea()
{
	const CColor barColour = cb(kWhiteCColor, kBlackCColor, 0.15);
	pedalBar = new QVTileBar(pedalBarRect(), kClear, barColour, 0, 2, host.windowScale());
	host.addToPage(pedalBar);

	ped = new Ped(host.layout()->getPedalSize(kPedalExpression), host.windowScale());
	// The picture takes no mouse input of its own; what it shows is set by the page's position
	// reports.
	ped->setMouseEnabled(false);
	ped->backColour = barColour;
	ped->artwork = host.artwork();
	host.addToPage(ped);
}

// Needs optionButtons to exist already, because the calibrate and smoothing buttons are cut out of
// its rectangle. The order inside matters too: the panel's rectangle limits the curve's, and the
// curve's plot in turn places the threshold strip.
void JackPage::buildCurveArea()
{
	const CRect P = pedalAreaOf(host.layout()->mainRect);
	curveBar =
	    new QVTileBar(P, kClear, cb(CColor(41, 25, 13, 255), kBlackCColor, 0.2), 0, 4, host.windowScale());
	host.addToPage(curveBar);

	const CColor panelColour = alpha(kWhiteCColor, 0.1098);
	// Worked out before the curve because its left edge decides where the curve must stop. For a P
	// 500 wide the panel is 500 * 0.96 * 0.23 = 110.4 wide.
	const CRect panel = getSmallerRect(getSmallerRect(P, 0.96, 0.94, 3), 0.23, 1, 11);
	smoothingPanel = new QVSmoothingBackPanel(panel, host.windowScale());
	smoothingPanel->fillColour = panelColour;
	host.addToPage(smoothingPanel);

	// Cv stays the full rectangle and the shortened one goes to the curve alone. The hi-hat range
	// is placed from Cv at the end of this method, so cutting the curve differently does not move
	// it.
	const CRect Cv = getSmallerRect(P, 0.94, 0.94, 3);
	const CRect curveRect = curveLeftOf(Cv, panel.left, host.windowScale());
	curve = new CubicCurveWithWaveform(curveRect, this, ControlTag::kCurve, host.windowScale());
	// Clear, so that curveBar, added earlier, remains the visible ground of the curve.
	curve->backColour = kClear;
	curve->levelShading = false;
	curve->helpPage = 10;
	curve->invalid();
	host.addToPage(curve);

	// The strip right of the curve's plot: the threshold slider, clear, under
	// the opaque level bar, so that its thumb shows on both sides of the bar
	// and hides none of the level.
	const CRect inner = CubicCurve::plotRectOf(curveRect, host.windowScale());
	// Starts with no width: the left edge follows the plot's width, while the strip's own width is
	// fixed in scaled pixels and is set on the next line.
	CRect V(inner.left + kStripAt * inner.getWidth(), inner.top, 0, inner.bottom);
	V.right = V.left + kStripWidth * host.windowScale();
	// The slider covers part of the strip's height. On a strip 1023 high it is 500 high, and the
	// offset below moves it 100 down.
	CRect sliderRect = getSmallerRect(V, kSliderWidth, 500.0 / 1023, 1);
	sliderRect.offset(0, 100.0 / 1023 * V.getHeight());
	thresholdSlider = new QVVertSlider(sliderRect, this, ControlTag::kThreshold, 2, false, 0.5f, nullptr,
	                                   nullptr, host.windowScale(), nullptr);
	thresholdSlider->setDefaultValue(0.5f);
	thresholdSlider->setBackColor(kClear);
	host.addToPage(thresholdSlider);
	levelBar = new VertInd(V, 1.0f);
	host.addToPage(levelBar);

	// P is handed on because three of the editors are placed relative to the pedal area; the other
	// four take their rectangles from the layout.
	buildInputEditors(P);

	// The gesture lamps, left of and below the middle of the panel right of P.
	CRect Q = P;
	Q.offset(P.getWidth(), 0);
	CRect G = getSmallerRect(Q, 0.19, 0.21, 3);
	// The shift counts in the lamps' own size and so scales with the page: a G 100 wide and 50
	// high moves 190 left and 66.5 down.
	G.offset(-1.9 * G.getWidth(), 1.33 * G.getHeight());
	gestureSwitches = new GestureSwitches(G, this, ControlTag::kGestures, host.windowScale());
	setHelpVideo(gestureSwitches, gestureVideo);
	host.addToPage(gestureSwitches);

	const CRect inside = getSmallerRect(optionButtons->getViewSize(), 0.995, 0.9, 3);
	calibrateButton = new QVFlashingTextButton(
	    getSmallerPx(getSmallerRect(inside, 0.2, 1, 5), 2 * host.windowScale(), 2 * host.windowScale(), 3),
	    this, ControlTag::kCalibrate, "CALIBRATE", host.windowScale(), kBlackCColor, kClear,
	    alpha(CColor(0, 255, 0, 255), 0.2), 10, host.tipMan());
	calibrateButton->setTipTexts("Calibrate Pedal Range", "---", "---");
	calibrateButton->helpPage = 9;
	host.addToPage(calibrateButton);

	const CRect S = getSmallerRect(pageRect(), 1, 0.1, 0);
	const CRect rightOfStrip = getSmallerRect(S, 0.175, 1, 5);
	resetButton =
	    new QVTextButton(rightOfStrip, this, ControlTag::kReset, "RESET", host.windowScale(), kWhiteCColor,
	                     CColor(127, 127, 127, 255), alpha(CColor(255, 0, 0, 255), 0.3), 10, host.tipMan(),
	                     "Resest settings to default", "---", "---", 1);
	resetButton->setPushButton(true);
	resetButton->setDrawGlass(true);
	host.addToPage(resetButton);

	// Shares its rectangle with resetButton, so changing rightOfStrip moves both. Being added
	// later, the picker lies over the button wherever both are visible.
	pedalTypePicker = new QVOpenTileSelector(rightOfStrip, this, ControlTag::kPedalType, host.artwork(),
	                                         host.windowScale(), host.tipMan(), nullptr);
	const struct
	{
		// showPedalTypeFace hands the jack's pedal type to selectChoice, so a pedal's value here
		// must equal its OX_PedalType number. The last row offers a reset and not a kind of pedal.
		long value;
		const char* name;
		const char* tip;
		QV_SVG_BaseObject* art;
		int page;
	} kinds[] = {
	    {4, "Ribbon", "Soft Pot Ribbon Controller", &host.artwork()->mSVG_SOFT_POT, 18},
	    {5, "Encoder", "Rotary encoder with push button", &host.artwork()->mSVG_ENCODER_COMPLETE, 19},
	    {6, "3-Button Footswitch", "Digitech FS3X / TC Switch 3",
	     &host.artwork()->mTRIPLE_BUTTON_SWITCH_COMPLETE, 19},
	    {7, "Piano Pedals", "Nord Triple Pedal / StudioLogic SLP3-D",
	     &host.artwork()->mSVG_NORD_TRIPLE_COMPLETE, 19},
	    {8, "Marshall 90010", "Marshall 90010 Dual Button TS cable", &host.artwork()->mMARSHALL_COMPLETE, 19},
	    {11, "Reset", "Reset input to default settings", &host.artwork()->mSVG_RESET, 0},
	};
	for (const auto& kind : kinds)
		pedalTypePicker->addTile(kind.name, kind.tip, kind.art, kind.value, kClear, 1.0f, kind.page, 0);
	// showPedalTypeFace puts this artwork back whenever the jack's type is below kPedalRibbon, as
	// those kinds have no tile here.
	pedalTypePicker->setPlaceholderArtwork(&host.artwork()->mSVG_MORE);
	pedalTypePicker->setScaleSVG(0.6f);
	pedalTypePicker->helpPage = 8;
	host.addToPage(pedalTypePicker);

	const double barWidth = optionButtons->getWidth();
	// The slice from 0.2 to 0.4 of the bar's width, counted from the inner left edge: with a bar
	// 500 wide it starts 100 in and is 100 wide, before the button is trimmed by the scaled
	// pixels.
	CRect slice(inside.left + 0.2 * barWidth, inside.top, inside.left + 0.4 * barWidth, inside.bottom);
	// Whether it shows is settled in showTypeControls, which hides it for the switch, encoder and
	// piano kinds and otherwise shows it where qualify(2, 8, -1, -1) fails.
	smoothingButton =
	    new QVTextButton(getSmallerPx(slice, 2 * host.windowScale(), 2 * host.windowScale(), 3), this,
	                     ControlTag::kSmoothing, "SMOOTHING", host.windowScale(), kBlackCColor, kClear,
	                     alpha(CColor(255, 0, 0, 255), 0.3), 10, nullptr, nullptr, nullptr, nullptr, 0);
	host.addToPage(smoothingButton);

	buildWarningsAndHiHatRange(Cv);
}

// Two texts in two places: the latch and the keyboard label of a column share one rectangle and
// would overprint each other if both were shown. None is hidden here; showTypeControls hides
// warningLabel4 for kinds without two switches.
void JackPage::buildWarningsAndHiHatRange(const CRect& Cv)
{
	const CRect& J = host.layout()->mainRect;
	CRect L = getSmallerRect(J, 0.39, 0.1, 0);
	L.offset(0, 0.15 * host.layout()->getHeight());
	CRect secondColumn = L;
	secondColumn.offset(0.5 * J.getWidth(), 0);
	const char* const latch = "Not properly supported using a latching pedal.";
	const char* const keyboard = "Warning: Keyboard interface is disabled.";
	const struct
	{
		// The address of the page's own pointer, through which the loop stores the label it has
		// made.
		QVTextLabel** member;
		const char* text;
		CRect rect;
	} warnings[] = {{&latchWarning, latch, L},
	                {&warningLabel2, latch, secondColumn},
	                {&keyboardWarning, keyboard, L},
	                {&warningLabel4, keyboard, secondColumn}};
	for (const auto& warning : warnings)
	{
		auto* label = new QVTextLabel(warning.rect, warning.text, 8, host.windowScale(), true, kWhiteCColor);
		host.addToPage(label);
		*warning.member = label;
	}

	// Built at the origin and then moved so that its centre lies mid-page, a twentieth of the page
	// area's height above its top. At scale 1, an area with left 0, top 100, width 400 and height
	// 300 puts it at left 160, top 80.
	CRect versionRect(0, 0, 80 * host.windowScale(), 10 * host.windowScale());
	versionRect.offset(
	    host.jackPageArea().left + 0.5 * host.jackPageArea().getWidth() - versionRect.getWidth() / 2,
	    host.jackPageArea().top - 0.05 * host.jackPageArea().getHeight() - versionRect.getHeight() / 2);
	versionButton = new QVTextButton(versionRect, this, ControlTag::kVersion, "Firmware 1.0.0.0",
	                                 host.windowScale(), CColor(127, 127, 127, 255), kClear, kClear, 8,
	                                 nullptr, nullptr, nullptr, nullptr, 1);
	versionButton->setStealth(true);
	// Goes to the frame, unlike the other controls here, as its place is above the page area.
	host.addToFrame(versionButton);
	// Replaces the caption given at construction; the buffer's size is passed along to bound the
	// text written into it.
	char caption[64];
	getFirmVerString(caption, false, sizeof(caption));
	versionButton->setText(caption, -1);

	CRect rangeRect = getSmallerRect(Cv, 0.1, 0.93, 3);
	rangeRect.offset(0.72 * Cv.getWidth(), 0);
	hiHatRange =
	    new QVVerticleRangeWithMeter(rangeRect, this, ControlTag::kHiHatRange, host.windowScale(),
	                                 CColor(127, 127, 127, 255), host.tipMan(), "Threshold", "Peek", nullptr);
	host.addToPage(hiHatRange);
}

void JackPage::buildInputEditors(const CRect& P)
{
	using Settings = QVStackedNumericTextEditNoArrows::Settings;
	const CColor red(255, 0, 0, 255);
	const CColor green(0, 255, 0, 255);
	const CColor grey(127, 127, 127, 255);
	// The three boxes under the pedal picture, one and a bit boxes apart.
	const CRect E = getSmallerRect(P, 0.22, 0.15, 11);
	// Box k sits a fixed drop plus k steps lower. With P 400 high a box is 60 high, the drop is 32
	// and the step 96, so the boxes move down by 32, 128 and 224 with gaps of 36 between them.
	const auto lowerBox = [&](int k) {
		CRect box = E;
		box.offset(-0.08 * E.getWidth(), 0.08 * P.getHeight() + k * 1.6 * E.getHeight());
		return box;
	};
	const auto settings = [](CColor meter, CColor back, bool zeroText, bool dragByRange) {
		Settings s;
		s.meterColor = meter;
		s.meterBackColor = back;
		s.zeroText = zeroText;
		s.dragByRange = dragByRange;
		return s;
	};
	Settings rate = settings(red, alpha(red, 0.4), true, false);
	// The rate has the widest range of the seven editors, 1 to 800, and is the one that asks for a
	// power scale.
	rate.usePower = true;
	rate.exponent = 3.f;
	rate.hintTitle = "Maximum Change Rate";
	rate.hintUnit = "values / second";
	Settings deadZone = settings(grey, alpha(grey, 0.3), true, true);
	deadZone.hintTitle = "Center Dead Spot Size";
	const CColor yellow(255, 255, 0, 255);
	Settings sensitivity = settings(yellow, alpha(yellow, 0.3), false, true);
	sensitivity.hintTitle = "Sensitivity";
	sensitivity.precision = 8;

	const struct
	{
		QVStackedNumericTextEditNoArrows** member;
		CRect rect;
		const char* caption;
		int32_t tag;
		float min, max;
		Settings settings;
		int page; // the manual's page of the number field
	} editors[] = {
	    {&smoothingEdit, host.layout()->getExpControlRect(0), "SMOOTH", ControlTag::kSmoothingAmount, 0, 100,
	     settings(green, alpha(green, 0.3), true, false), 9},
	    {&rateEdit, host.layout()->getExpControlRect(1), "RATE", ControlTag::kChangeRate, 1, 800, rate, 9},
	    {&deadZoneEdit, host.layout()->getExpControlRect(2), "Dead Size", ControlTag::kDeadZone, 0, 100,
	     deadZone, 11},
	    {&switchStyleEdit, host.layout()->getExpControlRect(3), "Sensitivity", ControlTag::kSwitchStyle, 1,
	     100, sensitivity, 10},
	    {&scanTimeEdit, lowerBox(0), "TIME", ControlTag::kScanTime, 14, 65,
	     settings(alpha(kWhiteCColor, 0.4), alpha(grey, 0.2), false, false), 12},
	    {&weightEdit, lowerBox(1), "WEIGHT", ControlTag::kWeight, 0, 100,
	     settings(red, alpha(grey, 0.3), false, false), 12},
	    {&hiHatMinEdit, lowerBox(2), "MIN", ControlTag::kHiHatMin, 0, 100,
	     settings(alpha(green, 0.3), alpha(green, 0.3), true, false), 12},
	};
	for (const auto& entry : editors)
	{
		auto* edit = new QVStackedNumericTextEditNoArrows(entry.rect, host.windowScale(), this);
		edit->tipMan = host.tipMan();
		edit->setTitleText(entry.caption);
		edit->tag = entry.tag;
		edit->min = entry.min;
		edit->max = entry.max;
		// The table is const, so the settings are copied to take the row's manual page before they
		// reach the editor in one call.
		Settings withPage = entry.settings;
		withPage.helpPage = entry.page;
		edit->setSettings(withPage);
		host.addToPage(edit);
		*entry.member = edit;
	}
}

// Builds the controls whatever the pedal. showTypeControls later shows the two switches for a
// ribbon, with position tracking also depending on qualify, and offers Swap and Link for
// two-switch kinds alone.
void JackPage::buildRibbonAndSwitchOptions()
{
	const CRect M = pageRect();
	const struct
	{
		QVMultiValueSwitch** member;
		int32_t tag;
		const char* title;
		double x;
		const char* states[2][2];
	} switches[] = {
	    {&releaseBehavior,
	     ControlTag::kReleaseBehavior,
	     "Release Behavior",
	     0.83,
	     {{"Hold", "Hold Position"}, {"Center", "Return to center"}}},
	    {&positionTracking,
	     ControlTag::kPositionTracking,
	     "Position Tracking",
	     0.71,
	     {{"Absolute", "Absolute"}, {"Relative", "Relative"}}},
	};
	for (const auto& s : switches)
	{
		auto* sw = new QVMultiValueSwitch(getSmallerRect(M, 0.2, 0.1, 3), this, s.tag, s.title,
		                                  host.windowScale(), host.tipMan());
		sw->setFontName("Arial");
		sw->fontSize = 9;
		for (const auto& state : s.states)
			sw->addState(state[0], state[1]);
		// Row order counts: the first state is the starting choice, so the switches begin at Hold
		// and Absolute.
		sw->setSelected(0);
		sw->helpPage = 18;
		// The rectangle given at construction settles just the size; the place comes from here. On
		// a page 600 wide and 400 high, Release Behavior is centred at 498, 326.
		sw->setCenter(CPoint(s.x * M.getWidth(), 0.815 * M.getHeight()));
		host.addToPage(sw);
		*s.member = sw;
	}

	const struct
	{
		QVNewTextButton** member;
		long tag;
		uint8_t subIndex;
		const char* caption;
		double move;
	} buttons[] = {{&linkButton, ControlTag::kBehaviour, 3, "Link", -0.55},
	               {&swapButton, ControlTag::kSwap, 0, "Swap", 5.1}};
	for (const auto& b : buttons)
	{
		CRect r = getSmallerRect(M, 0.1, 0.065, 3);
		// The move counts in button heights, negative being up. On a page 400 high a button is 26
		// high, so Link rises by 14.3 and Swap drops by 132.6.
		r.offset(0, b.move * r.getHeight());
		auto* button = new QVNewTextButton(r, this, b.tag, b.caption, host.windowScale());
		// Link reports under kBehaviour with sub-index 3, so its tag must be read together with
		// the sub-index; Swap has the tag kSwap and sub-index 0.
		button->setSubIndex(b.subIndex);
		button->overlayColor = CColor(0, 255, 0, 255);
		button->onColor = cb(CColor(127, 127, 127, 255), CColor(0, 255, 0, 255), 0.3);
		button->offColor = CColor(127, 127, 127, 255);
		button->fontSize = 15;
		button->tipMan = host.tipMan();
		host.addToPage(button);
		*b.member = button;
	}
}
