// The jack page's pickers and selections: the function and switch-behaviour
// pop-ups of the output columns, the current jack, the calibration range,
// report 0x7B and the SysEx buttons, and the keystroke keyboard.
#include "app/editor/ControlTags.h"
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/OXCLayout.h"
#include "app/editor/ReportDecoding.h"
#include "app/editor/ViewVisibility.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "app/views/OX_SysEx_Ext.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

using namespace VSTGUI;

namespace {

// The column (0 to 2) whose picker carries sub-index s; 0 when none does.
int columnOf(QVOpenTileSelector* const (&pickers)[3], int s)
{
	// The first match wins. Because 0 is also the fallback, a caller can always index with the
	// result but can't tell "column 0" from "not found", and pickers[0] may still be null.
	for (int c = 0; c < 3; ++c)
		if (pickers[c] && pickers[c]->getSubIndex() == s)
			return c;
	return 0;
}

// The most tiles that share one grid column of the picker.
int fullestColumn(const QVOpenTileSelector& picker)
{
	if (picker.columns == 1)
		return picker.choiceCount;
	// Tiles with a column outside 0 to 9 are left out, as the array has ten counters. Tiles in
	// columns 0, 0 and 1 give 2.
	int perColumn[10] = {};
	int fullest = 0;
	for (const QVTileChoice* c = picker.firstChoice; c; c = c->next)
		if (c->column >= 0 && c->column < 10)
			fullest = std::max(fullest, ++perColumn[c->column]);
	return fullest;
}

} // namespace

// Where qualify() holds, one command number serves all outputs; otherwise each output has its own,
// so output 2 of a function change goes out as kFunction + 2.
unsigned char JackPage::fixParam(unsigned char tag, unsigned char sub)
{
	if (qualify(2, 9, 3, -1))
		return tag;
	return static_cast<unsigned char>(tag + sub);
}

// Packs the output's mode, behaviour and variant into one byte for units that take them together.
// It reads the stored arrays, so the caller must update those first.
void JackPage::sendOldMode(const BoundUnit& unit, int s)
{
	const unsigned char cmd = fixParam(JackCommand::kFunction, static_cast<unsigned char>(s));
	const unsigned char old = MPT::makeOldMode(outputMode[s], outputSubMode[s], outputModeVariant[s]);
	unit.sendToJack(cmd, old / 127.f, static_cast<unsigned char>(s));
}

// `s` is the output and indexes the stored modes; `e` is the column whose picker shows that
// output. The two can differ, so they must not be swapped.
void JackPage::pickOutputChoice(const QVTileSelector& popup, int32_t tag, int s, int e)
{
	QVOpenTileSelector* const(&pickers)[3] = tag == ControlTag::kFunction ? functionPicker : behaviourPicker;
	// The pick acts for the unit and jack the pop-up was opened for, or for
	// none: the picker then shows what it showed before.
	const BoundUnit unit = host.overlayUnit(&popup);
	if (unit.key().empty())
	{
		// Nothing has been stored yet, so the arrays still hold the earlier choice to select
		// again.
		if (pickers[e])
			pickers[e]->selectChoice(tag == ControlTag::kFunction ? outputMode[s] : outputSubMode[s]);
		return;
	}
	const bool newForm = qualify(2, 9, 4, 7);
	if (tag == ControlTag::kFunction)
	{
		// The new value comes from the picker, not from the pop-up, which only identifies the unit
		// and jack. A missing picker stores 0.
		outputMode[s] = static_cast<unsigned char>(pickers[e] ? pickers[e]->selectedValue : 0);
		if (newForm)
			unit.sendToJack(JackCommand::kFunction, outputMode[s] / 127.f, static_cast<unsigned char>(s));
	}
	else
	{
		outputSubMode[s] = pickers[e] ? pickers[e]->selectedValue : 0;
		// A behaviour is scaled by 255 but a mode by 127: behaviour 2 is sent as 2/255, mode 2 as
		// 2/127.
		if (newForm)
			unit.sendToJack(JackCommand::kBehaviour, outputSubMode[s] / 255.f, static_cast<unsigned char>(s));
	}
	// This has to follow the writes above, because sendOldMode() packs the stored values,
	// including the one just picked.
	if (!newForm)
		sendOldMode(unit, s);
	// A behaviour pick requests the column's mode too, since which controls show depends on the
	// behaviour as well as on the mode.
	oxuf.modeRequest[e] = outputMode[s];
}

