#pragma once
// Compound numeric editors whose caption button is a check box: while the
// box is off the value is not in force and a short word ("off") stands
// where the number would; while it is on the field and its arrows are live.
// The option form adds a small multi-value switch between box and number.
// Owners set the shown check state with setChecked; a click on another
// child while the box is off switches the box on and reports it first.
#include "toolkit/editing/QVCombinationTextEdit.h"

class QVMultiValueSwitch;
class QVTextLabel;

// What both forms share; each form builds its own children.
class QVCheckBoxEditorBase : public QVCombinationTextEdit
{
public:
	QVCheckBoxEditorBase(const CRect& rect, float scaler, VSTGUI::IControlListener* owner);

	bool dimWhenUnchecked = true;
	bool editorDimmed = false;
	char altCaption[128] = "off";
	QVTextLabel* altLabel = nullptr;

	// Shows a check state given by the owner; reports nothing.
	void setChecked(bool on);
	// Bounded copy of the word shown while the box is off; also given to an
	// existing label.
	void setAltCaption(const char* text);
	void setDimmed(bool flag) override;
	void valueChanged(VSTGUI::CControl* control) override;
	void zeroPointers() override;

protected:
	// The option switch of the option form; none in the plain form.
	virtual QVMultiValueSwitch* option() const { return nullptr; }
	// The children in their order: the panel, the check box, then (after
	// the option switch of the option form) the field, the "off" label and
	// the arrows over fieldRect, with the field and the arrows disabled.
	void buildPanelAndCheckBox(const CRect& checkRect);
	void buildField(const CRect& fieldRect);
};

class QVCheckBoxNumericTextEdit : public QVCheckBoxEditorBase
{
public:
	using QVCheckBoxEditorBase::QVCheckBoxEditorBase;
	void addChildren() override;
};

class QVCheckBoxNumericTextEditWithOption : public QVCheckBoxEditorBase
{
public:
	using QVCheckBoxEditorBase::QVCheckBoxEditorBase;

	QVMultiValueSwitch* optionSwitch = nullptr;

	void addChildren() override;
	void valueChanged(VSTGUI::CControl* control) override;
	void zeroPointers() override;

protected:
	QVMultiValueSwitch* option() const override { return optionSwitch; }
};
