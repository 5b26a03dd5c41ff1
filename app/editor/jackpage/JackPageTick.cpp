// The jack page's steps of the editor's tick: the columns re-laid for the
// modes the report handlers asked for, the pedal bar and picture placed for a
// pedal type, the numbers that show note names refreshed, and the curve's
// input trace fed.
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/OXCLayout.h"
#include "app/editor/ViewVisibility.h"
#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/Ped.h"
#include "app/views/VertInd.h"
#include "core/services/QV_Config.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"

#include <initializer_list>

namespace {

// Shows the value again, so that a note name follows the naming settings.
void refreshNumber(QVCombinationTextEdit* edit)
{
	if (!edit || !edit->field)
		return;
	edit->field->setValue(edit->field->getValue());
	edit->field->invalid();
}

} // namespace

void JackPage::serveModeRequests()
{
	for (int o = 0; o < kOutputs; ++o)
		if (const int mode = oxuf.modeRequest[o]; mode != 0)
		{
			const auto m = static_cast<OX_PedalMode>(mode);
			if (o == 0)
				setMode1(m);
			else if (o == 1)
				setMode2(m);
			else
				setMode3(m);
			oxuf.modeRequest[o] = 0;
		}
}

void JackPage::serveCalibrationRequest()
{
	if (calibrationRequest >= 0)
		setCal(calibrationRequest != 0);
	// A view shown takes clicks again (the unit chooser for a second unit,
	// a jack laid out anew): what the calibration locks stays locked.
	else if (calibrating())
		lockForCalibration(true);
}

void JackPage::placePedal(int type)
{
	if (!pedalBar || !ped)
		return;
	const OXCLayout& layout = *host.layout();
	const CRect J = layout.mainRect;
	CRect bar = getSmallerRect(J, 0.5, 0.87, 0);
	bar.offset(0, 0.005 * J.getHeight());
	if (type == kPedalExpression || type == kPedalHiHat || type == kPedalRibbon)
		bar.offset(bar.getWidth(), 0);
	else
		bar.right = bar.left + 2 * bar.getWidth();
	pedalBar->setViewSize(bar, true, true);
	ped->setViewSize(layout.getPedalSize(static_cast<OX_PedalType>(type)), true, true);
	// Hidden with the jack controls until a unit's pedal type is placed.
	showView(ped, true);
	ped->drawingEnabled = true;
	ped->invalid();
}

void JackPage::refreshNoteNames()
{
	if (QV_Config::get().changedMarks & 1u)
	{
		QV_Config::get().changedMarks &= ~1u;
		for (QVCombinationTextEdit* edit : std::initializer_list<QVCombinationTextEdit*>{
		         ccEdit[0], ccEdit[1], ccEdit[2], minEdit[1], maxEdit[1]})
			refreshNumber(edit);
	}
}

void JackPage::feedInputTrace()
{
	if (!curve || !host.mainPageUncovered() || !curve->getCanSee() || !curve->showTrace)
		return;
	// The trace stands still while the hi-hat rests.
	if (hiHatPosition == 0)
	{
		bool moving = false;
		for (uint32_t k = 0; k < 10 && k < curve->levelRing.count; ++k)
			moving = moving || curve->levelRing.newest(k) > 0;
		if (!moving)
			return;
	}
	const uint8_t flags = curve->flagRing.count ? curve->flagRing.newest() : 0;
	curve->appendSample(curve->currentLevel, hiHatPosition, 0, 0, flags);
	curve->invalid();
}
