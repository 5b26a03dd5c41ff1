/*
 * Draws two simple strips straight from the current view rectangle, keeping no cached state
 * between paints.
 */
#include "toolkit/frames/QVStrips.h"

#include "toolkit/frames/FramePaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

// --- QVHeader ---

QVHeader::QVHeader(const CRect& size) : QVView(size, 1.0f) {}

QVHeader::~QVHeader() = default;

void QVHeader::drawImage(CDrawContext* context)
{
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	const CRect view = getViewSize();
	// The three ramps meet at 0.15 and 0.88. The second and third start with alpha 0, so they fade
	// in from whatever lies beneath them.
	framepaint::fillRamp(context, view, 2, view,
	                     {{0, CColor::fromRGBA(0x343434FF), 0.15, CColor::fromRGBA(0x4C4C4CFF)},
	                      {0.15, CColor::fromRGBA(0x31313100), 0.88, CColor::fromRGBA(0x313131FF)},
	                      {0.88, CColor::fromRGBA(0x24242400), 1, CColor::fromRGBA(0x242424FF)}});
	setDirty(false);
}

// --- QVLine ---

QVLine::QVLine(const CRect& size, CColor colour, float lineWidth, float scale)
    : QVView(size, scale), colour(colour), lineWidth(lineWidth)
{}

QVLine::~QVLine() = default;

void QVLine::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	const double middle = view.top + view.getHeight() / 2;
	context->setFrameColor(colour);
	// Thickness follows the scale but the end gaps do not: lineWidth 2 at scaler 1.5 draws 3
	// pixels thick, ending 2 pixels inside.
	context->setLineWidth(lineWidth * scaler);
	context->drawLine(CPoint(view.left + lineWidth, middle), CPoint(view.right - lineWidth, middle));
}
