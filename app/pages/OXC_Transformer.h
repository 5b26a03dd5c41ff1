#pragma once
// Page 2, the MIDI transformer of the current unit: three rules edited one
// slot at a time over the unit picture, with one "Send To Transformer"
// button per jack and MIDI port. Every edit restarts a 100 ms timer; when it
// fires the three rules go out as one report 0x91 to the unit they came
// from. The rules and the shown slot survive every rebuild of the children.

#include "app/pages/OX_DeviceRoutingView.h"
#include "app/pages/TransformerRules.h"
#include "app/views/OX_Device_Measurements.h"
#include "core/link/ReportCodes.h"

#include "platform/gui/CVSTGUITimer.h"
#include "toolkit/views/QVContainer.h"

class MovableTextLabel;
class QVCheckBoxEditorBase;
class QVCheckBoxNumericTextEdit;
class QVCheckBoxNumericTextEditWithOption;
class QVMovablePanel;
class OverlayOwner;
class QVOpenTileSelector;
class QVSVG_Button;
class QVTextButton;
class QVTileSelector;
class SVGPathView;

class OXC_Transformer : public QVContainer, public VSTGUI::IControlListener, public OX_Device_Measurements
{
public:
	static constexpr int kPorts = OX_DeviceRoutingView::kPortButtons;
	static constexpr int kSendDelayMs = 100;

	// Its pop-up grids open over it through `overlays`, the window's owner of
	// what is over it.
	OXC_Transformer(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan,
	                OverlayOwner& overlays);
	// An edit still waiting for its timer goes out now.
	~OXC_Transformer() override;

	TransformerRules rules;
	Transformation (&transformations)[TransformerRules::kSlots] = rules.transformations;
	int32_t& currentSlot = rules.currentSlot;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> sendTimer;
	OverlayOwner& overlays;
	// The open grid, which `overlays` holds; null when none is open.
	QVTileSelector* openSelector = nullptr;
	SVGPathView* artwork = nullptr;

	MovableTextLabel* titleLabel = nullptr;
	OX_DeviceRoutingView* routingView = nullptr;
	QVSVG_Button* portButtons[kPorts] = {};
	QVTextButton* slotTabs[TransformerRules::kSlots] = {};
	QVSVG_Button* powerButton = nullptr;
	QVTextButton* transformButton = nullptr;
	QVTextButton* duplicateButton = nullptr;
	QVTextButton* deleteButton = nullptr;
	MovableTextLabel* messagesCaption = nullptr;
	QVOpenTileSelector* sourceTypeSelector = nullptr;
	QVCheckBoxNumericTextEdit* sourceChannelEdit = nullptr;
	QVCheckBoxNumericTextEdit* sourceValueEdit = nullptr;
	MovableTextLabel* operationCaption = nullptr;
	QVOpenTileSelector* targetTypeSelector = nullptr;
	QVCheckBoxNumericTextEdit* targetChannelEdit = nullptr;
	QVCheckBoxNumericTextEditWithOption* value1Edit = nullptr;
	QVCheckBoxNumericTextEditWithOption* value2Edit = nullptr;
	QVMovablePanel* panels[6] = {};

	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

	void handleSelector(VSTGUI::CControl* control, Transformation& record);
	void loadTransformation();
	void setPower(bool on);
	void setEnableTransform(bool enable);
	void setVelocityMode(uint8_t flags);
	// The current unit changed while the page exists: ask it for its rules
	// and routing; no report 0x91 goes to it before its rules arrive.
	void unitChanged();
	// Report 0x92 of the current unit: its three rules, shown.
	void rulesArrived(const ReportCode::ServedReport& report);
	// Report 0x90 of the current unit: byte 4 says which ports' MIDI goes
	// to the transformer, shown on their port buttons.
	void sendSwitchesArrived(uint8_t bits);
	// Report 0x81: a value of `slot` that the unit took in from port `port`
	// written into the slot's rule (any but the power switches the slot on),
	// its tab and the port's button flashed; the shown slot shows it in its
	// value field, lit. A slot outside 0 to 2 changes nothing.
	void takeUnitSetting(TransformerRules::TransformerCode code, int slot, int port, int v);

private:
	void addPortButtons();
	void addEditors(const CRect& area);
	void addPowerAndOperations(const CRect& square);
	MovableTextLabel* addBand(int index, const CRect& band, const CRect& panel, const char* text);
	void addSourceEditors(const CRect& panel);
	void addTargetEditors(const CRect& panel);
	void addRuleEditor(QVCheckBoxEditorBase* made, int32_t tag, const char* title, float minimum,
	                   float maximum, const char* off);
	void restartSendTimer();
	void sendRules();
	// The rules' unit asked for its rules and routing.
	void requestRules() const;
	// The rules become the current unit's, once an edit pending for their
	// unit went to it; false when they are that unit's already.
	bool followCurrentUnit();
	void showPowerAndOperation();
	void setTabCaptions();
};
