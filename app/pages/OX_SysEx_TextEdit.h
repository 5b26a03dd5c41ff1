#pragma once
// The hex entry field of the SysEx editor: it formats what is typed into
// byte pairs with a blank between them, upper-cases the digits, and
// underlines the pairs at 0x80 or above that the unit would refuse (red)
// or fill with a value (D0 and D1, green).

#include "app/views/OX_SysEx_Ext.h"

#include "toolkit/editing/QVTextEdit.h"

#include <string>

class OX_SysEx_TextEdit : public QVTextEdit, public OX_SysEx_Ext
{
public:
	using QVTextEdit::QVTextEdit;

	// The formatter on `text` (a buffer of at least `capacity` bytes, the
	// text included): a blank at positions 2, 5, 8, ..., none elsewhere,
	// upper-case letters; `keyCaret` is the caret before the key. Sets
	// `changed` and places `caret` when it changes anything.
	static void format(char* text, std::size_t capacity, int keyCaret, bool& changed, int& caret);

	// A pair underlined: its first character and length, and its colour.
	struct Mark
	{
		int start;
		int length;
		bool valueSlot; // D0 or D1: green, else red
	};
	// The marks of a formatted text, at most `max`; answers their number.
	static int marks(const char* text, Mark* out, int max);

	void extraAfterTextChanged(VSTGUI::CTextEdit* edit, char* text, bool& changed, int& caret) override;
	void drawExtra(CDrawContext* context) override;
	// The marks also show while the text is typed.
	void drawOverEntry(CDrawContext* context, const CRect& entryRect,
	                   const VSTGUI::UTF8String& text) override;

private:
	// The marks of `text` standing in `box` as the field places its text.
	void drawMarks(CDrawContext* context, const std::string& text, const CRect& box);
};
