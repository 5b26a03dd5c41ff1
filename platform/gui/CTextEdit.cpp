/*
 * Lets the user edit a label through an overlay entry that lives in the frame while the field has
 * the focus. takeFocus opens the entry, keys the field leaves alone go to its handleKey, and
 * changes by the user pass through edit to textChangedByUser and the listeners. looseFocus reads
 * the typed text, closes the entry and only then stores and reports it. Callbacks on this path may
 * close the entry or release the field, so the code holds a reference with remember and forget
 * around them, and forget has to come last.
 */
#include "platform/gui/CTextEdit.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CVSTGUITimer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace VSTGUI {

namespace {

// Byte offset of character `index` in UTF-8 text (the end when beyond it).
size_t byteOffset (const std::string& text, int32_t index)
{
	size_t i = 0;
	for (int32_t n = 0; n < index && i < text.size (); ++n)
	{
		// Steps over the lead byte and then its continuation bytes (10xxxxxx), so the result stays
		// on a character boundary. In "aé" index 2 gives byte 3.
		++i;
		while (i < text.size () && (static_cast<unsigned char> (text[i]) & 0xC0) == 0x80)
			++i;
	}
	return i;
}

// Counts the bytes that start a character: "é" is C3 A9 and counts once.
int32_t characterCount (const std::string& text)
{
	int32_t n = 0;
	for (unsigned char c : text)
		if ((c & 0xC0) != 0x80)
			++n;
	return n;
}

// Returns an empty string for surrogates and for values above 0x10FFFF, which handleKey treats as
// a key it did not use. Example: 0xE9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9. Negative
// values would land in the first branch, so the caller must filter them.
std::string encodeUtf8 (int32_t c)
{
	std::string s;
	if (c < 0x80)
		s += static_cast<char> (c);
	else if (c < 0x800)
	{
		s += static_cast<char> (0xC0 | (c >> 6));
		s += static_cast<char> (0x80 | (c & 0x3F));
	}
	else if (c < 0x10000)
	{
		if (c >= 0xD800 && c <= 0xDFFF)
			return {};
		s += static_cast<char> (0xE0 | (c >> 12));
		s += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		s += static_cast<char> (0x80 | (c & 0x3F));
	}
	else if (c < 0x110000)
	{
		s += static_cast<char> (0xF0 | (c >> 18));
		s += static_cast<char> (0x80 | ((c >> 12) & 0x3F));
		s += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
		s += static_cast<char> (0x80 | (c & 0x3F));
	}
	return s;
}

// The clipboard of the entries (within the program).
std::string& clipboard ()
{
	static std::string text;
	return text;
}

constexpr uint32_t kCaretBlinkMs = 500;

} // namespace

//------------------------------------------------------------------------
// The generic text entry: an overlay view in the frame at the field's
// platformGetSize(), drawn with the field's font, colours, inset and
// alignment. All text is selected when it opens, so the first key
// replaces it.
class CTextEdit::GenericTextEdit : public CView, public IPlatformTextEdit
{
public:
	// Works on a copy of the field's text, so typing leaves the field's own text alone until
	// looseFocus commits it.
	GenericTextEdit (CTextEdit* field)
	    : CView (field->platformGetSize ()), field (field), text (field->getText ().getString ())
	{
		selectAll ();
		// The callback captures this, so the timer must be stopped before the entry goes away;
		// detach does that.
		caretTimer = new CVSTGUITimer (
		    [this] (CVSTGUITimer*) {
			    caretVisible = !caretVisible;
			    invalid ();
		    },
		    kCaretBlinkMs, true);
	}

	// Usually a second detach after the one in closePlatformTextEdit; it finds caretTimer null and
	// skips the release.
	~GenericTextEdit () override { detach (); }

	// The field lets go; the entry neither draws for it nor calls it again.
	void detach ()
	{
		field = nullptr;
		if (caretTimer)
		{
			caretTimer->stop ();
			caretTimer->forget ();
			caretTimer = nullptr;
		}
	}

