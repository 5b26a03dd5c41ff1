/*
 * Rewrites typed hex text in place and works out which byte pairs get a coloured line beneath
 * them. After a change, extraAfterTextChanged hands the edit buffer and the earlier caret to
 * format. Drawing takes another path: both draw hooks pass their text to drawMarks, which gets
 * character positions from marks and turns them into pixels by measuring the text before them.
 * marks counts pairs from the end of the text and relies on the spacing that format produces.
 */
#include "app/pages/OX_SysEx_TextEdit.h"

#include "platform/gui/CDrawContext.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace VSTGUI;

void OX_SysEx_TextEdit::format(char* text, std::size_t capacity, int before, bool& changed, int& caret)
{
	std::size_t len = std::strlen(text);
	bool placed = false;
	auto place = [&](int at) {
		// Only the first blank inserted or removed in a pass places the caret; later shifts leave
		// it there.
		if (!placed)
			caret = at;
		placed = true;
	};
	for (std::size_t i = 1; i < len;)
	{
		const int at = static_cast<int>(i);
		if ((i + 1) % 3 == 0)
		{
			if (text[i] != ' ')
			{
				// No room for the blank: the rest stays as it is.
				if (len + 1 >= capacity)
					break;
				std::memmove(text + i + 1, text + i, len - i + 1);
				text[i] = ' ';
				++len;
				changed = true;
				// Typing 4 after F0 gives "F04", which becomes "F0 4": the moved digit is now
				// last, so the caret goes to 4, just behind it.
				if (i + 2 == len || before > at)
					place(at + 2);
				else if (before < at)
					place(at - 1);
				else
					place(at);
			}
			++i;
		}
		else if (text[i] == ' ')
		{
			// The terminator moves along, and i stays put so that the next character of a run of
			// blanks is tested too.
			std::memmove(text + i, text + i + 1, len - i);
			--len;
			changed = true;
			const bool back =
			    i + 1 < len && text[i + 1] != ' ' && i >= 2 && text[i - 2] == ' ' && before == at;
			place(back ? at - 2 : at);
		}
		else
			++i;
	}
	for (std::size_t i = 0; i < len; ++i)
		if (text[i] >= 'a' && text[i] <= 'z')
		{
			text[i] = static_cast<char>(text[i] - 'a' + 'A');
			changed = true;
			// This overrides the caret placed above, except for a letter at the very end of the
			// text.
			if (i + 1 < len)
				caret = static_cast<int>(i + 1);
		}
}

void OX_SysEx_TextEdit::extraAfterTextChanged(CTextEdit*, char* text, bool& changed, int& caret)
{
	format(text, kMaxText + 1, keyCaret, changed, caret);
}

namespace {

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	return (c | 0x20) - 'a' + 10;
}

} // namespace

int OX_SysEx_TextEdit::marks(const char* text, Mark* out, int max)
{
	const int len = static_cast<int>(std::strlen(text));
	const bool incomplete = (len + 1) % 3 != 0;
	const int P = (len + 1) / 3;
	int count = 0;
	for (int j = 0; count < max; ++j)
	{
		int start, length;
		if (incomplete)
		{
			start = j == 0 ? len - 1 : len - 1 - 3 * j;
			length = j == 0 ? 1 : 2;
		}
		else
		{
			start = len - 2 - 3 * j;
			length = 2;
		}
		if (start < 0)
			break;
		if (!isHex(text[start]) || (length == 2 && !isHex(text[start + 1])))
			continue;
		const int value =
		    length == 2 ? hexValue(text[start]) * 16 + hexValue(text[start + 1]) : hexValue(text[start]);
		const bool single = incomplete && j == 0;
		if (value < 0x80 && !single)
			continue;
		// In "F0 D0 90 F7" P is 4: the closing F7 (j = 0) and the opening F0 (j = 3) stay
		// unmarked, 90 is marked red and D0 green.
		bool marked;
		if (j == 0)
			marked = value != 0xF7 || P == 1;
		else if (j < P - 1)
			marked = true;
		else if (j == P - 1)
			marked = value != 0xF0;
		else
			marked = false;
		if (marked)
			out[count++] = {start, length, !single && (value == 0xD0 || value == 0xD1)};
	}
	return count;
}

void OX_SysEx_TextEdit::drawExtra(CDrawContext* context)
{
	drawMarks(context, getText().getString(), getViewSize());
}

void OX_SysEx_TextEdit::drawOverEntry(CDrawContext* context, const CRect& entryRect, const UTF8String& text)
{
	drawMarks(context, text.getString(), entryRect);
}

void OX_SysEx_TextEdit::drawMarks(CDrawContext* context, const std::string& text, const CRect& v)
{
	Mark found[32];
	const int n = marks(text.c_str(), found, 32);
	if (n == 0 || !font)
		return;
	context->setFont(font);
	const double left = v.left + getTextInset().x;
	const double lineWidth = scaler;
	const double y = v.bottom - (v.getHeight() - font->getSize()) / 2;
	context->setLineWidth(lineWidth);
	for (int i = 0; i < n; ++i)
	{
		const Mark& m = found[i];
		// The font must already be set on the context, because the widths are measured with it.
		const double from = left + context->getStringWidth(text.substr(0, m.start).c_str()) + lineWidth;
		const double to =
		    left + context->getStringWidth(text.substr(0, m.start + m.length).c_str()) - lineWidth;
		context->setFrameColor(m.valueSlot ? CColor(0, 255, 0, 255) : CColor(255, 0, 0, 255));
		context->drawLine(CPoint(from, y), CPoint(to, y));
	}
}
