#pragma once
// The toolkit's text field: a VSTGUI text edit that scales with the window,
// keeps its font size in design points and filters what the user types
// while the entry is open (a maximum length and a set of allowed
// characters). A changed entry runs afterFinishedEditing() for subclasses
// before the field reports; a value that arrives while the entry is open
// waits and drops the entry at the next draw, without a report.
#include "platform/gui/CTextEdit.h"
#include "toolkit/views/QVExt.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVVerticalDrag.h"

#include <cstdint>
#include <string>
#include <vector>

class QVTextEdit : public VSTGUI::CTextEdit, public QVExt, public QVFontExt, public VSTGUI::ITextEditListener
{
public:
	using IControlListener = VSTGUI::IControlListener;
	using QVExt::owner;
	using VSTGUI::CTextEdit::setViewSize;

	QVTextEdit(const CRect& rect, IControlListener* listener, long tag, float scaler, float fontSize);
	~QVTextEdit() override;

	int32_t maxChars = -1;
	bool valuePending = false;
	float pendingValue = 0.f;
	std::vector<char> allowedChars;
	bool endAtMax = true;
	// The caret as it stood before the key being handled (-1: none open).
	int32_t keyCaret = -1;
	// Set by a listener that has already acted on the entry (its own button
	// took the report): the next loss of focus closes the entry without a
	// report. Cleared by that loss.
	bool skipNextFocusLoss = false;

	// The longest work text of the filter and of a commit.
	static constexpr size_t kMaxText = 255;

	void onTextEditPlatformControlTookFocus(VSTGUI::CTextEdit* edit) override;
	void onTextEditPlatformControlLostFocus(VSTGUI::CTextEdit*) override {}
	// The typing filter.
	void onTextEditPlatformControlTextChanged(VSTGUI::CTextEdit* edit) override;
	// Filter hook: may change `text` in place (within kMaxText characters),
	// set `changed` and choose a cursor (-1: the end).
	virtual void extraAfterTextChanged(VSTGUI::CTextEdit* edit, char* text, bool& changed, int& cursor) {}
	void drawImage(CDrawContext* context) override;
	virtual void drawExtra(CDrawContext* context) {}
	void setupFont() override;
	void afterResize() override;
	virtual void afterFinishedEditing() {}

	// A vertical drag's step to a new value: the drag's first step (stepped
	// still false) closes the keyboard entry; every step sets the value,
	// continues the drag from it and reports.
	void takeDragStep(QVVerticalDrag& drag, bool& stepped, float value);
	// The release of such a drag: after a step no view keeps the focus.
	void endDragSteps(bool& stepped);

	// For a subclass's newCopy: the typing filter and the text alignment.
	void copyEntryRulesTo(QVTextEdit& copy) const;

	void setMaxChars(int count, bool endAtMax);
	void addAllowedChars(const char* chars);
	bool isAllowed(char c) const;
	// Drops an open entry without any report.
	void abandon();
	bool entryOpen() const { return getPlatformTextEdit() != nullptr; }

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject*, VSTGUI::IdStringPtr) override
	{
		return VSTGUI::kMessageNotified;
	}
	void draw(CDrawContext* context) override;
	bool checkUpdate(const CRect&) const override { return true; }
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	int32_t onKeyDown(VSTGUI::VstKeyCode& key) override;
	// Also the open entry's text, which then counts as the field's own.
	void setText(const VSTGUI::UTF8String& text) override;
	bool onWheel(const CPoint&, const VSTGUI::CMouseWheelAxis&, const float&,
	             const VSTGUI::CButtonState&) override
	{
		return false;
	}
	void looseFocus() override;
	bool attached(VSTGUI::CView* parent) override;
	void frameSizeChanged() override { followFrame(); }
	CBaseObject* newCopy() const override { return new QVTextEdit(*this); }

private:
	// The entry's text as the filter last left it: what the field itself
	// placed there is kept, only what the user adds is filtered.
	std::string acceptedText;
	// Closes the open entry without a report; the typed text, cut to kMaxText.
	std::string closeQuietly();
};
