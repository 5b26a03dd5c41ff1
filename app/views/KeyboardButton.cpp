#include "app/views/KeyboardButton.h"

#include "platform/gui/CDrawContext.h"

#include <cstdio>

using namespace VSTGUI;

KeyboardButton::KeyboardButton(const CRect& rect, IControlListener* listener, long tag, const char* caption,
                               const char* second, float scale, CColor offColor, CColor onColor)
    : QVTextButton(rect, listener, tag, caption, scale, CColor(255, 255, 255, 255), offColor, onColor, 8,
                   nullptr, nullptr, nullptr, nullptr, 0)
{
	std::snprintf(secondText, sizeof secondText, "%s", second ? second : "");
}

void KeyboardButton::drawText(CDrawContext* context, double)
{
	const CColor colour = cb(textColor, CColor(127, 127, 127, 255), enabled ? 0.0 : 0.5);
	const CRect r = getViewSize();
	const double W = r.getWidth(), H = r.getHeight();
	// The line centred across on its own width, between top and bottom.
	auto line = [&](const char* s, double top, double bottom) {
		setupFont();
		context->setFont(font);
		const double w = static_cast<float>(context->getStringWidth(s));
		drawLabel(context, CRect(r.left + (W - w) / 2, top, r.left + (W + w) / 2, bottom), s, font, colour, 0,
		          0, false, false);
	};
	if (secondText[0] == 0)
		line(text, r.top, r.bottom);
	else
	{
		line(text, r.top + 0.06 * H, r.top + 0.56 * H);
		line(secondText, r.top + 0.5 * H, r.bottom);
	}
}