// Runs both to open a pop-up and to finish one. If the open pop-up has this picker's tag and
// sub-index, its choice is applied, if there is one, and it is retired. Otherwise another open
// pop-up is closed first and a new one is built for this picker.
void JackPage::handleSelector(CControl* control)
{
	auto* p = dynamic_cast<QVOpenTileSelector*>(control);
	if (!p || !host.hasPage())
		return;
	const auto tag = p->getTag();
	const int s = p->getSubIndex();
	if (s >= kOutputs || (tag != ControlTag::kFunction && tag != ControlTag::kBehaviour))
		return;
	QVOpenTileSelector* const(&pickers)[3] = tag == ControlTag::kFunction ? functionPicker : behaviourPicker;
	const int e = columnOf(pickers, s);

	QVTileSelector* open = host.openPopup();
	if (open && open->id == tag && open->subIndex == s)
	{
		if (open->chosen)
			pickOutputChoice(*open, tag, s, e);
		host.retirePopup();
		return;
	}
	host.closePopup();
	if (!host.layout() || !pickers[e])
		return;

	CRect r = getSmallerRect(host.layout()->mainRect, 0.5, 0.87, 0);
	r.offset(0, 0.005 * host.layout()->mainRect.getHeight());
	r.setWidth(r.getWidth() * 2);
	CRect place;
	if (tag == ControlTag::kFunction)
		place = getSmallerRect(r, 0.999f, 0.15 * fullestColumn(*pickers[e]), 0);
	else
	{
		const int type = jackPedalType();
		// Column 0 takes code 0, column 1 of pedal types 6 and 7 takes 12, and the rest, column 2
		// included, take 11.
		const int code = e == 0 ? 0 : (e == 1 && (type == 6 || type == 7)) ? 12 : 11;
		place = getSmallerRect(r, 0.6, 0.6, code);
	}
	auto* popup = new QVTileSelector(place, host.windowScale(), this, nullptr);
	// The opener must be set before disableUnusableBehaviours(), which walks the opener's choices
	// to find the tiles.
	popup->setOpener(pickers[e]);
	popup->id = static_cast<int>(tag);
	popup->chosen = 0;
	popup->setBackgroundColor(pickers[e]->popupBackground);
	if (host.showPopup(popup) && tag == ControlTag::kBehaviour)
		disableUnusableBehaviours(*popup, s);
}

// Choices are judged by their position in the opener's list, not by their value, so reordering
// that list would disable the wrong tiles. Position 1 needs a short/long mode and position 2 an
// inc/dec mode, both on a switch output; position 0 is barred for modes 25 to 27 in the old form.
// Later positions stay enabled.
void JackPage::disableUnusableBehaviours(QVTileSelector& popup, int s)
{
	const int m = outputMode[s];
	const bool newForm = qualify(2, 9, 4, 7);
	const bool switchOutput = OutputModes::isSwitchOutput(jackPedalType(), s);
	int index = 0;
	for (QVTileChoice* c = popup.opener ? popup.opener->firstChoice : nullptr; c; c = c->next, ++index)
	{
		const bool unusable = (index == 1 && !(switchOutput && OutputModes::isShortLongMode(m, newForm))) ||
		                      (index == 2 && !(switchOutput && OutputModes::isIncDecMode(m, newForm))) ||
		                      (index == 0 && m >= 25 && m <= 27 && !newForm);
		if (unusable)
			disableTile(c->tile);
	}
}

