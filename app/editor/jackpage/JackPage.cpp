// The editor's jack page: the controls of the main page below the unit
// picture, created in their z-order. Every one starts hidden; the layout by
// pedal type and mode shows and places them for the current jack.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/ViewVisibility.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/VertInd.h"
#include "artwork/SVGPathView.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"

#include <algorithm>
#include <cstdio>

using namespace VSTGUI;

// The help overlay's video pages of the jack page's pickers and lamps.
const char* const JackPage::functionVideo = "outFunction";
const char* const JackPage::behaviourVideo = "swBehaviour";
const char* const JackPage::gestureVideo = "gestureSwch";

// The copy is bounded by the field's own size and stays terminated, so a longer identifier is cut
// short instead of running over the array. Passing the text as the argument of "%s" keeps a
// percent sign in it literal.
void JackPage::setHelpVideo(QVExt* view, const char* video)
{
	std::snprintf(view->helpVideo, sizeof view->helpVideo, "%s", video);
}

// The page's controls are placed relative to their container, so the frame's position is dropped
// and only its size kept: a frame from (100, 50) to (900, 650) gives (0, 0) to (800, 600).
CRect JackPage::pageRect() const
{
	const CRect r = host.pageFrameRect();
	return CRect(0, 0, r.getWidth(), r.getHeight());
}

// The order of the calls is a dependency as well as the z-order. buildOutputControls reads the
// rectangle of optionButtons for the option buttons and those of the behaviour pickers for the
// instance selectors. Both come from buildModeRow, so moving that call later would dereference
// null pointers.
void JackPage::buildJackPage()
{
	buildModeRow();
	buildPedalArea();
	buildOutputControls();
	buildCurveArea();
	buildSysExButtons();
	host.addToFrame(host.tipMan());
	buildKeyboardIcons();
	buildRibbonAndSwitchOptions();
	// These pointers are used without a null check, so the styling has to stay behind the builders
	// that create the buttons.
	smoothingButton->setStyle(1);
	calibrateButton->setStyle(1);
	for (int o = 0; o < kOutputs; ++o)
	{
		invertButton[o]->setStyle(1);
		toggleButton[o]->setStyle(1);
	}
}

void JackPage::buildModeRow()
{
	const CRect J = host.layout()->mainRect;
	const CRect B = host.layout()->getModeBar();

	optionButtons = new QVOpttionButtons(getSmallerRect(J, 1, 0.125, 10), kTransparentCColor, kBlackCColor, 1,
	                                     2, host.windowScale());
	host.addToPage(optionButtons);

	// The nested fractions give all three switches the same width: 0.5 * 0.14 and 1/3 * 0.21 are
	// both 0.07, so a mode bar of 1000 pixels gives 70 to each. Changing one factor means
	// adjusting its partner.
	const CRect typeRects[kOutputs] = {getSmallerRect(getSmallerRect(B, 0.5, 1, 4), 0.14, 1, 0),
	                                   getSmallerRect(getSmallerRect(B, 0.5, 1, 5), 0.14, 1, 0),
	                                   getSmallerRect(getSmallerRect(B, 1.0 / 3, 1, 5), 0.21, 1, 0)};
	buildInputTypes(typeRects);
	buildPolaritySwitch(typeRects[0]);
	buildFunctionPickers();
	buildBehaviourPickers();
	// The help fields are set after the shared loop because output 1's picker has a page and a
	// video of its own, while the other two share a page.
	functionPicker[0]->helpPage = 11;
	setHelpVideo(functionPicker[0], functionVideo);
	functionPicker[1]->helpPage = functionPicker[2]->helpPage = 15;
}

void JackPage::buildInputTypes(const CRect (&typeRects)[kOutputs])
{
	for (int o = 0; o < kOutputs; ++o)
	{
		inputType[o] = new InputType(typeRects[o], this, ControlTag::kSwitchType, nullptr, "Switch Type",
		                             host.windowScale(), host.tipMan(), "Momentary", "Latch");
		// All three switches share one tag, so the sub-index is what tells the listener which
		// output changed. The pickers, value editors and option buttons pair tag and sub-index in
		// the same way.
		inputType[o]->setSubIndex(o);
		host.addToPage(inputType[o]);
		inputType[o]->glass = true;
	}
	hide(inputType[2]);
}

