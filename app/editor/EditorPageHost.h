#pragma once
// The jack page's door to the editor window: the window's services and the
// steps the page asks for, on the editor's views and state, and what the
// page's reports change on the unit picture and the routing and transformer
// pages. The editor owns one and builds its jack page with it; the steps the
// editor takes itself as well (the pedal-type picker, the pop-ups removed,
// the OK/Cancel question, the SysEx editor, the value log) stay the
// editor's.

#include "app/editor/jackpage/JackPageHost.h"
#include "platform/gui/CRect.h"

class Editor;
class OndixJack;
struct EditorState;
struct EditorViews;

class EditorPageHost final : public JackPageHost
{
public:
	// `pageArea` is the editor's area of the pages; all of them outlive the host.
	EditorPageHost(Editor& editor, EditorViews& ui, EditorState& state, const VSTGUI::CRect& pageArea)
	    : editor(editor), ui(ui), state(state), pageArea(pageArea)
	{}

	OXCLayout* layout() override;
	SVGPathView* artwork() override;
	const OndixDevice* device() const override;
	QVTipMan* tipMan() override;
	float windowScale() const override;
	VSTGUI::CFrame* windowFrame() override;
	VSTGUI::CRect jackPageArea() const override { return pageArea; }

	bool hasPage() const override;
	void addToPage(VSTGUI::CView* view) override;
	void addToFrame(VSTGUI::CView* view) override;
	VSTGUI::CRect pageFrameRect() const override;
	float pageScale() const override;
	bool mainPageUncovered() const override;
	bool showsCurrentUnit() const override;
	bool jackFollowWaits() override;
	void jackPageEdited() override;

	QVTileSelector* openPopup() override;
	bool showPopup(QVTileSelector* popup) override;
	void closePopup() override;
	void retirePopup() override;
	BoundUnit overlayUnit(const VSTGUI::CView* overlay) override;
	void removePopups() override;
	void showPedalSelector(bool open) override;
	void togglePedalSelector() override;

	QVRangeControl* calibrationRange() override;
	void showCalibrationRange(QVRangeControl* range) override;
	void removeCalibrationRange() override;
	void lockUnitChoice(bool locked) override;
	UnitsTold& unitsTold() override;
	void dimJackPanel(bool dim) override;
	void showPedalPresent(int jack, bool present) override;
	void showSwitchPosition(int jack, int which, float position) override;
	void showPedalKind(int jack, int kind) override;
	void showRawValues(int jack, int first, int second) override;
	void markSelectedJack(int jack) override;
	void redrawUnitPicture() override;

	VSTGUI::CView* keyboardView() override;
	void showKeyboard(VSTGUI::CView* keyboard, const BoundUnit& unit) override;
	void removeKeyboard() override;

	bool ask(VSTGUI::CControl* control, Question question) override;

	void sysExButtonPressed(int k) override;
	void showSettingsPanel(bool out) override;

	bool routingShown() const override;
	void showGlobalChannel(int v) override;
	void transformerSetting(TransformerRules::TransformerCode code, int slot, int port, int v) override;

	void requestPedalPlacement(int type) override;
	void requestPluginModeNotice(int show) override;
	void requestOverlaysClosed() override;
	void requestRedraw() override;
	void endJackTypeWait() override;

	void logData(int value) override;
	void tellSelectedJack(int jack) override;

private:
	// Jack view j of the unit picture, null when absent.
	OndixJack* jackView(int j);

	Editor& editor;
	EditorViews& ui;
	EditorState& state;
	const VSTGUI::CRect& pageArea;
};
