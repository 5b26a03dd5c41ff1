#pragma once
// The firmware page's status line. Besides the short state texts it shows
// a run's messages, among them the fatal-error text the configuration may
// set, which can be wider than the window: a text too wide loses
// characters from its middle, so that both its start and its end stay
// readable, and it keeps a margin to the page's edges.

#include "toolkit/views/QVTextLabel.h"

#include <functional>
#include <string>

// The text with characters cut from its middle (whole UTF-8 characters)
// and "..." in their place, as long as fits the width by widthOf; the text
// itself when it fits.
std::string elideMiddle(const std::string& text, double width,
                        const std::function<double(const std::string&)>& widthOf);

class FirmwareStatusLine : public QVTextLabel
{
public:
	FirmwareStatusLine(const CRect& rect, const char* text, float fontSize, float scaler, CColor fontColour);

	void drawView(CDrawContext* context, CRect rect) override;
};
