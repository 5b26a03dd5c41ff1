/*
 * Builds the settings page in two columns of rows and carries out what its controls report. The
 * application's settings are read when the controls are made and written back in valueChanged, to
 * the configuration or the shared state. The LED style takes another path: refresh() binds the
 * page to the current unit and shows the style from that unit's header, and a click sends a
 * command to the bound unit before the kept header is changed. refresh() needs the controls, so
 * addChildren() calls it last.
 */
#include "app/pages/OX_Options.h"

#include "app/views/ControlTagsShared.h"
#include "artwork/SVGPathView.h"
#include "core/link/UnitCommands.h"
#include "core/services/QVOS.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"
#include "core/state/Versions.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"

#include <cstring>

using namespace VSTGUI;

namespace {

// The icon buttons' captions.
const CColor kCaption = QVDrawTools::cb(kWhiteCColor, CColor(0, 0, 0, 255), 0.1);

// The note naming of each middle-C entry is its index + 2.
constexpr int kFirstNaming = 2;

// strncpy writes no terminator when the text fills the space it is given, so the last byte is set
// by hand; a longer text is cut.
void setNotAvailableText(QVMultiValueSwitch* s, const char* text)
{
	std::strncpy(s->naText, text, sizeof s->naText - 1);
	s->naText[sizeof s->naText - 1] = 0;
}

// Row k of a half's column, each 0.08 of its height.
CRect rowOf(const CRect& column, int k)
{
	// The offset is a multiple of the row's own height, so rows touch without a gap: row 4 starts
	// 4 * 0.08 = 0.32 of the way down the column.
	CRect r = QVDrawTools::getSmallerRect(column, 1.0, 0.08, 0);
	r.offset(0, k * r.getHeight());
	return r;
}

} // namespace

OX_Options::OX_Options(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan)
    : QVContainer(rect, scale, listener, tipMan)
{
	setBackgroundColor(kTransparentCColor);
}

// The null pointers matter beyond tidiness: refresh() takes a null ledStyleSwitch as the sign that
// there are no controls to update.
void OX_Options::zeroPointers()
{
	background = nullptr;
	appHeader = deviceHeader = middleCLabel = ledStyleLabel = nullptr;
	middleCSwitch = ledStyleSwitch = nullptr;
	noteNumbersBox = tooltipsBox = topMostBox = nullptr;
	copyLogButton = presetsFolderButton = factoryResetButton = nullptr;
}

QVSVG_ButtonAndText* OX_Options::iconButton(const CRect& rect, const char* caption, const char* tipTitle,
                                            long tag, VSTGUI::IControlListener* to, QV_SVG_BaseObject* art)
{
	auto* b = new QVSVG_ButtonAndText(getSmallerPx(rect, 2, 2, 3), to, tag, caption, getScaler(), kCaption, 9,
	                                  0, 0, tipMan, tipTitle, "---", "---");
	b->artwork = art;
	b->setPushButton(true);
	// The icon at the left end, the caption after it.
	b->alignment = 0;
	b->overlayColor = cb(kGreenCColor, CColor(0, 0, 0, 255), 0.5);
	addView(b);
	return b;
}

void OX_Options::addChildren()
{
	// Children are placed in the page's own coordinates, so the rect starts at 0, 0 and not at the
	// page's place in its parent.
	const CRect p(0, 0, getWidth(), getHeight());
	background = new QVRoundPanel(p, kTransparentCColor, cb(CColor(0, 0, 0, 255), kWhiteCColor, 0.1), 0, 3,
	                              getScaler());
	addView(background);

	const CRect leftHalf = getSmallerRect(p, 0.5, 1.0, 0);
	CRect rightHalf = leftHalf;
	rightHalf.offset(leftHalf.getWidth(), 0);
	addApplicationSettings(leftHalf);
	addDeviceSettings(rightHalf);

	refresh();
}

// A half's rows lie within 5 points of its edges.
CRect OX_Options::columnOf(const CRect& half) const
{
	const float s = getScaler();
	return getSmallerPx(half, 5 * s, 5 * s, 3);
}

QVTextLabel* OX_Options::addLabel(const CRect& r, const char* text, bool back)
{
	auto* l = new QVTextLabel(r, text, 10, getScaler(), back, kWhiteCColor);
	addView(l);
	return l;
}

