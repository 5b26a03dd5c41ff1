// The jack page's MIDI value editors in their two arrangements: three narrow
// output columns (three-button footswitch, piano pedals) or one or two wide
// ones, and the small and large sizes that go with them.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/OXCLayout.h"
#include "app/editor/ViewVisibility.h"
#include "app/views/InputType.h"
#include "app/views/Ped.h"
#include "app/views/QVOpttionButtons.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/views/QVMovableViews.h"

using namespace VSTGUI;

// Half the main rectangle's width is cut out first, then doubled from its left edge: for a main
// rectangle 400 wide, 200 becomes 400. The height stays at 0.87 of it, moved down by 0.5 %.
CRect JackPage::pedalBarRect() const
{
	const CRect J = host.layout()->mainRect;
	CRect r = getSmallerRect(J, 0.5, 0.87, 0);
	r.offset(0, 0.005 * J.getHeight());
	r.right = r.left + 2 * r.getWidth();
	return r;
}

// Takes fractions of the main rectangle, not pixels, and does not clamp them: with a 400 by 200
// rectangle at (10, 20), (0.5, 0.25) gives (210, 70).
CPoint JackPage::panelPoint(double x, double y) const
{
	const CRect J = host.layout()->mainRect;
	return CPoint(J.left + x * J.getWidth(), J.top + y * J.getHeight());
}

// Halves a column of the option bar, `side` being the alignment code of the half. With the
// three-column pedals `column` runs from 0 to 2; with others, 0 is one end and any other value the
// opposite end.
CRect JackPage::optionSlot(int column, int side) const
{
	const CRect inner = getSmallerRect(optionButtons->getViewSize(), 0.995, 0.9, 3);
	CRect area;
	if (optionButtons->pedalType == kPedalTripleSwitch || optionButtons->pedalType == kPedalPiano)
	{
		CRect third = getSmallerRect(inner, 1.0 / 3, 1, 4);
		// Steps by whole thirds from the first: in a bar 300 wide, column 2 moves by 200.
		third.offset(column * third.getWidth(), 0);
		area = getSmallerRect(third, 0.9, 1, column == 0 ? 4 : column == 1 ? 3 : 5);
	}
	else
		area = getSmallerRect(inner, 0.4, 1, column == 0 ? 4 : 5);
	const double inset = 2 * 1.0 * host.windowScale();
	return getSmallerPx(getSmallerRect(area, 0.5, 1, side), inset, inset, 3);
}

// The arrangement follows `optionButtons->pedalType`, not the argument, so that field must hold
// the new type before this call.
void JackPage::showThreeSetsOfMIDIControls(OX_PedalType)
{
	for (int o = 0; o < kOutputs; ++o)
		for (QVExt* edit : {channelEdit[o], ccEdit[o], minEdit[o], maxEdit[o]})
			showView(edit, true);
	const CRect bars = pedalBarRect();
	for (int o = 0; o < 2; ++o)
	{
		CRect r = getSmallerRect(bars, 1.0 / 3, 0.25, o == 0 ? 0 : 12);
		r.offset(0, 0.01 * r.getHeight());
		// Leaves a gap of one pixel, scaled with the window, at the bar's right edge.
		r.right -= host.windowScale();
		outputBar[o]->setViewSize(r, true, true);
	}
	for (QVExt* bar : outputBar)
		showView(bar, true);
	const CRect B = host.layout()->getModeBar();
	// Alignment codes by output, in the same column order as in `optionSlot`.
	const int thirdCodes[kOutputs] = {4, 3, 5};
	for (int o = 0; o < kOutputs; ++o)
		functionPicker[o]->setViewSize(getSmallerRect(B, 1.0 / 3, 1, thirdCodes[o]), true, true);
	showView(functionPicker[2], true);
	if (optionButtons->pedalType == kPedalPiano)
		calibrateButton->setViewSize(optionSlot(2, 5), true, true);
	else
	{
		const CRect inner = getSmallerRect(optionButtons->getViewSize(), 0.995, 0.9, 3);
		const double inset = 2 * 1.0 * host.windowScale();
		calibrateButton->setViewSize(getSmallerPx(getSmallerRect(inner, 0.2, 1, 5), inset, inset, 3), true,
		                             true);
	}
	inputType[1]->setViewSize(getSmallerRect(getSmallerRect(B, 1.0 / 3, 1, 3), 0.21, 1, 0), true, true);
	showPedReadOuts();
}

void JackPage::makeMIDIControlsSmaller() { sizeMIDIControls(0.7, 7, 10, 8); }

void JackPage::makeMIDIControlsBigger() { sizeMIDIControls(1.0, 9, 12, 10); }

// Each size is worked out from the 50 by 30 base, not from the current one, so repeated calls
// don't shrink the editors further: at window scale 2, factor 0.7 gives 70 by 42.
void JackPage::sizeMIDIControls(double factor, float captionFont, float valueFont, float pickerFont)
{
	for (int o = 0; o < kOutputs; ++o)
		for (QVCombinationTextEdit* edit : {channelEdit[o], ccEdit[o], minEdit[o], maxEdit[o]})
		{
			edit->titleFontSize = captionFont;
			edit->fontSize = valueFont;
			// Children are rebuilt, with these fonts, when the size changes;
			// at the same size the current ones take them.
			if (edit->title)
				edit->title->setFontSize(static_cast<int>(captionFont));
			if (edit->field)
				edit->field->fontSize = valueFont;
			// The centre is read before resizing, so an editor keeps its place whichever size it
			// takes.
			const CPoint centre = edit->getViewSize().getCenter();
			CRect r(0, 0, 50 * host.windowScale(), 30 * host.windowScale());
			r.offset(centre.x - r.getWidth() / 2, centre.y - r.getHeight() / 2);
			if (factor != 1.0)
				r = getSmallerRect(r, factor, factor, 3);
			edit->setViewSize(r, true, true);
		}
	for (QVOpenTileSelector* picker : functionPicker)
		if (picker->fontSize != pickerFont)
		{
			picker->fontSize = pickerFont;
			picker->setupFont();
			picker->invalid();
		}
}
