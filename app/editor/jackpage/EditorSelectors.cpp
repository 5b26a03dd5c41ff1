// The jack page's pickers and selections: the function and switch-behaviour
// pop-ups of the output columns, the current jack, the calibration range,
// the OK/Cancel question and report 0x7B.
#include "app/editor/ControlTags.h"
#include "app/editor/EditorPages.h"
#include "app/editor/jackpage/JackPage.h"

#include "app/editor/OXCLayout.h"
#include "app/editor/ReportDecoding.h"
#include "app/editor/ViewVisibility.h"
#include "app/editor/jackpage/OutputModes.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "app/views/OX_SysEx_Ext.h"
#include "app/views/OX_SysEx_View.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVOpttionButtons.h"
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/Versions.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVConfirmation.h"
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
	// Counts tiles per grid column and keeps the highest count: tiles in columns 0, 0 and 1 give
	// 2. A column number outside 0 to 9 is left out, which keeps the index inside the array.
	int perColumn[10] = {};
	int fullest = 0;
	for (const QVTileChoice* c = picker.firstChoice; c; c = c->next)
		if (c->column >= 0 && c->column < 10)
			fullest = std::max(fullest, ++perColumn[c->column]);
	return fullest;
}

void enableControl(CView* view, bool on)
{
	if (!view)
		return;
	view->setMouseEnabled(on);
	view->setDirty(true);
}

} // namespace

// Where the version test holds, the command byte goes out as it is, the output travelling beside
// it. Otherwise the output is added to the command, so output 2 uses `tag` + 2.
unsigned char JackPage::fixParam(unsigned char tag, unsigned char sub)
{
	if (qualify(2, 9, 3, -1))
		return tag;
	return static_cast<unsigned char>(tag + sub);
}

void JackPage::sendOldMode(int s)
{
	const unsigned char cmd = fixParam(JackCommand::kFunction, static_cast<unsigned char>(s));
	// Function, behaviour and variant are packed into one value here, for units that do not take
	// them as separate commands.
	const unsigned char old = MPT::makeOldMode(outputMode[s], outputSubMode[s], outputModeVariant[s]);
	sendToDSPC(cmd, old / 127.f, oxuf.curDevice, oxuf.curJack, false, static_cast<unsigned char>(s));
}

// Runs for a click on a picker and again when its grid reports. With no grid open it builds one;
// with this picker's own grid open it takes the choice and closes it; with another picker's grid
// open it removes that one first, then builds its own.
void JackPage::handleSelector(CControl* control)
{
	auto* p = dynamic_cast<QVOpenTileSelector*>(control);
	if (!p || !editor.views().mainContainer)
		return;
	const auto tag = p->getTag();
	const int s = p->getSubIndex();
	if (s >= kOutputs || (tag != ControlTag::kFunction && tag != ControlTag::kBehaviour))
		return;
	QVOpenTileSelector* const(&pickers)[3] = tag == ControlTag::kFunction ? functionPicker : behaviourPicker;
	// `s` is the output and `e` the column that shows it now. They differ when the pedal type
	// reorders the outputs, so modes are stored by `s` while pickers and mode requests go by `e`.
	const int e = columnOf(pickers, s);

	if (editor.views().openPopup && editor.views().openPopup->id == tag &&
	    editor.views().openPopup->subIndex == s)
	{
		// A grid closed without a choice changes and sends nothing.
		if (editor.views().openPopup->chosen)
		{
			const bool newForm = qualify(2, 9, 4, 7);
			if (tag == ControlTag::kFunction)
			{
				outputMode[s] = static_cast<unsigned char>(pickers[e] ? pickers[e]->selectedValue : 0);
				if (newForm)
					sendToDSPC(JackCommand::kFunction, outputMode[s] / 127.f, oxuf.curDevice, oxuf.curJack,
					           false, static_cast<unsigned char>(s));
			}
			else
			{
				outputSubMode[s] = pickers[e] ? pickers[e]->selectedValue : 0;
				if (newForm)
					sendToDSPC(JackCommand::kBehaviour, outputSubMode[s] / 255.f, oxuf.curDevice,
					           oxuf.curJack, false, static_cast<unsigned char>(s));
			}
			if (!newForm)
				sendOldMode(s);
			// Requested after a behaviour change too, so the column is set up again for its
			// function either way.
			oxuf.modeRequest[e] = outputMode[s];
		}
		// The grid is reporting, so it goes on the next tick; until then it
		// is out of sight and takes no clicks (a click on it would open a
		// new grid and leave this one behind for good). An older closed grid
		// still waiting for the tick goes now.
		if (editor.views().closedPopup)
			editor.views().mainContainer->removeView(editor.views().closedPopup, true);
		editor.views().closedPopup = editor.views().openPopup;
		editor.views().openPopup = nullptr;
		editor.views().closedPopup->setVisible(false);
		editor.views().closedPopup->setMouseEnabled(false);
		return;
	}
	if (editor.views().openPopup)
	{
		if (editor.views().openPopup->opener)
		{
			// The other picker is let go first, or it would stay pressed with no grid belonging to
			// it.
			editor.views().openPopup->opener->setValue(0);
			editor.views().openPopup->opener->setDirty(true);
		}
		editor.views().mainContainer->removeView(editor.views().openPopup, true);
		editor.views().openPopup = nullptr;
	}
	if (!editor.views().layout || !pickers[e])
		return;

	CRect r = getSmallerRect(editor.views().layout->mainRect, 0.5, 0.87, 0);
	r.offset(0, 0.005 * editor.views().layout->mainRect.getHeight());
	r.setWidth(r.getWidth() * 2);
	CRect place;
	if (tag == ControlTag::kFunction)
		place = getSmallerRect(r, 0.999f, 0.15 * fullestColumn(*pickers[e]), 0);
	else
	{
		const int type = jackPedalType();
		const int code = e == 0 ? 0 : (e == 1 && (type == 6 || type == 7)) ? 12 : 11;
		place = getSmallerRect(r, 0.6, 0.6, code);
	}
	auto* popup = new QVTileSelector(place, editor.windowScale(), editor.controlListener(), nullptr);
	popup->setOpener(pickers[e]);
	// The next call compares this with its tag to tell that the open grid is its own.
	popup->id = static_cast<int>(tag);
	popup->chosen = 0;
	popup->setBackgroundColor(pickers[e]->popupBackground);
	editor.views().openPopup = popup;
	editor.addToPage(popup);
	if (tag == ControlTag::kBehaviour)
		disableUnusableBehaviours(*popup, s);
}