// The switch takes the rectangle of output 1's input type, smaller by the window scale, so the two
// controls lie on the same spot. Showing both at once would draw this one, added later, over the
// other.
void JackPage::buildPolaritySwitch(const CRect& firstType)
{
	polaritySwitch =
	    new QVSVG_MutliValueSwitch(getSmallerPx(firstType, host.windowScale(), host.windowScale(), 3), this,
	                               ControlTag::kPolarity, "Polarity", host.windowScale(), host.tipMan());
	polaritySwitch->setFontName("Arial");
	polaritySwitch->fontSize = 9;
	// The position in this table is the state number: 0 is Auto, 1 Roland and 2 Yamaha. Reordering
	// the rows would change what setSelected(0) below starts with.
	const struct
	{
		const char* name;
		const char* tip;
		QV_SVG_BaseObject* art;
	} polarities[] = {{"Auto", "Auto Detect", &host.artwork()->mSVG_AUTO_ICON},
	                  {"Roland", "Roland Style", &host.artwork()->mSVG_POL_STRAIGHT},
	                  {"Yamaha", "Yamaha Style", &host.artwork()->mSVG_POL_REVERSED}};
	for (int i = 0; i < 3; ++i)
	{
		polaritySwitch->addState(polarities[i].name, polarities[i].tip);
		polaritySwitch->stateArtwork[i] = polarities[i].art;
	}
	polaritySwitch->setSelected(0);
	polaritySwitch->setPushButton(true);
	polaritySwitch->setScaleSVG(0.75f);
	polaritySwitch->colour = CColor(127, 127, 127, 255);
	host.addToPage(polaritySwitch);
}

// Each picker begins with a single tile, so it has something to show before a pedal type is known.
// buildMenu fills it later with the modes that the type, the output and the unit offer.
void JackPage::buildFunctionPickers()
{
	const CRect B = host.layout()->getModeBar();
	const CRect functionRects[kOutputs] = {getSmallerRect(B, 0.93, 1, 11),
	                                       host.layout()->getMode2(kPedalFootswitch),
	                                       getSmallerRect(B, 1.0 / 3, 1, 5)};
	for (int o = 0; o < kOutputs; ++o)
	{
		auto* picker = new QVOpenTileSelector(functionRects[o], this, ControlTag::kFunction, host.artwork(),
		                                      host.windowScale(), host.tipMan(), nullptr);
		picker->setSubIndex(o);
		picker->addTile("Control Change", "Control a parameter", &host.artwork()->mSVG_CONTROL_CHANGE, 1,
		                kTransparentCColor, 1.0f, 0, 0);
		picker->selectChoice(1);
		picker->fontSize = 8.5;
		picker->setScaleSVG(0.65f);
		picker->colour = cb(kBlackCColor, kWhiteCColor, 0.45);
		picker->fillWeight = 0.2f;
		picker->invalid();
		picker->setColumns(2);
		picker->setTileAspect(1.0f);
		picker->setTileArtworkScale(0.88f);
		picker->setPopupBackground(cb(kBlackCColor, kWhiteCColor, 0.5));
		picker->setTileBackground(cb(kBlackCColor, kWhiteCColor, 0.45));
		host.addToPage(picker);
		functionPicker[o] = picker;
	}
}

