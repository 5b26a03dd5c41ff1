// The jack page laid out for the kind of pedal on the jack: how many outputs
// it shows, which controls each output offers and where they sit.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/ViewVisibility.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/VertInd.h"
#include "core/state/Versions.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_MutliValueSwitch.h"
#include "toolkit/views/QVMovableViews.h"

using namespace VSTGUI;
using OutputModes::isContinuous;
using OutputModes::isTwoSwitch;

namespace {

// How a pedal type's output order reaches a column's control (the lists of
// jackpage/JackControls.h name one of these for each).
void bySubIndex(CControl* control, uint8_t output) { control->setSubIndex(output); }
void bySharedSubIndex(QVCombinationTextEdit* edit, uint8_t output) { edit->setSharedSubIndex(output); }
void keepsIndex(const void*, uint8_t) {}

// Moves the view so that its centre lies on the point.
void centre(QVExt* view, CPoint point)
{
	if (view)
		view->setCenter(point);
}

} // namespace

int JackPage::outputsOf(OX_PedalType t)
{
	switch (t)
	{
	case kPedalFootswitch:
	case kPedalEncoder:
	case kPedalDualSwitch:
		return 2;
	case kPedalTripleSwitch:
	case kPedalPiano:
		return 3;
	default:
		return 1;
	}
}

OX_PedalType JackPage::jackPedalType() const
{
	return ped ? static_cast<OX_PedalType>(ped->pedalType) : kPedalExpression;
}

void JackPage::setPedalType(OX_PedalType t)
{
	// The same kind reported again (a header, the kind's setting) lays the
	// outputs out by kind only: the tick lays their functions out again.
	const bool sameKind = optionButtons->pedalType == t;
	setOutputOrder(t);
	const int n = outputsOf(t);
	fillOutputPickers(t, n);
	setNumControllers(t);
	placeOutputButtons(t, n);
	showTypeControls(t, n);
	placeValueEdits(t, n);
	if (sameKind)
		requestHeldModes(t);
	host.requestRedraw();
}

void JackPage::setOutputOrder(OX_PedalType t)
{
	optionButtons->pedalType = t;
	for (int k = 0; k < kOutputs; ++k)
	{
		// Piano pedals: the sustain pedal (output 0) sits in the right column.
		const auto output = static_cast<uint8_t>(t == kPedalPiano ? (k + 1) % 3 : k);
#define NB_SET_OUTPUT_INDEX(Type, member, count, outputIndex, parts) outputIndex(member[k], output);
		NB_JACK_CONTROL_ARRAYS(NB_SET_OUTPUT_INDEX)
#undef NB_SET_OUTPUT_INDEX
	}
}

void JackPage::fillOutputPickers(OX_PedalType t, int n)
{
	for (int k = 0; k < n; ++k)
		buildMenu(t, k);
	// An open grid's tiles are linked to the choices just replaced: build
	// them again from the new ones, or a click on a tile would pick nothing;
	// a grid opened for a unit or jack the window no longer shows closes.
	QVTileSelector* popup = host.openPopup();
	if (popup && popup->opener && popup->id == ControlTag::kFunction &&
	    !host.overlayUnit(popup).key().empty())
	{
		popup->rebuildChildren();
		popup->invalid();
	}
	for (int k = 0; k < kOutputs; ++k)
	{
		showView(functionPicker[k], k < n);
		const bool behaviour = k < n && (t == kPedalSustain || isTwoSwitch(t) || t == kPedalTripleSwitch ||
		                                 (t == kPedalEncoder && k == 1) || (t == kPedalPiano && k >= 1));
		showView(behaviourPicker[k], behaviour);
	}
}