// Goes by the place of a choice in the opener's list. The second needs a switch output in a
// short/long mode, the third a switch output in an increment/decrement mode, and the first is
// refused for modes 25 to 27 in the old form. With mode 26 in the old form, for example, the first
// tile is disabled. Choices from the fourth on stay usable.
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
	// Undoes the division by 127, and the added half guards against rounding down: 3/127 comes
	// back as 3 even if the product falls just short.
	const int j = static_cast<int>(v * 127 + 0.5f);
	oxuf.curJack = j;
	if (editor.views().device)
		for (int k = 0; k < 4; ++k)
			if (OndixJack* jack = editor.views().device->jacks[k]; jack && jack->selected != (k == j))
			{
				jack->selected = k == j;
				jack->setDirty(true);
			}
	sendToDSPC(UnitCommand::kSelectJack, v, oxuf.curDevice, j, true, 0);
	sendToDSPC(UnitCommand::kJackChanged, 0.f, oxuf.curDevice, j, true, 0);
	oxuf.pageRequest = kPageMain;
}

// Enters or leaves the calibration view. Entering puts the range control over the option bar,
// hides the small option buttons and locks the controls that could change the jack, pedal or
// device meanwhile; leaving undoes this.
void JackPage::setCal(bool on)
{
	calibrationRequest = -1;
	CView* locked[] = {editor.views().device, pedSelector, sensingButton, editor.views().deviceSelector};
	if (on)
	{
		// Tested first, so entering twice does not stack a second range control.
		if (!editor.views().calibrationRange && optionButtons && editor.views().mainContainer)
		{
			CRect r = getSmallerRect(optionButtons->getViewSize(), 0.995, 0.9, 3);
			r = getSmallerRect(r, 0.6, 1, 3);
			// Twice the scaled corner radius, to stay clear of the bar's rounded corners.
			const double inset = 2 * optionButtons->cornerRadius * optionButtons->getScaler();
			r = getSmallerPx(r, inset, inset, 3);
			editor.views().calibrationRange = new QVRangeControl(
			    r, editor.controlListener(), ControlTag::kCalibrationRange, editor.windowScale(),
			    CColor(0, 255, 0, 255), editor.views().tipMan, nullptr);
			editor.addToPage(editor.views().calibrationRange);
			editor.views().calibrationRange->bits = 10;
		}
		for (int c = 0; c < kOutputs; ++c)
			forEachInColumn<JackPart::kOptionBar>(c, [](CView* b) {
				if (b)
					b->setVisible(false);
			});
		for (CView* v : locked)
			enableControl(v, false);
		return;
	}
	if (editor.views().calibrationRange)
	{
		editor.views().mainContainer->removeView(editor.views().calibrationRange, true);
		// Cleared along with the removal, because the calibration reports test this pointer before
		// they move the range.
		editor.views().calibrationRange = nullptr;
	}
	// The columns the pedal has are laid out again, which shows their
	// TOGGLE and INVERT by their switch set-up; the others stay hidden.
	const int outputs = outputsOf(jackPedalType());
	for (int c = 0; c < std::min(outputs, static_cast<int>(kOutputs)); ++c)
	{
		// The column's picker tells which output it shows; without a picker, column and output are
		// taken as the same. An output with mode 0 gets no request.
		const int o = functionPicker[c] ? functionPicker[c]->getSubIndex() : c;
		if (o < kOutputs && outputMode[o] != 0)
			oxuf.modeRequest[c] = outputMode[o];
	}
	if (outputMode[0] == 45 && only127Button[1])
		only127Button[1]->setVisible(true);
	for (CView* v : locked)
		enableControl(v, true);
}