void JackPage::buildBehaviourPickers()
{
	const CRect B = host.layout()->getModeBar();
	// The first two entries start from the same rectangles as functionRects in
	// buildFunctionPickers and take a strip of them, so a change there has to be repeated here.
	// Output 1's strip is 0.93 * 0.98 * 0.05 of the mode bar's width, about 4.6%, or 46 pixels of
	// 1000.
	const CRect behaviourRects[kOutputs] = {
	    getSmallerRect(getSmallerRect(getSmallerRect(B, 0.93, 1, 11), 0.98, 1, 3), 0.05, 1, 11),
	    getSmallerRect(getSmallerRect(host.layout()->getMode2(kPedalFootswitch), 0.96, 1, 3), 0.1, 1, 11),
	    host.layout()->getIncDecRect(kPedalTripleSwitch, 2)};
	CColor green = cb(CColor(0, 255, 0, 255), kBlackCColor, 0.2);
	green = alpha(green, 0.1);
	for (int o = 0; o < kOutputs; ++o)
	{
		auto* picker = new QVOpenTileSelector(behaviourRects[o], this, ControlTag::kBehaviour, host.artwork(),
		                                      host.windowScale(), host.tipMan(), nullptr);
		picker->setSubIndex(o);
		picker->addTile("Press / Release", "Sends a value when pressed and another when released",
		                &host.artwork()->mSVG_PRESS_RELEASE, 0, kTransparentCColor, 0.9f, 0, 0);
		picker->addTile("Short / Long", "Sends two different values depending on how long pressed",
		                &host.artwork()->mSVG_SHORT_LONG, 1, kTransparentCColor, 0.9f, 0, 0);
		QVTileChoice* incDec =
		    picker->addTile("Inc / Dec", "Short press to increment, long press to decrement value",
		                    &host.artwork()->mSVG_MIDI_MODES, 2, kTransparentCColor, 1.0f, -1, 0);
		std::snprintf(incDec->layerCode, sizeof incDec->layerCode, "%s", "PCID");
		picker->selectChoice(0);
		picker->fontSize = 8.5;
		picker->setScaleSVG(0.75f);
		picker->setTileArtworkScale(0.88f);
		picker->colour = green;
		picker->helpPage = 15;
		setHelpVideo(picker, behaviourVideo);
		host.addToPage(picker);
		behaviourPicker[o] = picker;
	}
}

// Only the size is settled here, 50 by 30 times the window scale (100 by 60 at scale 2); the
// rectangle sits at the origin until the layout places the editor. The editor is already in the
// page when it is returned, so the caller just keeps the pointer.
QVStackedNumericTextEdit* JackPage::makeValueEdit(int output, const char* caption, long tag, float min,
                                                  float max, bool plusOne)
{
	auto* edit = new QVStackedNumericTextEdit(CRect(0, 0, 50 * host.windowScale(), 30 * host.windowScale()),
	                                          host.windowScale(), this);
	edit->setTitleText(caption);
	edit->tag = tag;
	edit->min = min;
	edit->max = max;
	edit->subIndex = static_cast<uint8_t>(output);
	edit->panelColor = alpha(kWhiteCColor, 0.11);
	edit->fontSize = 12;
	edit->titleFontSize = 9;
	edit->plusOne = plusOne;
	host.addToPage(edit);
	return edit;
}

void JackPage::buildOutputControls()
{
	buildOutputBars();
	buildValueEdits();
	buildOptionButtons();
	const CRect S = getSmallerRect(pageRect(), 1, 0.1, 0);
	pedSelector = new PedSelector(S, this, ControlTag::kPedalKind, host.windowScale());
	pedSelector->artwork = host.artwork();
	pedSelector->helpPage = 8;
	host.addToPage(pedSelector);

	// The button covers the left 17.5% of the pedal selector's strip, 140 pixels of a page 800
	// wide. It has to be added after the selector to lie on top of it.
	sensingButton = new QVTextButton(getSmallerRect(S, 0.175, 1, 4), this, ControlTag::kSensing, "SENSE",
	                                 host.windowScale(), kBlackCColor, kTransparentCColor, kTransparentCColor,
	                                 10, host.tipMan(), "Pedal Sensing", "On", "Off", 4);
	sensingButton->helpPage = 8;
	host.addToPage(sensingButton);

	buildInstanceSelectors();
}

// Output 1's bar is cut from the jack panel itself, the other two from the pedal area widened to
// the panel's right edge. The widened copy is taken after the offset, so it carries the shift down
// by 0.5% of the panel's height, 2 pixels of 400.
void JackPage::buildOutputBars()
{
	const CRect J = host.layout()->mainRect;
	CRect pedalArea = getSmallerRect(J, 0.5, 0.87, 0);
	pedalArea.offset(0, 0.005 * J.getHeight());
	CRect wide = pedalArea;
	wide.right = J.right;

	for (int o = 0; o < kOutputs; ++o)
	{
		// The height fractions apply to different bases: in a panel 400 high, output 1 gets 0.2 *
		// 400 = 80 pixels, and the others 0.25 * 0.87 * 400 = 87.
		CRect r = o == 0 ? getSmallerRect(J, 0.5, 0.2, 11)
		                 : getSmallerRect(wide, o == 1 ? 0.499 : 1.0 / 3, 0.25, 11);
		if (o > 0)
		{
			r.offset(0, 0.01 * r.getHeight());
			r.right -= host.windowScale();
		}
		outputBar[o] = new QVTileBar(r, kTransparentCColor, kBlackCColor, 0, 2, host.windowScale());
		host.addToPage(outputBar[o]);
	}
	hide(outputBar[2]);
}