void JackPage::setJack(float v)
{
	// Adding 0.5 rounds to the nearest jack: 3/127 may come back as 2.9999, which plain truncation
	// would turn into jack 2.
	const int j = static_cast<int>(v * 127 + 0.5f);
	oxuf.curJack = j;
	host.markSelectedJack(j);
	host.tellSelectedJack(j);
	// Unlike followJack(), this sends even when the jack was already the current one.
	sendToCurrentUnit(UnitCommand::kJackChanged, 0.f, j, 0);
}

void JackPage::setCal(bool on)
{
	// Marks the request as taken; endCalibration() sets it to 0 to ask for the "off" path below.
	calibrationRequest = -1;
	if (on)
	{
		// A repeated "on" keeps the range that is already showing.
		if (!host.calibrationRange() && optionButtons && host.hasPage())
		{
			CRect r = getSmallerRect(optionButtons->getViewSize(), 0.995, 0.9, 3);
			r = getSmallerRect(r, 0.6, 1, 3);
			const double inset = 2 * optionButtons->cornerRadius * optionButtons->getScaler();
			r = getSmallerPx(r, inset, inset, 3);
			auto* range = new QVRangeControl(r, this, ControlTag::kCalibrationRange, host.windowScale(),
			                                 CColor(0, 255, 0, 255), host.tipMan(), nullptr);
			host.showCalibrationRange(range);
			range->bits = 10;
		}
		for (int c = 0; c < kOutputs; ++c)
			forEachInColumn<JackPart::kOptionBar>(c, [](CView* b) {
				if (b)
					b->setVisible(false);
			});
		lockForCalibration(true);
		return;
	}
	host.removeCalibrationRange();
	// The columns the pedal has are laid out again, which shows their
	// TOGGLE and INVERT by their switch set-up; the others stay hidden.
	const int outputs = outputsOf(jackPedalType());
	for (int c = 0; c < std::min(outputs, static_cast<int>(kOutputs)); ++c)
	{
		// The mode is looked up by the output the column's picker shows, while the request is
		// filed under the column. Mode 0 makes no request.
		const int o = functionPicker[c] ? functionPicker[c]->getSubIndex() : c;
		if (o < kOutputs && outputMode[o] != 0)
			oxuf.modeRequest[c] = outputMode[o];
	}
	if (outputMode[0] == 45 && only127Button[1])
		only127Button[1]->setVisible(true);
	lockForCalibration(false);
}

void JackPage::lockForCalibration(bool locked)
{
	for (CView* v : {static_cast<CView*>(pedSelector), static_cast<CView*>(sensingButton)})
		enableControl(v, !locked);
	host.lockUnitChoice(locked);
}

bool JackPage::sendSysEx(const BoundUnit& unit, int jack, int output, const unsigned char* message, int n)
{
	// The unit's slot holds 11 bytes; the report goes through the queue like
	// every other, so the worker alone writes to the unit.
	constexpr int kMaxSysEx = 11;
	// A null message is accepted only with length 0, which sends an empty slot.
	if (n < 0 || n > kMaxSysEx || (n > 0 && !message))
		return false;
	// Four header bytes, then the message; the rest of the 64 bytes stay zero. The longest message
	// ends at byte 14.
	unsigned char report[64] = {ReportCode::kSysExSlot, static_cast<unsigned char>(jack),
	                            static_cast<unsigned char>(output), static_cast<unsigned char>(n)};
	std::copy(message, message + n, report + 4);
	return unit.sendData(report, sizeof report);
}

void JackPage::showSysExSlots(const ReportCode::ServedReport& report)
{
	for (OX_SysEx_View* view : sysExView)
	{
		if (!view || view->slot < 0 || view->slot > 2)
			continue;
		SysExSlotText slot;
		// Slots lie 12 bytes apart from byte 4, so slot 2 starts at byte 28. A slot that can't be
		// read leaves the view's message and text alone; only its caption is reset.
		if (readSysExSlot(report + 4 + 12 * view->slot, slot))
		{
			// Read before the text is overwritten, so that a view going from text to empty is
			// redrawn too, while one that stays empty is not.
			const bool hadText = view->hexText[0] != 0;
			view->setSysEx(slot.bytes, slot.length);
			std::snprintf(view->hexText, sizeof view->hexText, "%s", slot.text);
			if (hadText || slot.length > 0)
				view->invalid();
		}
		view->setCaption(OX_SysEx_View::kDefaultCaption);
	}
}