bool JackPage::sendSysEx(int output, const unsigned char* message, int n)
{
	// The unit's slot holds 11 bytes; the report goes through the queue like
	// every other, so the worker alone writes to the unit.
	constexpr int kMaxSysEx = 11;
	// A length of 0 is allowed, even with a null message, and sends an empty slot.
	if (n < 0 || n > kMaxSysEx || (n > 0 && !message))
		return false;
	// Jack, output and length come first and the message starts at byte 4. The rest stays zero,
	// and all 64 bytes are sent.
	unsigned char report[64] = {ReportCode::kSysExSlot, static_cast<unsigned char>(oxuf.curJack.load()),
	                            static_cast<unsigned char>(output), static_cast<unsigned char>(n)};
	std::copy(message, message + n, report + 4);
	sendDataToDevice(oxuf.curDevice, report, sizeof report, 0);
	return true;
}

void JackPage::showSysExSlots(const packetBuf& report)
{
	for (OX_SysEx_View* view : sysExView)
	{
		if (!view || view->slot < 0 || view->slot > 2)
			continue;
		SysExSlotText slot;
		// Slots lie 12 bytes apart from byte 4 on, so slot 2 starts at byte 28. One that cannot be
		// read leaves the view's message as it was.
		if (readSysExSlot(report.data + 4 + 12 * view->slot, slot))
		{
			const bool hadText = view->hexText[0] != 0;
			view->setSysEx(slot.bytes, slot.length);
			std::snprintf(view->hexText, sizeof view->hexText, "%s", slot.text);
			// A slot that was empty and still is needs no redraw.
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
	if (k < 0 || k >= kOutputs || !sysExView[k])
		return false;
	const OX_SysEx_View& button = *sysExView[k];
	message = {button.sysex, static_cast<unsigned long>(button.length), button.getSubIndex()};
	return true;
}

// No bytes empties the button. Bytes that `setMessage` refuses leave the old message in place, but
// the caption and the button's state are reset in every case.
void JackPage::storeSysExButton(int k, const unsigned char* bytes, int n)
{
	if (k < 0 || k >= kOutputs || !sysExView[k])
		return;
	OX_SysEx_View& button = *sysExView[k];
	OX_SysEx_Ext text;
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

// `i` is the keystroke whose icon was used. With no keyboard open it opens one for that icon;
// otherwise the edit is first stored in its icon, and then the keyboard closes if `i` is the one
// it shows, or moves on to `i`.
void JackPage::handleKeyboard(int i)
{
	// The search can start at 1 because 0 is already the answer when no later icon matches.
	int k = 0;
	for (int slot = 1; slot < 6; ++slot)
		if (keyboardIcon[slot] && keyboardIcon[slot]->getSubIndex() == i)
			k = slot;
	auto* keyboard = dynamic_cast<KeyboardView*>(editor.views().keyboardView);
	if (!keyboard)
	{
		if (!editor.views().mainContainer || !editor.views().layout || !editor.windowFrame() ||
		    !keyboardIcon[k])
			return;
		const CRect r = getSmallerRect(editor.views().mainContainer->getViewSize(), 0.995, 0.585, 10);
		keyboard = new KeyboardView(r, editor.views().mainContainer->getScaler(), editor.controlListener());
		editor.views().keyboardView = keyboard;
		keyboard->artworkStore = editor.views().artwork;
		keyboard->setKeyMap(keyboardIcon[k]->keyMap, i);
		std::copy(std::begin(keyboardIcon), std::end(keyboardIcon), keyboard->icons);
		editor.windowFrame()->addView(keyboard);
		return;
	}
	// The edited assignment goes back into the icon the keyboard shows.
	const int j = keyboard->keystrokeIndex;
	// Must come before both the close and the switch below, as either would lose the edited keys.
	if (j >= 0 && j < 6 && keyboardIcon[j])
	{
		keyboardIcon[j]->keyMap = keyboard->keyMap;
		keyboardIcon[j]->setValue(0);
		keyboardIcon[j]->setDirty(true);
	}
	if (j == i)
	{
		editor.removeFromFrame(keyboard);
		editor.views().keyboardView = nullptr;
		return;
	}
	if (keyboardIcon[k])
		keyboard->setKeyMap(keyboardIcon[k]->keyMap, i);
}
