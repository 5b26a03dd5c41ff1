#pragma once
// What the jack page asks of the window that holds it: the window's shared
// services (layout, artwork, unit picture, tooltips), its scale and frame to
// place the controls in, and the window steps that the page's reports and
// control changes take (pop-ups, calibration range, keyboard, OK/Cancel
// question, the unit picture's jacks, the SysEx editor and the settings
// panel, the other pages, the tick's requests). The page listens to its
// controls itself and reaches the window through nothing else; the editor's
// EditorPageHost implements it.

#include "app/pages/TransformerRules.h"
#include "app/views/OverlayOwner.h"
#include "core/link/BoundUnit.h"
#include "platform/gui/CRect.h"

namespace VSTGUI {
class CControl;
class CFrame;
class CView;
} // namespace VSTGUI
class OndixDevice;
class OXCLayout;
class QVRangeControl;
class QVTileSelector;
class QVTipMan;
class SVGPathView;
class UnitsTold;

class JackPageHost
{
public:
	// The window's shared services, null while the window is closed.
	virtual OXCLayout* layout() = 0;
	virtual SVGPathView* artwork() = 0;
	// The unit picture with its jacks, to read: the page writes it only
	// through the steps below.
	virtual const OndixDevice* device() const = 0;
	virtual QVTipMan* tipMan() = 0;
	virtual float windowScale() const = 0;
	virtual VSTGUI::CFrame* windowFrame() = 0;
	// The area the pages take below the top bar.
	virtual VSTGUI::CRect jackPageArea() const = 0;

	// The page's container: present (between open and close), a view of the
	// page placed in it, its rectangle in the frame and its scale.
	virtual bool hasPage() const = 0;
	virtual void addToPage(VSTGUI::CView* view) = 0;
	// A view of the page that lies on the window's frame, over the page's
	// container (the tooltips, the firmware caption).
	virtual void addToFrame(VSTGUI::CView* view) = 0;
	virtual VSTGUI::CRect pageFrameRect() const = 0;
	virtual float pageScale() const = 0;
	// The main page is shown, with neither a picker's pop-up nor the
	// firmware page over it.
	virtual bool mainPageUncovered() const = 0;
	// The page still shows the current unit: false from a change of the
	// current unit from outside (a pull) until the window follows it, when
	// a control's change must reach no unit.
	virtual bool showsCurrentUnit() const = 0;
	// A jack followed automatically waits: the quiet period, an edit held
	// open (it lands on the jack it began on), a calibration.
	virtual bool jackFollowWaits() = 0;
	// An edit of the page or its keyboard was sent to the current unit.
	virtual void jackPageEdited() = 0;

	// The pickers' pop-up: the open one (null when none), a new one shown in
	// the page for the unit and jack the window shows (false: not shown, and
	// freed, as the window no longer shows the unit the page was laid out
	// for), the open one closed and its picker released, the open one that
	// reported put out of sight for the tick to remove, and every pop-up
	// with the pedal-type picker closed.
	virtual QVTileSelector* openPopup() = 0;
	virtual bool showPopup(QVTileSelector* popup) = 0;
	virtual void closePopup() = 0;
	virtual void retirePopup() = 0;
	virtual void removePopups() = 0;
	// The unit (and jack) a pick on an open pop-up acts on: the one it was
	// opened for, while the window shows it; none otherwise, and the pop-up
	// closes.
	virtual BoundUnit overlayUnit(const VSTGUI::CView* overlay) = 0;
	virtual void showPedalSelector(bool open) = 0;
	virtual void togglePedalSelector() = 0;

	// The calibration range over the option bar: the one shown (null when
	// none), a new one shown in the page, and the one shown removed.
	virtual QVRangeControl* calibrationRange() = 0;
	virtual void showCalibrationRange(QVRangeControl* range) = 0;
	virtual void removeCalibrationRange() = 0;
	// The unit picture's jacks and the unit chooser with its icons take no
	// clicks while locked.
	virtual void lockUnitChoice(bool locked) = 0;
	// What the editor has told each unit and not taken back yet (a
	// calibration started, by the unit's key).
	virtual UnitsTold& unitsTold() = 0;
	// The jack panel's bar dimmed while the jack senses nothing.
	virtual void dimJackPanel(bool dim) = 0;
	// The unit picture's jack: a pedal sensed in it or not, the position (0
	// or 1) of its switch `which` (0 or 1), the kind of pedal reported on it,
	// and its two raw values for its diagnostic tooltip.
	virtual void showPedalPresent(int jack, bool present) = 0;
	virtual void showSwitchPosition(int jack, int which, float position) = 0;
	virtual void showPedalKind(int jack, int kind) = 0;
	virtual void showRawValues(int jack, int first, int second) = 0;
	// The unit picture: only `jack` marked selected among its jacks; the
	// whole picture redrawn.
	virtual void markSelectedJack(int jack) = 0;
	virtual void redrawUnitPicture() = 0;

	// The keystroke keyboard: the one shown (null when none), a new one shown
	// in the frame for the unit and jack whose keystrokes it edits (it ends
	// with them), and the one shown removed.
	virtual VSTGUI::CView* keyboardView() = 0;
	virtual void showKeyboard(VSTGUI::CView* keyboard, const BoundUnit& unit) = 0;
	virtual void removeKeyboard() = 0;

	// The OK/Cancel question from `control`, for the unit and jack the
	// window shows (bound now, in `question.unit`): its OK acts there, or
	// is refused and said once that unit left. False when it was not asked
	// (another is open).
	virtual bool ask(VSTGUI::CControl* control, Question question) = 0;

	// The SysEx buttons' editor opened on, switched to or closed from
	// button k; the settings panel brought out (or put away) from the
	// firmware caption.
	virtual void sysExButtonPressed(int k) = 0;
	virtual void showSettingsPanel(bool out) = 0;

	// The other pages: the routing page shown, the unit's global channel on
	// it and on the unit picture, and a transformer value of `slot` from
	// port `port` on the transformer page.
	virtual bool routingShown() const = 0;
	virtual void showGlobalChannel(int v) = 0;
	virtual void transformerSetting(TransformerRules::TransformerCode code, int slot, int port, int v) = 0;

	// Requests for the tick: the pedal picture and back panel of a pedal
	// type placed, the plug-in mode notice shown (non-zero) or removed (0),
	// the window's overlays closed for a new memory page, the whole window
	// redrawn; and the wait for the current jack's type ended.
	virtual void requestPedalPlacement(int type) = 0;
	virtual void requestPluginModeNotice(int show) = 0;
	virtual void requestOverlaysClosed() = 0;
	virtual void requestRedraw() = 0;
	virtual void endJackTypeWait() = 0;

	// Appends one value to the value log.
	virtual void logData(int value) = 0;
	// Command 76: the current unit selects `jack`, which the window keeps
	// over the jack of a header the unit sent before taking it.
	virtual void tellSelectedJack(int jack) = 0;

protected:
	~JackPageHost() = default;
};
