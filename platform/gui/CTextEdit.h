#pragma once
// A text label that the user can edit: taking the focus opens a text entry
// over the field; losing it commits the typed text and reports it.
#include "platform/gui/CTextLabel.h"

#include <vector>

namespace VSTGUI {

class CTextEdit;
class CVSTGUITimer;

// The open text entry of a field. Positions are character indexes.
class IPlatformTextEdit
{
public:
	virtual ~IPlatformTextEdit () = default;
	virtual UTF8String getText () = 0;
	// Programmatic: raises no text-changed callback.
	virtual bool setText (const UTF8String& text) = 0;
	// Takes the field's platformGetSize() again.
	virtual bool updateSize () = 0;
	virtual int32_t getCursorPosition () = 0;
	virtual void setCursorPosition (int32_t position) = 0;
};

class ITextEditListener
{
public:
	virtual ~ITextEditListener () = default;
	virtual void onTextEditPlatformControlTookFocus (CTextEdit* textEdit) {}
	virtual void onTextEditPlatformControlLostFocus (CTextEdit* textEdit) {}
	// After every user edit of the open entry's text (typing, deletion,
	// cut, paste), listeners in registration order.
	virtual void onTextEditPlatformControlTextChanged (CTextEdit* textEdit) {}
};

class CTextEdit : public CTextLabel
{
public:
	CTextEdit (const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr txt = nullptr,
	           CBitmap* background = nullptr, const int32_t style = 0);
	~CTextEdit () override;

	void setText (const UTF8String& txt) override;
	// Shows the value as text ("%.{precision}f" unless a value-to-string
	// function is set).
	void setValue (float val) override;

	void setPlaceholderString (const UTF8String& str);
	const UTF8String& getPlaceholderString () const { return placeholderString; }

	void registerTextEditListener (ITextEditListener* listener);
	void unregisterTextEditListener (ITextEditListener* listener);

	IPlatformTextEdit* getPlatformTextEdit () const;
	// Where the entry opens, in frame coordinates: the field's own rect.
	virtual CRect platformGetSize () const;

	// Opens the entry and makes the field the frame's focus view.
	void takeFocus () override;
	// Commits an open entry: reports a changed text, closes the entry and
	// tells the parents (kMsgLooseFocus) until one answers.
	void looseFocus () override;
	bool wantsFocus () const override { return true; }

	// A left click opens the entry (through the focus).
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	// Return commits and Escape cancels (both clear the focus).
	int32_t onKeyDown (VstKeyCode& keyCode) override;
	// Keys the field did not handle go to the open entry.
	int32_t onKeyDownAfterView (VstKeyCode& keyCode) override;
	bool dropsFocusOnPress (const CPoint& framePoint) const override;

	void draw (CDrawContext* context) override;
	void setViewSize (const CRect& rect, bool invalid = true) override;
	bool removed (CView* parent) override;

	// Set when the last entry ended with Return.
	bool bWasReturnPressed{false};

	// Drawn by the open entry over the text it shows, which stands in
	// entryRect (frame coordinates) as the field places its own; nothing by
	// default.
	virtual void drawOverEntry (CDrawContext* context, const CRect& entryRect, const UTF8String& text) {}

protected:
	// Opens the entry without changing the focus.
	void createPlatformTextEdit ();

private:
	class GenericTextEdit;
	void closePlatformTextEdit ();
	void textChangedByUser ();

	GenericTextEdit* platformControl{nullptr};
	std::vector<ITextEditListener*> textEditListeners;
	UTF8String placeholderString;
	bool inTakeFocus{false};
};

} // namespace VSTGUI
