/*
 * Draws a status text on one line, replacing its middle with dots when it is too wide, so that
 * both ends stay readable. The fit is worked out at every draw.
 */
#include "app/pages/FirmwareStatusLine.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/UTF8String.h"

#include <vector>

using namespace VSTGUI;

namespace {

constexpr const char* kEllipsis = "...";
constexpr double kMargin = 8; // design units on each side

} // namespace

std::string elideMiddle(const std::string& text, double width,
                        const std::function<double(const std::string&)>& widthOf)
{
	if (widthOf(text) <= width)
		return text;
	// Cuts fall only on character starts, so no UTF-8 sequence is split.
	const std::vector<size_t> starts = utf8CharStarts(text);
	const size_t count = starts.size() - 1;
	// Keeping k characters: the first k / 2 and the last k - k / 2. The
	// widest k that fits, by bisection.
	auto kept = [&](size_t k) {
		// Keeping 5 of "firmware" gives "fi...are".
		const size_t head = k / 2;
		return text.substr(0, starts[head]) + kEllipsis + text.substr(starts[count - (k - head)]);
	};
	// Zero kept characters is assumed to fit without being measured, so a very narrow line still
	// yields the dots alone.
	size_t fits = 0;
	size_t tooWide = count;
	while (tooWide - fits > 1)
	{
		const size_t k = (fits + tooWide) / 2;
		(widthOf(kept(k)) <= width ? fits : tooWide) = k;
	}
	return kept(fits);
}

FirmwareStatusLine::FirmwareStatusLine(const CRect& rect, const char* text, float fontSize, float scaler,
                                       CColor fontColour)
    : QVTextLabel(rect, text, fontSize, scaler, false, fontColour)
{
	setTextInset(CPoint(kMargin * scaler, 0));
}

void FirmwareStatusLine::drawView(CDrawContext* context, CRect rect)
{
	// The font has to be set on the context before widths are measured with it.
	setupFont();
	context->setFont(getFont());
	const std::string& full = getText().getString();
	const std::string shown =
	    elideMiddle(full, getWidth() - 2 * textInset.x,
	                [context](const std::string& s) { return context->getStringWidth(s.c_str()); });
	truncatedText = shown == full ? UTF8String() : UTF8String(shown);
	QVTextLabel::drawView(context, rect);
}