// The separate loops add the controls kind by kind: the channels, the realtime switches, then the
// CC numbers, with Min and Max alternating per output at the end. Merging the loops would change
// the z-order.
void JackPage::buildValueEdits()
{
	for (int o = 0; o < kOutputs; ++o)
	{
		channelEdit[o] = makeValueEdit(o, "Channel", ControlTag::kChannel, 1, 16, true);
	}
	for (int o = 0; o < kOutputs; ++o)
	{
		// Unlike the value editors, each of these switches has a tag of its own. The sub-index is
		// set as well, so code that goes by output can treat them like the rest.
		auto* sw = new QVMultiValueSwitch(CRect(0, 0, 50 * host.windowScale(), 30 * host.windowScale()), this,
		                                  ControlTag::kRealtime[o], nullptr, host.windowScale(), nullptr);
		sw->setSubIndex(o);
		sw->addState("Start", "Start");
		sw->addState("Continue", "Continue");
		sw->addState("Stop", "Stop");
		sw->setSelected(0);
		host.addToPage(sw);
		hide(sw);
		realtimeSwitch[o] = sw;
	}
	for (int o = 0; o < kOutputs; ++o)
		ccEdit[o] = makeValueEdit(o, "CC", ControlTag::kNumber, 0, 127);
	for (int o = 0; o < kOutputs; ++o)
	{
		minEdit[o] = makeValueEdit(o, "Min", ControlTag::kMin, 0, 127);
		maxEdit[o] = makeValueEdit(o, "Max", ControlTag::kMax, 0, 127);
	}
}

void JackPage::buildOptionButtons()
{
	// Each output's button area inside the option bar: its left half holds
	// INVERT or ONLY 127, its right half TOGGLE.
	const CRect inner = getSmallerRect(optionButtons->getViewSize(), 0.995, 0.9, 3);
	const double inset = 2 * host.windowScale();
	// Output 1 gets the left 40% of the bar and outputs 2 and 3 both get the right 40%, so those
	// two start on the same spot until a layout moves them. In a bar 1000 pixels wide an area is
	// 400 and each half 200, before the inset.
	auto buttonRect = [&](int o, int side) {
		const CRect area = getSmallerRect(inner, 0.4, 1, o == 0 ? 4 : 5);
		return getSmallerPx(getSmallerRect(area, 0.5, 1, side), inset, inset, 3);
	};
	// Each row points at the first element of a member array, so the loop below can store its
	// buttons straight into the page's own fields. Such an array needs at least kOutputs elements.
	const struct
	{
		QVTextButton** members;
		long tag;
		const char* caption;
		int side;
	} options[] = {{invertButton, ControlTag::kInvert, "INVERT", 4},
	               {only127Button, ControlTag::kOnly127, "ONLY 127", 4},
	               {toggleButton, ControlTag::kToggle, "TOGGLE", 5}};
	for (const auto& option : options)
		for (int o = 0; o < kOutputs; ++o)
		{
			auto* button =
			    new QVTextButton(buttonRect(o, option.side), this, option.tag, option.caption,
			                     host.windowScale(), kBlackCColor, kTransparentCColor,
			                     CColor(222, 219, 169, 172), 10, nullptr, nullptr, nullptr, nullptr, 0);
			button->setSubIndex(o);
			button->helpPage = option.tag == ControlTag::kOnly127 ? 16 : 14;
			host.addToPage(button);
			option.members[o] = button;
		}
	for (auto* button : toggleButton)
		hide(button);
}

// Each selector takes the rectangle of the same output's behaviour picker, so the pickers must
// exist by now. Being added later, it covers the picker whenever both are shown.
void JackPage::buildInstanceSelectors()
{

	for (int o = 0; o < kOutputs; ++o)
	{
		auto* selector = new InstanceSelector(behaviourPicker[o]->getViewSize(), this, ControlTag::kInstance,
		                                      nullptr, "Transformer Instance", host.windowScale(),
		                                      host.tipMan(), nullptr, "1st Instance");
		selector->setSubIndex(o);
		selector->setFontName("Arial");
		selector->fontSize = 9;
		selector->fillColor = alpha(kWhiteCColor, 0.1);
		selector->helpPage = 23;
		host.addToPage(selector);
		instanceSelector[o] = selector;
	}
}