void JackPage::releaseSysExButton(int k)
{
	if (k < 0 || k >= kOutputs || !sysExView[k])
		return;
	sysExView[k]->setValue(0);
	sysExView[k]->invalid();
}

void JackPage::releaseSysExButtons()
{
	for (OX_SysEx_View* button : sysExView)
		if (button)
			button->setValue(0);
}

bool JackPage::sysExMessage(int k, SysExMessage& message) const
{
	// On false, `message` is left untouched.
	if (k < 0 || k >= kOutputs || !sysExView[k])
		return false;
	const OX_SysEx_View& button = *sysExView[k];
	message = {button.sysex, static_cast<unsigned long>(button.length), button.getSubIndex()};
	return true;
}

void JackPage::storeSysExButton(int k, const unsigned char* bytes, int n)
{
	if (k < 0 || k >= kOutputs || !sysExView[k])
		return;
	OX_SysEx_View& button = *sysExView[k];
	OX_SysEx_Ext text;
	// Length 0 clears the button. Otherwise the bytes are stored only if they convert to text, so
	// a refused message leaves the earlier one in place; caption and button are reset either way.
	if (n == 0)
	{
		button.setSysEx(nullptr, 0);
		button.hexText[0] = 0;
	}
	else if (text.setMessage(bytes, static_cast<std::size_t>(n)))
	{
		button.setSysEx(bytes, n);
		std::snprintf(button.hexText, sizeof button.hexText, "%s", text.sysexText);
	}
	button.setCaption(OX_SysEx_View::kDefaultCaption);
	releaseSysExButton(k);
}

// `i` is the sub-index of the clicked icon. The first click opens the keyboard on it; a click on
// another icon stores the edit and moves the keyboard there; a click on the icon being edited
// stores and closes.
void JackPage::handleKeyboard(int i)
{
	int k = 0;
	// Slot 0 is not searched because it is the fallback when no other slot carries `i`.
	for (int slot = 1; slot < 6; ++slot)
		if (keyboardIcon[slot] && keyboardIcon[slot]->getSubIndex() == i)
			k = slot;
	auto* keyboard = dynamic_cast<KeyboardView*>(host.keyboardView());
	if (!keyboard)
	{
		if (!host.hasPage() || !host.layout() || !host.windowFrame() || !keyboardIcon[k])
			return;
		const CRect r = getSmallerRect(host.pageFrameRect(), 0.995, 0.585, 10);
		keyboard = new KeyboardView(r, host.pageScale(), this);
		keyboard->artworkStore = host.artwork();
		keyboard->sent = [this] { host.jackPageEdited(); };
		// The icon's present assignment is loaded before the keyboard is shown, so editing starts
		// from it.
		keyboard->setKeyMap(keyboardIcon[k]->keyMap, i);
		std::copy(std::begin(keyboardIcon), std::end(keyboardIcon), keyboard->icons);
		host.showKeyboard(keyboard, BoundUnit(keyboard->unit.key(), keyboard->jack));
		return;
	}
	// The edited assignment goes back into the icon the keyboard shows.
	const int j = keyboard->keystrokeIndex;
	// Stored before the keyboard is closed or given another icon's key map, either of which would
	// lose the edit.
	if (j >= 0 && j < 6 && keyboardIcon[j])
	{
		keyboardIcon[j]->keyMap = keyboard->keyMap;
		keyboardIcon[j]->setValue(0);
		keyboardIcon[j]->setDirty(true);
	}
	if (j == i)
	{
		host.removeKeyboard();
		return;
	}
	if (keyboardIcon[k])
		keyboard->setKeyMap(keyboardIcon[k]->keyMap, i);
}