	// IPlatformTextEdit
	UTF8String getText () override { return UTF8String (text); }
	bool setText (const UTF8String& newText) override
	{
		text = newText.getString ();
		// Collapses the selection and keeps the caret inside the new text: caret 5 with "abc"
		// becomes 3.
		caret = anchor = std::min (caret, characterCount (text));
		invalid ();
		return true;
	}
	bool updateSize () override
	{
		if (field)
			setViewSize (field->platformGetSize ());
		return true;
	}
	int32_t getCursorPosition () override { return caret; }
	void setCursorPosition (int32_t position) override
	{
		caret = anchor = std::clamp (position, 0, characterCount (text));
		showCaret ();
	}

	// Sets the indexes without a repaint, so callers on an open entry follow it with showCaret.
	void selectAll ()
	{
		anchor = 0;
		caret = characterCount (text);
	}
	bool hasSelection () const { return anchor != caret; }

	// Returns 1 for a key that was used and -1 otherwise. Control shortcuts come first, then
	// deletion and movement, then printable characters.
	int32_t handleKey (const VstKeyCode& key)
	{
		if (!field)
			return -1;
		const bool shift = key.modifier & MODIFIER_SHIFT;
		const bool control = key.modifier & MODIFIER_CONTROL;
		const int32_t length = characterCount (text);
		// Needs virt to be 0, so Control with an arrow key goes on to the switch below and moves
		// the caret like a plain arrow.
		if (control && key.virt == 0)
		{
			switch (key.character)
			{
			case 'a':
				selectAll ();
				showCaret ();
				return 1;
			case 'c':
				clipboard () = selectedText ();
				return 1;
			case 'x':
				// Leaves before the clipboard is overwritten when nothing is selected.
				if (!hasSelection ())
					return 1;
				clipboard () = selectedText ();
				// edit may end with this entry destroyed, so no member may be touched after it;
				// the same holds for its other calls here.
				edit ("");
				return 1;
			case 'v':
				edit (clipboard ());
				return 1;
			default:
				return -1;
			}
		}
		switch (key.virt)
		{
		case VKEY_BACK:
			// Selects the character before the caret so that edit can remove it: caret 3 sets
			// anchor 2, and character 2 goes. At the start of the text nothing changes and no
			// listener is called, but the key still counts as used.
			if (!hasSelection () && caret > 0)
				anchor = caret - 1;
			if (hasSelection ())
				edit ("");
			return 1;
		case VKEY_DELETE:
			if (!hasSelection () && caret < length)
				anchor = caret + 1;
			if (hasSelection ())
				edit ("");
			return 1;
		case VKEY_LEFT:
			// With a selection and no Shift the arrow collapses to the near edge: caret 5 and
			// anchor 2 give 2. Otherwise it moves by one, and moveCaret clamps the result.
			moveCaret (hasSelection () && !shift ? std::min (caret, anchor) : caret - 1, shift);
			return 1;
		case VKEY_RIGHT:
			moveCaret (hasSelection () && !shift ? std::max (caret, anchor) : caret + 1, shift);
			return 1;
		case VKEY_HOME:
		case VKEY_UP:
			moveCaret (0, shift);
			return 1;
		case VKEY_END:
		case VKEY_DOWN:
			moveCaret (length, shift);
			return 1;
		case 0:
		// Space has a virtual code of its own but is typed through its character like other text.
		case VKEY_SPACE:
			break;
		default:
			return -1;
		}
		if (key.character < 0x20 || (key.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)))
			return -1;
		auto typed = encodeUtf8 (key.character);
		if (typed.empty ())
			return -1;
		edit (typed);
		return 1;
	}

	void draw (CDrawContext* context) override
	{
		if (!field)
			return;
		const CRect r = getViewSize ();
		context->setDrawMode (kAntiAliasing | kNonIntegralMode);
		// A fully transparent back colour is replaced by white.
		context->setFillColor (field->getBackColor ().alpha ? field->getBackColor () : kWhiteCColor);
		context->drawRect (r, kDrawFilled);
		if (auto* font = field->getFont ())
			context->setFont (font);
		const CPoint inset = field->getTextInset ();
		// inset changes a rect in place, so it works on a copy; r is still needed for the clip.
		const CRect textRect = CRect (r).inset (inset.x, inset.y);
		const CCoord fullWidth = context->getStringWidth (text.c_str ());
		CCoord x = textRect.left;
		// A text 40 wide in a rect of 0..100 starts at 30. A text wider than the rect starts left
		// of it and is cut by the clip.
		if (field->getHoriAlign () == kCenterText)
			x = textRect.left + (textRect.getWidth () - fullWidth) / 2.;
		else if (field->getHoriAlign () == kRightText)
			x = textRect.right - fullWidth;
		// Character boundaries, for the caret, the selection and the mouse.
		boundaries.clear ();
		const int32_t length = characterCount (text);
		// Runs to length inclusive, so "ab" gives three boundaries and a caret at the end has an
		// entry. Measuring whole prefixes keeps the positions in step with the width of the drawn
		// text.
		for (int32_t i = 0; i <= length; ++i)
			boundaries.push_back (x +
			                      context->getStringWidth (text.substr (0, byteOffset (text, i)).c_str ()));
		context->setClipRect (r);
		if (hasSelection ())
		{
			auto [from, to] = std::minmax (caret, anchor);
			context->setFillColor (CColor (51, 153, 255, 255));
			context->drawRect (CRect (boundaries[from], textRect.top, boundaries[to], textRect.bottom),
			                   kDrawFilled);
		}
		context->setFontColor (field->getFontColor ());
		CRect line (x, textRect.top, x + fullWidth + 1., textRect.bottom);
		// Drawn left aligned because x already contains the alignment; aligning again could move
		// the text away from its boundaries.
		context->drawString (text.c_str (), line, kLeftText);
		field->drawOverEntry (context, r, UTF8String (text));
		if (caretVisible && !hasSelection ())
		{
			// Puts the line in the middle of a unit column: 12.7 becomes 12.5.
			const CCoord cx = std::floor (boundaries[caret]) + 0.5;
			context->setFrameColor (field->getFontColor ());
			context->setLineWidth (1.);
			context->drawLine (CPoint (cx, textRect.top + 2.), CPoint (cx, textRect.bottom - 2.));
		}
		context->resetClipRect ();
		setDirty (false);
	}

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		if (!field || !buttons.isLeftButton ())
			return kMouseEventHandled;
		if (buttons.isDoubleClick ())
		{
			selectAll ();
			showCaret ();
			return kMouseEventHandled;
		}
		// With Shift the anchor stays, so the press extends the selection.
		moveCaret (characterAt (where.x), buttons & kShift);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override
	{
		if (field && buttons.isLeftButton ())
			moveCaret (characterAt (where.x), true);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override
	{
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseEntered (CPoint& where, const CButtonState& buttons) override
	{
		if (auto* frame = getFrame ())
			frame->setCursor (kCursorIBeam);
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseExited (CPoint& where, const CButtonState& buttons) override
	{
		if (auto* frame = getFrame ())
			frame->setCursor (kCursorDefault);
		return kMouseEventHandled;
	}

private:
	std::string selectedText () const
	{
		auto [from, to] = std::minmax (caret, anchor);
		size_t a = byteOffset (text, from);
		return text.substr (a, byteOffset (text, to) - a);
	}

	// Finds the boundary nearest to x, the earlier one on a tie: with 0, 8 and 16, x = 11 gives 1.
	// Before the first draw there are no boundaries and the end of the text is used. They date
	// from the last draw, so moveCaret clamps the index against the current text.
	int32_t characterAt (CCoord x) const
	{
		if (boundaries.empty ())
			return characterCount (text);
		int32_t best = 0;
		for (size_t i = 0; i < boundaries.size (); ++i)
			if (std::abs (boundaries[i] - x) < std::abs (boundaries[best] - x))
				best = static_cast<int32_t> (i);
		return best;
	}

	void moveCaret (int32_t position, bool extend)
	{
		caret = std::clamp (position, 0, characterCount (text));
		if (!extend)
			anchor = caret;
		showCaret ();
	}

	void showCaret ()
	{
		caretVisible = true;
		if (caretTimer)
			caretTimer->start ();
		invalid ();
	}

	// Replaces the selection by `insert` and tells the field. The field's
	// listeners may close (and so destroy) this entry from their callback.
	bool edit (const std::string& insert)
	{
		// std::minmax returns references, so from and to are caret and anchor themselves. Finish
		// reading them before either is assigned.
		auto [from, to] = std::minmax (caret, anchor);
		size_t a = byteOffset (text, from);
		text.replace (a, byteOffset (text, to) - a, insert);
		caret = anchor = from + characterCount (insert);
		showCaret ();
		// Keeps the entry alive while the listeners run, even if one of them closes it.
		remember ();
		if (field)
			field->textChangedByUser ();
		// detach has cleared field if the entry was closed. Read it before forget, which may
		// delete this object.
		const bool alive = field != nullptr;
		forget ();
		return alive;
	}

	// Null after detach; code that uses it has to check first.
	CTextEdit* field;
	std::string text;
	int32_t caret{0};
	// The fixed end of the selection, while caret is the moving end; equal values mean no
	// selection. Both are character indexes from 0 to the character count, not byte offsets.
	int32_t anchor{0};
	bool caretVisible{true};
	CVSTGUITimer* caretTimer{nullptr};
	// The x positions between characters in the coordinates of the view rect, rebuilt by draw.
	std::vector<CCoord> boundaries;
};

//------------------------------------------------------------------------
CTextEdit::CTextEdit (const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr txt,
                      CBitmap* background, const int32_t style)
    : CTextLabel (size, txt, background, style)
{
	setListener (listener);
	setTag (tag);
	setWantsFocus (true);
}

CTextEdit::~CTextEdit () { closePlatformTextEdit (); }

IPlatformTextEdit* CTextEdit::getPlatformTextEdit () const { return platformControl; }

void CTextEdit::setText (const UTF8String& txt)
{
	CTextLabel::setText (txt);
	// Runs even when the label already had this text, so an entry where the user typed something
	// else is reset too. The entry's setText does not call back, so there is no loop.
	if (platformControl)
		platformControl->setText (txt);
}

void CTextEdit::setValue (float val)
{
	CTextLabel::setValue (val);
	char string[256] = {};
	// Uses getValue() and not val, so the text matches what the base class stored. If the function
	// is unset or returns false, the number is printed: 0.5 with precision 2 gives "0.50".
	if (!valueToString || !valueToString (getValue (), string, this))
		std::snprintf (string, sizeof string, "%.*f", static_cast<int> (valuePrecision), getValue ());
	setText (string);
}

void CTextEdit::setPlaceholderString (const UTF8String& str)
{
	placeholderString = str;
	invalid ();
}

// Null and repeated listeners are ignored. The pointers are not owned, so a listener must
// unregister before it is destroyed.
void CTextEdit::registerTextEditListener (ITextEditListener* listener)
{
	if (listener && std::find (textEditListeners.begin (), textEditListeners.end (), listener) ==
	                    textEditListeners.end ())
		textEditListeners.push_back (listener);
}

void CTextEdit::unregisterTextEditListener (ITextEditListener* listener)
{
	textEditListeners.erase (std::remove (textEditListeners.begin (), textEditListeners.end (), listener),
	                         textEditListeners.end ());
}

CRect CTextEdit::platformGetSize () const
{
	CRect r = getViewSize ();
	return translateToGlobal (r);
}

void CTextEdit::createPlatformTextEdit ()
{
	// Does nothing if an entry is open or the field is not in a frame, which has to hold the entry
	// view.
	if (platformControl || !getFrame ())
		return;
	bWasReturnPressed = false;
	platformControl = new GenericTextEdit (this);
	getFrame ()->addView (platformControl);
	for (auto* l : std::vector<ITextEditListener*> (textEditListeners))
		l->onTextEditPlatformControlTookFocus (this);
	invalid ();
}

void CTextEdit::closePlatformTextEdit ()
{
	auto* entry = platformControl;
	if (!entry)
		return;
	// Cleared first, so a nested call during the removal finds no entry and returns.
	platformControl = nullptr;
	// This extra reference keeps the entry valid through removeView until the final forget.
	entry->remember ();
	entry->detach ();
	if (auto* parent = entry->getParentView ())
		if (auto* container = parent->asViewContainer ())
			container->removeView (entry, true);
	entry->forget ();
}

void CTextEdit::textChangedByUser ()
{
	remember ();
	// Walks a copy, so a listener may register or unregister during its callback.
	for (auto* l : std::vector<ITextEditListener*> (textEditListeners))
	{
		l->onTextEditPlatformControlTextChanged (this);
		// A listener may have closed the entry; the remaining ones are then not told of a change
		// in it.
		if (!platformControl)
			break;
	}
	forget ();
}

void CTextEdit::takeFocus ()
{
	if (inTakeFocus)
		return;
	// Guards against a nested call if setFocusView leads back to takeFocus.
	inTakeFocus = true;
	createPlatformTextEdit ();
	if (auto* frame = getFrame (); frame && frame->getFocusView () != this)
		frame->setFocusView (this);
	inTakeFocus = false;
	invalid ();
}

void CTextEdit::looseFocus ()
{
	if (!platformControl)
		return;
	remember ();
	// Must be read before the entry is closed. Closing comes before setText so that the listeners
	// of the commit find the field without an open entry.
	UTF8String typed = platformControl->getText ();
	closePlatformTextEdit ();
	// Unchanged text raises no valueChanged, which is what makes Escape a cancel; the lost-focus
	// callbacks below still run.
	if (typed != getText ())
	{
		beginEdit ();
		setText (typed);
		valueChanged ();
		endEdit ();
	}
	for (auto* l : std::vector<ITextEditListener*> (textEditListeners))
		l->onTextEditPlatformControlLostFocus (this);
	for (CView* receiver = getParentView (); receiver; receiver = receiver->getParentView ())
		if (receiver->notify (this, kMsgLooseFocus) == kMessageNotified)
			break;
	invalid ();
	forget ();
}

CMouseEventResult CTextEdit::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	takeFocus ();
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

// Clears the frame's focus when the field holds it (that commits through
// looseFocus), or ends the entry directly.
static void endEntry (CTextEdit* field)
{
	auto* frame = field->getFrame ();
	if (frame && frame->getFocusView () == field)
		frame->setFocusView (nullptr);
	else
		field->looseFocus ();
}

int32_t CTextEdit::onKeyDown (VstKeyCode& keyCode)
{
	// A key with a modifier is left alone here, so Shift with Return does not commit.
	if (!platformControl || keyCode.modifier != 0)
		return -1;
	if (keyCode.virt == VKEY_RETURN)
	{
		// Set before the entry ends, so callbacks during the commit can already read it.
		bWasReturnPressed = true;
		endEntry (this);
		return 1;
	}
	if (keyCode.virt == VKEY_ESCAPE)
	{
		bWasReturnPressed = false;
		// Puts the field's text back into the entry, so looseFocus finds no difference to commit.
		platformControl->setText (getText ());
		endEntry (this);
		return 1;
	}
	return -1;
}

int32_t CTextEdit::onKeyDownAfterView (VstKeyCode& keyCode)
{
	return platformControl ? platformControl->handleKey (keyCode) : -1;
}

// A press inside the open entry keeps the focus, so clicking to place the caret does not commit.
bool CTextEdit::dropsFocusOnPress (const CPoint& framePoint) const
{
	return !(platformControl && platformControl->getViewSize ().pointInside (framePoint));
}

void CTextEdit::draw (CDrawContext* context)
{
	if (platformControl)
	{
		// The entry draws the text.
		drawBack (context);
		setDirty (false);
		return;
	}
	if (getText ().empty () && !placeholderString.empty ())
	{
		drawBack (context);
		context->saveGlobalState ();
		// The placeholder is drawn at half opacity; the saved state is restored afterwards so the
		// alpha does not reach later drawing.
		context->setGlobalAlpha (0.5f);
		drawPlatformText (context, placeholderString);
		context->restoreGlobalState ();
		setDirty (false);
		return;
	}
	CTextLabel::draw (context);
}

void CTextEdit::setViewSize (const CRect& rect, bool invalid)
{
	// The base must store the new rect first, since updateSize reads it back through
	// platformGetSize.
	CTextLabel::setViewSize (rect, invalid);
	if (platformControl)
		platformControl->updateSize ();
}

bool CTextEdit::removed (CView* parent)
{
	// Closes without looseFocus, so text typed but not yet committed is dropped and no change is
	// reported.
	closePlatformTextEdit ();
	return CTextLabel::removed (parent);
}

} // namespace VSTGUI