void JackPage::placeOutputButtons(OX_PedalType t, int n)
{
	const float s = host.windowScale();
	for (int k = 0; k < kOutputs; ++k)
	{
		toggleButton[k]->setViewSize(optionSlot(k, 5), true, true);
		invertButton[k]->setViewSize(optionSlot(k, 4), true, true);
		only127Button[k]->setViewSize(optionSlot(k, 4), true, true);

		// Single precision, as the unit's own tools place them.
		float x = 13.0f / 24.0f;
		if (t == kPedalTripleSwitch || t == kPedalPiano)
			x = static_cast<float>(4 * k) / 12.0f + 0.041666668f;
		else if (n == 2)
			x = static_cast<float>(6 * k) / 12.0f + 0.041666668f;
		else if (t == kPedalSustain)
			x = 0.375f;
		const CRect r = instanceSelector[k]->getViewSize();
		instanceSelector[k]->setViewSize(CRect(r.left, r.top, r.left + 30 * s, r.top + 25 * s), true, true);
		instanceSelector[k]->setCenter(panelPoint(x, host.layout()->selectorRowY));

		behaviourPicker[k]->setViewSize(host.layout()->getIncDecRect(t, k), true, true);
	}
}

void JackPage::showTypeControls(OX_PedalType t, int n)
{
	showView(swapButton, qualify(2, 9, 1, -1) && isTwoSwitch(t));
	showView(polaritySwitch, isContinuous(t));
	if (!isTwoSwitch(t))
	{
		hide(instanceSelector[1]);
		hide(warningLabel4);
		hide(linkButton);
	}
	if (isContinuous(t))
		for (QVExt* button : only127Button)
			hide(button);

	showView(releaseBehavior, t == kPedalRibbon);
	showView(positionTracking, t == kPedalRibbon && qualify(2, 8, 6, -1));
	for (QVExt* view :
	     {static_cast<QVExt*>(curve), static_cast<QVExt*>(curveBar), static_cast<QVExt*>(smoothingPanel)})
		showView(view, isContinuous(t));
	pedSelector->setValue(static_cast<float>(t) / 127.f);
	pedSelector->hoverIndex = -1;
	pedSelector->invalid();
	showPedalTypeFace(t);

	showView(levelBar, true);
	centre(minEdit[1], panelPoint(0.8125, host.layout()->selectorRowY));
	centre(maxEdit[1], panelPoint(0.9375, host.layout()->selectorRowY));

	host.requestPedalPlacement(t);
	ped->pedalType = t;
	const bool calibrates = t == kPedalExpression || t == kPedalHiHat || t == kPedalRibbon ||
	                        t == kPedalPiano || t > kPedalDualSwitch;
	showView(calibrateButton, calibrates);
	// The jack's pedal known at last (the page may have followed the jack
	// before its type came) can have no calibration under way.
	if (!calibrates)
		endCalibration();

	for (int k = 0; k < kOutputs; ++k)
		showView(inputType[k], k < n && (t == kPedalSustain || t == kPedalFootswitch));

	if (t == kPedalSustain || t == kPedalFootswitch || t == kPedalEncoder || t == kPedalTripleSwitch ||
	    t == kPedalPiano || t == kPedalDualSwitch)
	{
		hide(smoothingButton);
		hide(levelBar);
	}
	else if (!qualify(2, 8, -1, -1))
		showView(smoothingButton, true);
}

