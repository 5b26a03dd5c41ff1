#pragma once
// Page 6, the settings. The left half holds the application's (middle C's
// octave, note numbers, tooltips, window on top, the log and snapshot
// folders); the right half the current unit's (LED style, factory reset).
// The controls report to the page, which tells them apart by pointer; the
// factory reset goes to the editor.

#include "core/link/BoundUnit.h"
#include "toolkit/views/QVContainer.h"

#include <cstddef>

class QV_SVG_BaseObject;
class QVMultiValueSwitch;
class QVRoundPanel;
class QVSVG_ButtonAndText;
class QVSVG_OptionCheckBox;
class QVTextLabel;
class SVGPathView;

class OX_Options : public QVContainer, public VSTGUI::IControlListener
{
public:
	OX_Options(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan);

	SVGPathView* artwork = nullptr;

	QVRoundPanel* background = nullptr;
	QVTextLabel* appHeader = nullptr;
	QVTextLabel* deviceHeader = nullptr;
	QVTextLabel* middleCLabel = nullptr;
	QVMultiValueSwitch* middleCSwitch = nullptr;
	QVSVG_OptionCheckBox* noteNumbersBox = nullptr;
	QVSVG_OptionCheckBox* tooltipsBox = nullptr;
	QVSVG_OptionCheckBox* topMostBox = nullptr;
	QVSVG_ButtonAndText* copyLogButton = nullptr;
	QVSVG_ButtonAndText* presetsFolderButton = nullptr;
	QVTextLabel* ledStyleLabel = nullptr;
	QVMultiValueSwitch* ledStyleSwitch = nullptr;
	QVSVG_ButtonAndText* factoryResetButton = nullptr; // 'wipe', to the editor
	// The unit whose LED style the page shows: a click reaches only it.
	BoundUnit unit;

	void addChildren() override;
	void zeroPointers() override;
	// The LED style from the current unit's header and firmware, called
	// whenever either arrives: the page shows and acts for that unit from
	// now on. Sends nothing.
	void refresh();
	void valueChanged(VSTGUI::CControl* control) override;

	// The log file's path in the per-user folder; false (and nothing made)
	// without a home folder.
	static bool logFilePath(char* dst, std::size_t size);

private:
	void addApplicationSettings(const CRect& leftHalf);
	void addDeviceSettings(const CRect& rightHalf);
	CRect columnOf(const CRect& half) const;
	QVTextLabel* addLabel(const CRect& r, const char* text, bool back);
	QVSVG_OptionCheckBox* addOption(const CRect& row, double width, const char* caption,
	                                QV_SVG_BaseObject* art, bool on);
	QVSVG_ButtonAndText* iconButton(const CRect& rect, const char* caption, const char* tipTitle, long tag,
	                                VSTGUI::IControlListener* to, QV_SVG_BaseObject* art);
};