// All three buttons start on one rectangle, 15% by 10% of the panel and moved down by its own
// height: 120 by 40 pixels, moved by 40, in a panel of 800 by 400.
void JackPage::buildSysExButtons()
{
	CRect r = getSmallerRect(host.layout()->mainRect, 0.15, 0.1, 0);
	r.offset(0, r.getHeight());
	const CColor grey(127, 127, 127, 255);
	for (int o = 0; o < kOutputs; ++o)
	{
		auto* button = new OX_SysEx_View(r, this, ControlTag::kSysEx[o], host.windowScale(), o);
		button->setSubIndex(o);
		button->setFontName("Courier New");
		button->fontSize = 9;
		button->onColor = grey;
		button->offColor = cb(grey, kBlackCColor, 0.5);
		button->setDrawLatchedOverlay(false);
		button->flashTimer->holdTime = 15;
		host.addToPage(button);
		hide(button);
		sysExView[o] = button;
	}
}

// The sub-index here is the icon's number, 0 to 5, and not the output: i / 2 is the output's index
// and i % 2 the icon within it, so icon 3 is the second one of output 2. forEachInColumn divides
// the array the same way, so this order must be kept.
void JackPage::buildKeyboardIcons()
{
	for (int i = 0; i < 6; ++i)
	{
		// Outputs 1 and 2 in the footswitch's cells, output 3 in the third
		// cell of the three-button footswitch.
		const CRect r = i < 4 ? host.layout()->getKeyboardIcon(i / 2, kPedalFootswitch, 15, i % 2)
		                      : host.layout()->getKeyboardIcon(2, kPedalTripleSwitch, 15, i % 2);
		auto* icon = new KeyboardIcon(r, this, host.windowScale(), host.artwork());
		host.addToPage(icon);
		icon->setSubIndex(static_cast<uint8_t>(i));
		keyboardIcon[i] = icon;
	}
}