void JackPage::placeValueEdits(OX_PedalType t, int n)
{
	const double row = host.layout()->selectorRowY;
	const CRect B = host.layout()->getModeBar();
	if (n == 3)
	{
		int j = 0;
		for (int k = 0; k < kOutputs; ++k)
			for (QVExt* edit : {channelEdit[k], ccEdit[k], minEdit[k], maxEdit[k]})
				centre(edit, panelPoint(1.0f / 24.0f + static_cast<float>(j++) / 12.0f, row));
		showView(functionPicker[1], true);
		for (QVExt* edit : {channelEdit[1], ccEdit[1], minEdit[1], maxEdit[1]})
			showView(edit, true);
	}
	else if (n == 2)
	{
		centre(channelEdit[0], panelPoint(0.0625, row));
		centre(ccEdit[0], panelPoint(0.4375, row));
		centre(minEdit[0], panelPoint(0.5625, row));
		centre(maxEdit[0], panelPoint(0.6875, row));
		centre(channelEdit[1], panelPoint(0.5625, row));
		centre(ccEdit[1], panelPoint(0.6875, row));
		centre(invertButton[1], optionSlot(1, 4).getCenter());
		centre(toggleButton[1], optionSlot(1, 5).getCenter());
		showView(functionPicker[1], true);
		for (QVExt* edit : {channelEdit[1], ccEdit[1], minEdit[1], maxEdit[1]})
			showView(edit, true);
		CRect half = getSmallerRect(B, 0.5, 1, 4);
		if (t == kPedalFootswitch)
			half = getSmallerRect(half, 0.86, 1, 11);
		functionPicker[0]->setViewSize(half, true, true);
		functionPicker[0]->afterResize();
	}
	else
	{
		// setNumControllers hid the second and third columns.
		centre(channelEdit[1], panelPoint(0.5, 0.9));
		centre(ccEdit[1], panelPoint(0.5, 0.9));
		centre(invertButton[1], optionButtons->getViewSize().getCenter());
		centre(toggleButton[1], optionButtons->getViewSize().getCenter());
		functionPicker[0]->setViewSize(getSmallerRect(B, 0.93, 1, 11), true, true);
		if (t == kPedalSustain)
		{
			centre(channelEdit[0], panelPoint(0.3125, row));
			centre(ccEdit[0], panelPoint(0.3125, row));
			centre(minEdit[0], panelPoint(0.5625, row));
			centre(maxEdit[0], panelPoint(0.8125, row));
		}
		else
			centre(channelEdit[0], panelPoint(0.5625, row));
	}

	if (isContinuous(t))
	{
		// The frame's points are used as they stand in the main container,
		// as the unit's own tools place these two editors.
		CRect F =
		    getSmallerRect(host.windowFrame()->getViewSize(), 1.0 / host.windowFrame()->getZoom(), -1, 0);
		F.top += 0.15 * F.getHeight();
		centre(minEdit[1], CPoint(F.left + 0.4 * F.getWidth(), F.top + 0.51 * F.getHeight()));
		centre(maxEdit[1], CPoint(F.left + 0.4 * F.getWidth(), F.top + 0.6 * F.getHeight()));
	}
}

void JackPage::setNumControllers(OX_PedalType t)
{
	if (t == kPedalPiano)
	{
		makeMIDIControlsSmaller();
		showThreeSetsOfMIDIControls(t);
		return;
	}
	if (t == kPedalTripleSwitch)
	{
		setFS_Mode();
		makeMIDIControlsSmaller();
		return;
	}

	CRect bar = getSmallerRect(pedalBarRect(), 0.499, 0.25, 11);
	bar.offset(0, 0.01 * bar.getHeight());
	bar.right -= host.windowScale();
	outputBar[1]->setViewSize(bar, true, true);

	forEachInColumn<JackPart::kThirdOutput>(2, hide);
	if (outputsOf(t) == 2)
	{
		const CRect B = host.layout()->getModeBar();
		const CRect right = getSmallerRect(B, 0.5, 1, 5);
		functionPicker[1]->setViewSize(t == kPedalFootswitch ? getSmallerRect(right, 0.86, 1, 11) : right,
		                               true, true);
		inputType[1]->setViewSize(getSmallerRect(right, 0.14, 1, 0), true, true);
	}
	else
		for (int column = 1; column < kOutputs; ++column)
			forEachInColumn<JackPart::kSecondOutput>(column, hide);
	makeMIDIControlsBigger();
}

void JackPage::setFS_Mode()
{
	showThreeSetsOfMIDIControls(kPedalTripleSwitch);
	showView(toggleButton[2], true);
	showView(invertButton[2], true);
	showPedReadOuts();
}

void JackPage::showPedReadOuts()
{
	for (int k = 1; k < 3; ++k)
		if (!ped->showOutput[k])
		{
			ped->showOutput[k] = true;
			ped->invalid();
		}
}

void JackPage::showPedalTypeFace(OX_PedalType t)
{
	QVOpenTileSelector* picker = pedalTypePicker;
	if (!picker)
		return;
	if (t < kPedalRibbon)
	{
		// The further-pedal button shows its own face for the basic kinds.
		if (picker->placeholderArtwork && picker->artwork != picker->placeholderArtwork)
		{
			picker->artwork = picker->placeholderArtwork;
			picker->invalid();
		}
		return;
	}
	picker->selectChoice(t);
	picker->invalid();
}