// The middle C octave, the three options and the two folder buttons.
void OX_Options::addApplicationSettings(const CRect& leftHalf)
{
	const float s = getScaler();
	const CRect left = columnOf(leftHalf);
	appHeader = addLabel(getSmallerRect(rowOf(left, 0), 1.0, 0.9, 0), "Application Settings", true);

	const CRect middleC = getSmallerRect(rowOf(left, 1), 0.2, 0.9, 0);
	middleCLabel = addLabel(middleC, "Middle C: ", false);
	CRect switchRect = getSmallerRect(middleC, 0.5, 1.0, 5);
	switchRect.offset(switchRect.getWidth(), 0);
	middleCSwitch = new QVMultiValueSwitch(switchRect, this, 0, nullptr, s, tipMan);
	for (const char* name : {"C2", "C3", "C4", "C5"})
		middleCSwitch->addState(name, name);
	middleCSwitch->fontSize = 10;
	// The states are added in the order of the naming values, from 2 to 5, so a stored noteNaming
	// of 4 selects index 2, "C4". Adding or moving a state means changing kFirstNaming or the
	// range test in valueChanged too.
	middleCSwitch->setSelected(QV_Config::get().noteNaming - kFirstNaming);
	addView(middleCSwitch);

	noteNumbersBox = addOption(rowOf(left, 2), 0.54, "Use MIDI note numbers",
	                           artwork ? &artwork->mSVG_NUMBERS : nullptr, QV_Config::get().useNoteNumbers);
	tooltipsBox = addOption(rowOf(left, 3), 0.4, "Show tooltips", artwork ? &artwork->mSVG_TIPS : nullptr,
	                        oxuf.showToolTips.load() != 0);
	topMostBox = addOption(rowOf(left, 4), 0.64, "Keep UI on top of other apps",
	                       artwork ? &artwork->mSVG_TOP_MOST : nullptr, oxuf.topMost.load() != 0);

	CRect buttonRect = getSmallerRect(leftHalf, 0.4, 0.08, 9, false, -0.2, 0.15);
	copyLogButton = iconButton(buttonRect, "Copy log", "Copy update log to desktop", 0, this,
	                           artwork ? &artwork->mSVG_DUPLICATE_ICON : nullptr);
	// Moving by 1.05 widths puts the second button beside the first with a gap of a twentieth of a
	// button.
	buttonRect.offset(1.05 * buttonRect.getWidth(), 0);
	presetsFolderButton = iconButton(buttonRect, "Presets Folder", "Open Presets Folder", 0, this,
	                                 artwork ? &artwork->mSVG_PRESETS_ICON : nullptr);
}

// An option box in the first width of row.
QVSVG_OptionCheckBox* OX_Options::addOption(const CRect& row, double width, const char* caption,
                                            QV_SVG_BaseObject* art, bool on)
{
	auto* b = new QVSVG_OptionCheckBox(getSmallerPx(getSmallerRect(row, width, 0.9, 0), 2, 2, 3), this, 0,
	                                   caption, art, getScaler(), tipMan, nullptr, nullptr, nullptr, 1.f);
	b->setFontSize(9);
	b->textColor = cb(kWhiteCColor, kGreyCColor, 0.3);
	b->setOnColor(kGreenCColor);
	b->setOffColor(kGreyCColor);
	b->setValue(on ? 1.f : 0.f);
	addView(b);
	return b;
}

// The LED style and the factory reset of the current unit.
void OX_Options::addDeviceSettings(const CRect& rightHalf)
{
	const CRect right = columnOf(rightHalf);
	deviceHeader = addLabel(getSmallerRect(rowOf(right, 0), 1.0, 0.9, 0), "Device Settings", true);
	const CRect led = getSmallerRect(rowOf(right, 1), 0.25, 0.9, 0);
	ledStyleLabel = addLabel(led, "LED Style: ", false);
	CRect ledRect = getSmallerRect(led, 1.2, 1.0, 5);
	ledRect.offset(1.05 * ledRect.getWidth(), 0);
	ledStyleSwitch = new QVMultiValueSwitch(ledRect, this, 0, nullptr, getScaler(), tipMan);
	ledStyleSwitch->addState("Normally Off", "Normally Off");
	ledStyleSwitch->addState("Normally On", "Normally On");
	ledStyleSwitch->fontSize = 10;
	addView(ledStyleSwitch);

	// This button gets the page's `listener` and a tag of its own instead of `this`, so its clicks
	// do not pass through valueChanged below.
	factoryResetButton = iconButton(getSmallerRect(rightHalf, 0.4, 0.08, 9, false, -0.2, 0.35),
	                                "Factory Reset", "Factory Reset Device", ControlTag::kFactoryReset,
	                                listener, artwork ? &artwork->mSVG_RESET : nullptr);
	// The reset arrow's own colour is black: on this page it takes the caption's.
	factoryResetButton->colour = kCaption;
	factoryResetButton->colourMode = 2;
}

