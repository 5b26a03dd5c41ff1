/*
 * Shows a text on one line, shortened with ".." if asked, or on several lines in the multi-line
 * label. The single-line label works out its shortened text whenever text, mode or size changes,
 * and draw then picks the short or the full one. The multi-line label caches its lines instead:
 * setters empty the cache, and recalculateLines fills it again when a height, a width or a drawing
 * needs it.
 */
#include "platform/gui/CTextLabel.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/detail/PangoText.h"

#include <glib.h>

#include <cmath>

namespace VSTGUI {

namespace {

const char* kEllipsis = "..";

double widthOf (const CFontDesc& font, const std::string& s) { return detail::textWidth (font, s.c_str ()); }

// Cuts characters at the head or tail until the text with ".." fits.
std::string truncate (const CFontDesc& font, const std::string& text, double maxWidth, bool atHead)
{
	if (widthOf (font, text) <= maxWidth)
		return text;
	// The last offset is taken as the end of the text, so n is the number of characters.
	const auto starts = utf8CharStarts (text);
	const size_t n = starts.size () - 1;
	// Tries n - 1 characters first and goes down to 0, where the bare ".." is returned even if it
	// is too wide. With "abcd" and keep = 2 the head mode gives "..cd" and the tail mode "ab..".
	for (size_t keep = n; keep-- > 0;)
	{
		std::string candidate =
		    atHead ? kEllipsis + text.substr (starts[n - keep]) : text.substr (0, starts[keep]) + kEllipsis;
		if (widthOf (font, candidate) <= maxWidth || keep == 0)
			return candidate;
	}
	// Reached for an empty text when maxWidth is negative, as the loop then has nothing to try.
	return kEllipsis;
}

} // namespace

CTextLabel::CTextLabel (const CRect& size, UTF8StringPtr txt, CBitmap* background, const int32_t style)
    : CParamDisplay (size, background, style)
{
	// During construction this call runs CTextLabel's own setText, even when a subclass overrides
	// it.
	setText (UTF8String (txt));
}

CTextLabel::CTextLabel (const CTextLabel& o)
    : CParamDisplay (o), textTruncateMode (o.textTruncateMode), text (o.text), truncatedText (o.truncatedText)
{}

void CTextLabel::setText (const UTF8String& txt)
{
	if (text == txt)
		return;
	// Invalid UTF-8 is shown as nothing rather than passed on.
	text = g_utf8_validate (txt.data (), -1, nullptr) ? txt : UTF8String ();
	calculateTruncatedText ();
	setDirty (true);
}

void CTextLabel::setTextTruncateMode (TextTruncateMode mode)
{
	if (textTruncateMode == mode)
		return;
	textTruncateMode = mode;
	calculateTruncatedText ();
	setDirty (true);
}

void CTextLabel::setViewSize (const CRect& rect, bool invalid)
{
	// The base goes first, because the truncation below reads the new width.
	CParamDisplay::setViewSize (rect, invalid);
	calculateTruncatedText ();
}

void CTextLabel::calculateTruncatedText ()
{
	if (textTruncateMode == kTruncateNone || !fontID || text.empty ())
	{
		// An empty truncatedText tells draw to use the full text, so it stands both for no
		// truncation and for text that fits.
		truncatedText = UTF8String ();
		return;
	}
	const double width = getWidth () - 2. * textInset.x;
	const std::string t = truncate (*fontID, text.getString (), width, textTruncateMode == kTruncateHead);
	truncatedText = t == text.getString () ? UTF8String () : UTF8String (t);
}

void CTextLabel::draw (CDrawContext* context)
{
	drawBack (context);
	drawPlatformText (context, truncatedText.empty () ? text.data () : truncatedText.data ());
	setDirty (false);
}

// --- CMultiLineTextLabel -------------------------------------------------------

CMultiLineTextLabel::CMultiLineTextLabel (const CRect& size) : CTextLabel (size) {}

void CMultiLineTextLabel::setLineLayout (LineLayout layout)
{
	if (lineLayout == layout)
		return;
	lineLayout = layout;
	// Empty lines mark the layout as stale; recalculateLines returns early while there are some.
	lines.clear ();
	setDirty (true);
}

void CMultiLineTextLabel::setAutoHeight (bool state)
{
	if (autoHeight == state)
		return;
	autoHeight = state;
	if (autoHeight)
		recalculateHeight ();
}

void CMultiLineTextLabel::setVerticalCentered (bool state)
{
	if (verticalCentered == state)
		return;
	verticalCentered = state;
	setDirty (true);
}

void CMultiLineTextLabel::setText (const UTF8String& txt)
{
	if (getText () == txt)
		return;
	// The base stores the text before the lines are dropped, so the new layout reads the new text.
	CTextLabel::setText (txt);
	lines.clear ();
	if (autoHeight)
		recalculateHeight ();
}

void CMultiLineTextLabel::setFont (CFontRef font)
{
	CTextLabel::setFont (font);
	lines.clear ();
	if (autoHeight)
		recalculateHeight ();
}

void CMultiLineTextLabel::setTextInset (const CPoint& p)
{
	CTextLabel::setTextInset (p);
	lines.clear ();
	if (autoHeight)
		recalculateHeight ();
}

void CMultiLineTextLabel::setViewSize (const CRect& rect, bool invalid)
{
	// Compared before the base call replaces the old size. Line breaks depend on the width alone,
	// so a change of height keeps the lines.
	const bool widthChanged = rect.getWidth () != getWidth ();
	CTextLabel::setViewSize (rect, invalid);
	if (widthChanged)
	{
		lines.clear ();
		if (autoHeight)
			recalculateHeight ();
	}
}

// Builds the layout if needed. The result leaves out the text inset and is 0 without a font.
CCoord CMultiLineTextLabel::getMaxLineWidth ()
{
	recalculateLines (nullptr);
	CCoord w = 0.;
	for (const auto& l : lines)
		w = std::max (w, l.r.getWidth ());
	return w;
}

void CMultiLineTextLabel::recalculateLines (CDrawContext*)
{
	if (!lines.empty () || !fontID)
		return;
	const CFontDesc& font = *fontID;
	const auto metrics = detail::fontMetrics (font);
	// Rounded up so that lines start at whole steps: 11.2 + 3.1 gives 15.
	const double lineHeight = std::ceil (metrics.ascent + metrics.descent);
	const double maxWidth = getWidth () - 2. * textInset.x;
	std::vector<std::string> out;
	const std::string& all = getText ().getString ();
	size_t start = 0;
	// The <= matters: "a\n" gives "a" and a final empty line, and an empty text gives one empty
	// line.
	while (start <= all.size ())
	{
		size_t end = all.find ('\n', start);
		if (end == std::string::npos)
			end = all.size ();
		std::string line = all.substr (start, end - start);
		if (lineLayout == LineLayout::truncate)
			out.push_back (truncate (font, line, maxWidth, false));
		else if (lineLayout == LineLayout::wrap && widthOf (font, line) > maxWidth)
		{
			// Break at spaces; a single word wider than the view stays whole.
			std::string current;
			size_t pos = 0;
			while (pos <= line.size ())
			{
				size_t sp = line.find (' ', pos);
				if (sp == std::string::npos)
					sp = line.size ();
				const std::string word = line.substr (pos, sp - pos);
				const std::string candidate = current.empty () ? word : current + " " + word;
				// The first word of a line is taken whatever its width. With room for five equal
				// characters "aa bb cc" becomes "aa bb" and "cc".
				if (!current.empty () && widthOf (font, candidate) > maxWidth)
				{
					out.push_back (current);
					current = word;
				}
				else
					current = candidate;
				pos = sp + 1;
			}
			// Adds the last line, which the loop has collected but not stored.
			out.push_back (current);
		}
		else
			out.push_back (line);
		start = end + 1;
	}
	double y = 0.;
	for (auto& s : out)
	{
		// The rects start at 0, 0 and not at the view's position; drawRect adds the offset.
		lines.push_back ({CRect (0., y, widthOf (font, s), y + lineHeight), s});
		y += lineHeight;
	}
}

void CMultiLineTextLabel::recalculateHeight ()
{
	recalculateLines (nullptr);
	if (lines.empty ())
		return;
	CRect r (size);
	// Three lines of 15 with a vertical inset of 2 give 45 + 4 = 49; the top edge stays.
	r.setHeight (lines.back ().r.bottom + 2. * textInset.y);
	// Calls the base version because the width is unchanged and the lines remain valid.
	if (r != size)
		CTextLabel::setViewSize (r, true);
}

void CMultiLineTextLabel::drawRect (CDrawContext* context, const CRect& updateRect)
{
	drawBack (context);
	if (style & kNoTextStyle)
	{
		setDirty (false);
		return;
	}
	recalculateLines (context);
	CRect textRect (size);
	textRect.inset (textInset.x, textInset.y);
	CRect oldClip;
	context->getClipRect (oldClip);
	CRect clip (textRect);
	// Intersected with the clip already set, so the text cannot paint outside it.
	clip.bound (oldClip);
	context->setClipRect (clip);
	context->setDrawMode (kAntiAliasing);
	context->setFont (fontID);
	context->setFontColor (fontColor);
	double top = textRect.top;
	if (verticalCentered && !lines.empty ())
		top += (textRect.getHeight () - lines.back ().r.bottom) / 2.;
	for (const auto& line : lines)
	{
		CRect r (textRect.left, top + line.r.top, textRect.right, top + line.r.bottom);
		// Lines run downwards, so the first one below the clip ends the loop, while one above it
		// is just skipped.
		if (r.top > clip.bottom)
			break;
		if (r.bottom < clip.top || line.str.empty ())
			continue;
		context->drawString (line.str.c_str (), r, horiTxtAlign, true);
	}
	context->setClipRect (oldClip);
	setDirty (false);
}

} // namespace VSTGUI
