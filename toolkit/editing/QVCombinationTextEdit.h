#pragma once
// Compound numeric editors: a container that puts a numeric field together
// with a panel, a caption button and two step arrows so that the whole box
// edits one value. The container listens to its children: the arrows step
// the field, the caption may dim the editor, and every change of the field
// goes on to the owner listener, which sees the field itself (its tag and
// sub-index) as the changed control. Children are rebuilt after every
// toolkit size change, so child pointers hold only between two rebuilds.
#include "toolkit/editing/QVNumericEditorBox.h"

#include <cstdint>

class QVBasicNumbericTextEdit;
class QVControlArrow;
class QVRoundPanel;
class QVTextButton;

class QVCombinationTextEdit : public QVNumericEditorBox
{
public:
	QVCombinationTextEdit(const CRect& rect, float scaler, VSTGUI::IControlListener* owner);

	QVBasicNumbericTextEdit* field = nullptr;
	QVRoundPanel* panel = nullptr;
	QVTextButton* title = nullptr;
	QVControlArrow* downArrow = nullptr;
	QVControlArrow* upArrow = nullptr;
	float cornerRadius = 1.0f;
	CColor panelColor{255, 255, 255, 255};
	float titleFontSize = 12.f;
	bool titleClickable = false;
	int noTitleDimming = 0;
	bool boxClick = false;
	bool arrowsShown = true;
	uint8_t subIndex = 0;
	// The field's plus-one flag, text length (-1 = no limit) and note-name
	// display, kept across rebuilds of the children.
	bool plusOne = false;
	int32_t maxChars = -1;
	bool noteMode = false;

	// The sub-index of the editor and of every part it has now or builds.
	void setSharedSubIndex(uint8_t index);

	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseEntered(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseExited(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void setDimmed(bool flag) override;
	void valueChanged(VSTGUI::CControl* control) override;
	void setCanSee(bool flag) override;
	void zeroPointers() override;

protected:
	bool boxActsAsCaption() const { return boxClick && !arrowsShown; }
	// A centred field over rect for the editor's value, its text bright
	// under the pointer; it takes no focus.
	QVBasicNumbericTextEdit* newField(const CRect& rect, QVTipMan* tips);
	// The panel lit while the pointer is over a box that acts as the caption.
	VSTGUI::CMouseEventResult highlightBox(bool on);
	// The field one step down (-1) or up (1), reported through the field's
	// listener when the value changed.
	void stepField(int direction);
	// Writes subIndex into the field, the title and both arrows, and the
	// plus-one flag, text length and note-name display into the field.
	void shareSubIndex();
};

// Caption above, field with its arrows below; the whole box reaches the field.
class QVStackedNumericTextEdit : public QVCombinationTextEdit
{
public:
	using QVCombinationTextEdit::QVCombinationTextEdit;
	void addChildren() override;
};