// The lists in JackControls.h are expanded here, with the member's own spelling as its name, so a
// control added there is visited without a change here. The conversion to QVExt* needs the
// complete class, so a new control type also needs its header included above. The callback must be
// ready for null pointers.
void JackPage::forEachControl(const std::function<void(const char*, int, QVExt*)>& f) const
{
#define NB_VISIT_JACK_CONTROL(Type, member) f(#member, -1, member);
#define NB_VISIT_JACK_CONTROL_ARRAY(Type, member, count, outputIndex, parts)                                 \
	for (int i = 0; i < (count); ++i)                                                                        \
		f(#member, i, member[i]);
	NB_JACK_CONTROLS(NB_VISIT_JACK_CONTROL)
	NB_JACK_CONTROL_ARRAYS(NB_VISIT_JACK_CONTROL_ARRAY)
#undef NB_VISIT_JACK_CONTROL
#undef NB_VISIT_JACK_CONTROL_ARRAY
}

// Nothing is deleted, as the controls belonged to the frame. The pointers must become null because
// methods such as setFirmwareCaption and pedalTypeRows take null to mean that the page is absent.
void JackPage::dropControls()
{
#define NB_DROP_JACK_CONTROL(Type, member) member = nullptr;
#define NB_DROP_JACK_CONTROL_ARRAY(Type, member, count, outputIndex, parts)                                  \
	std::fill(std::begin(member), std::end(member), nullptr);
	NB_JACK_CONTROLS(NB_DROP_JACK_CONTROL)
	NB_JACK_CONTROL_ARRAYS(NB_DROP_JACK_CONTROL_ARRAY)
#undef NB_DROP_JACK_CONTROL
#undef NB_DROP_JACK_CONTROL_ARRAY
}

void JackPage::showJackFrame(bool visible)
{
	// The casts bring the different control classes to one pointer type, without which the braced
	// list has no common element type to loop over.
	for (QVExt* view : {static_cast<QVExt*>(functionPicker[0]), static_cast<QVExt*>(sensingButton),
	                    static_cast<QVExt*>(optionButtons), static_cast<QVExt*>(pedSelector),
	                    static_cast<QVExt*>(pedalBar)})
		showView(view, visible);
	for (QVExt* bar : outputBar)
		showView(bar, visible);
}

void JackPage::hideJackControls()
{
	// A calibration ends with the units it calibrated: nothing stays locked,
	// and the next unit's reports lay the page out as on a fresh open.
	tellCalibrationEnded();
	// Either sign is enough to clean up: a calibration counted as running, or a range view still
	// present.
	if (calibrating() || host.calibrationRange())
	{
		if (calibrateButton)
			calibrateButton->setValue(0);
		// Only -1 means that no request waits. A 0 left here would make the next tick call
		// setCal(false) on a page that has just been hidden.
		calibrationRequest = -1;
		host.removeCalibrationRange();
		lockForCalibration(false);
	}
	forEachControl([](const char*, int, QVExt* view) { hide(view); });
}

// The redraw is asked for only when the flag really changes, so repeated calls cost nothing.
void JackPage::restorePedalReadout()
{
	if (ped && !ped->showOutput[0])
	{
		ped->showOutput[0] = true;
		ped->invalid();
	}
}

void JackPage::clearPedalReadings()
{
	if (ped)
		ped->clearReadings();
}

void JackPage::showJackState(int sensing, int polarity, bool swapped)
{
	if (sensingButton)
		sensingButton->setValue(sensing);
	// The polarity goes through showPolarity instead of a plain setValue because the reported 3 is
	// no state of the switch but asks for a flash.
	showPolarity(polarity);
	if (swapButton)
		swapButton->setValue(swapped);
}

void JackPage::showPolaritySwitch(bool shown) { showView(polaritySwitch, shown); }

void JackPage::showPedalTypePicker(bool shown) { showView(pedalTypePicker, shown); }

void JackPage::hidePedalBar() { hide(pedalBar); }

bool JackPage::setFirmwareCaption(const char* text, int size)
{
	if (!versionButton)
		return false;
	versionButton->setText(text, size);
	return true;
}

void JackPage::releaseFirmwareButton()
{
	if (versionButton)
		versionButton->setValue(0);
}

void JackPage::releaseKeyboardIcons()
{
	for (KeyboardIcon* icon : keyboardIcon)
		if (icon)
			icon->setValue(0);
}

// With one column every choice is a row, so the count is the answer. Otherwise the choices are
// tallied by column and the largest tally wins: columns 0, 0, 1, 0 give tallies of 3 and 1, so 3
// rows. A picker without choices gives 0 there, distinct from the -1 of an absent picker.
int JackPage::pedalTypeRows() const
{
	if (!pedalTypePicker)
		return -1;
	if (pedalTypePicker->columns == 1)
		return pedalTypePicker->choiceCount;
	// This is the size of the tally array. A choice with a column outside 0 to 9 is skipped, so a
	// picker with more columns needs a larger value here.
	constexpr int kPickerColumns = 10;
	int perColumn[kPickerColumns] = {};
	int fullest = 0;
	for (auto* choice = pedalTypePicker->firstChoice; choice; choice = choice->next)
		if (choice->column >= 0 && choice->column < kPickerColumns)
			fullest = std::max(fullest, ++perColumn[choice->column]);
	return fullest;
}

void JackPage::openPedalTypePopup(QVTileSelector& popup)
{
	if (!pedalTypePicker)
		return;
	popup.listener = this;
	popup.setOpener(pedalTypePicker);
	// The pop-up carries the picker's tag as its id, which ties a choice made in it to the picker
	// that opened it.
	popup.id = static_cast<int>(pedalTypePicker->getTag());
	popup.setBackgroundColor(pedalTypePicker->popupBackground);
}

void JackPage::disableNewerPedalTypes() const
{
	if (!pedalTypePicker)
		return;
	// The index is the place in the picker's list, counted from 0, so 6 and 7 are the seventh and
	// eighth choices. Inserting or reordering choices before them would grey out the wrong types.
	int index = 0;
	for (auto* choice = pedalTypePicker->firstChoice; choice; choice = choice->next, ++index)
	{
		if (index == 6 || index == 7)
			disableTile(choice->tile);
	}
}