void OX_Options::refresh()
{
	// Unit data can arrive while the page has no children; then nothing is bound or shown, and
	// addChildren() catches up by calling refresh() itself.
	if (!ledStyleSwitch)
		return;
	unit.bindCurrent();
	const OndixDevMem header = curDevMem.load();
	// Bits 1 to 3 decide and bit 0 is ignored: a typeColour of 0x01 or 0x10 counts as first
	// generation, 0x02 does not.
	const bool firstGeneration = (header.typeColour & 0x0E) == 0;
	const bool enabled = !firstGeneration && qualify(2, 9, 4, -1);
	// The text is set on each call, even while the switch is enabled, because the reason can
	// change from one unit to the next without `enabled` changing.
	setNotAvailableText(ledStyleSwitch,
	                    firstGeneration ? "Not supported on 1st gen." : "Update firmware to enable");
	if (enabled != ledStyleSwitch->enabled)
	{
		// A switch disabled under the pointer would otherwise keep its hover state.
		if (!enabled)
			ledStyleSwitch->mouseOver = false;
		ledStyleSwitch->setEnabled(enabled);
		ledStyleSwitch->invalid();
	}
	// Bit 0x04 of the header's flags is the style: set selects index 1, "Normally On", clear
	// selects index 0. valueChanged writes the same bit.
	ledStyleSwitch->setSelected((header.flags & 0x04) ? 1 : 0);
	ledStyleSwitch->invalid();
}

bool OX_Options::logFilePath(char* dst, std::size_t size)
{
	const char* base = QV_Paths::Get().basePath();
	return base[0] != 0 && QV_Paths::composePath(dst, size, base, kLogFileName);
}

// The value is read once as on or off for the option boxes; the two switches ignore it and ask for
// their selected index instead.
void OX_Options::valueChanged(CControl* control)
{
	const bool on = control->getValue() > 0.5f;
	if (control == copyLogButton)
	{
		char path[1024];
		if (logFilePath(path, sizeof path))
			QVOS::openFileLocation(path);
	}
	else if (control == presetsFolderButton)
	{
		// presetPath is used only after getPresetPath has reported success.
		if (getPresetPath(nullptr, 0))
			QVOS::openFileLocation(presetPath);
	}
	else if (control == noteNumbersBox)
	{
		QV_Config::get().useNoteNumbers = on;
		// Sets bit 0 and leaves the other marks as they are; the middle C branch sets the same bit
		// for its own change.
		QV_Config::get().changedMarks |= 1;
	}
	else if (control == tooltipsBox)
	{
		oxuf.showToolTips = on ? 1 : 0;
		if (tipMan)
		{
			// A tip that is showing is hidden before the manager is disabled, so that none stays
			// on screen after the option is turned off.
			if (!on)
				tipMan->hide(tipMan->source);
			tipMan->setEnabled(on);
		}
	}
	else if (control == topMostBox)
	{
		oxuf.topMost = on ? 1 : 0;
		setTopMost(on, true);
	}
	else if (control == middleCSwitch)
	{
		const int naming = middleCSwitch->getSelected() + kFirstNaming;
		// No selection, index -1, would give naming 1; both tests keep such a value out of the
		// configuration. Index 3 gives 5, the highest allowed.
		if (middleCSwitch->getSelected() >= 0 && naming >= 2 && naming <= 5)
		{
			QV_Config::get().noteNaming = naming;
			QV_Config::get().changedMarks |= 1;
		}
	}
	else if (control == ledStyleSwitch && ledStyleSwitch->enabled)
	{
		const int index = ledStyleSwitch->getSelected();
		// When the command cannot be sent, the kept header stays as it was, so the next refresh()
		// shows the old style again.
		if (!unit.send(UnitCommand::kLedStyle, static_cast<float>(index), 1))
			return;
		// The header kept is the current unit's.
		if (!unit.isCurrent())
			return;
		// The header is loaded and stored as a whole, but only bit 0x04 differs: flags of 0x11
		// become 0x15 for index 1 and go back to 0x11 for index 0.
		OndixDevMem header = curDevMem.load();
		header.flags = static_cast<uint8_t>(index == 1 ? header.flags | 0x04 : header.flags & ~0x04);
		curDevMem.store(header);
	}
}
