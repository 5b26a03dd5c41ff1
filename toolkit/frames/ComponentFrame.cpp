/*
 * Draws the two housings and works out where their contents lie. ComponentFrame::drawImage() gets
 * the gradient stops for its height and pads, fills the bezel, then builds the panel on top in
 * layers, with the glass last. The panel and display rects derive from the view size, the pads and
 * the current scaler on every call, so nothing needs refreshing after a resize. BasicFrame stops
 * after the bezel.
 */
#include "toolkit/frames/ComponentFrame.h"

#include "toolkit/controls/ControlPaint.h"
#include "toolkit/frames/FramePaint.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

// --- ComponentFrame ---

ComponentFrame::ComponentFrame(const CRect& size, bool glass, float scale, int topPad, int leftPad,
                               int rightPad, int bottomPad, int cornerRadius)
    : QVView(size, scale), QVViewExt(this), topPad(topPad), leftPad(leftPad), rightPad(rightPad),
      bottomPad(bottomPad), cornerRadius(cornerRadius), glass(glass)
{}

// QVViewExt is built for the new view rather than copied, so that it is tied to the copy and not
// to the source; calibrate is carried over by hand.
ComponentFrame::ComponentFrame(const ComponentFrame& other)
    : QVView(other), QVViewExt(this), topPad(other.topPad), leftPad(other.leftPad), rightPad(other.rightPad),
      bottomPad(other.bottomPad), cornerRadius(other.cornerRadius), glass(other.glass)
{
	calibrate = other.calibrate;
}

ComponentFrame::~ComponentFrame() = default;

double ComponentFrame::getInsidePanelWidth() const
{
	// A view 300 wide with pads of 10 and 20 at scaler 1.5 leaves 300 - 15 - 30 = 255. Pads larger
	// than the view give a negative result, which drawImage() tests for.
	return getViewSize().getWidth() - getLeftPad() - getRightPad();
}

double ComponentFrame::getInsidePanelHeight() const
{
	return getViewSize().getHeight() - getTopPad() - getBottomPad();
}

CRect ComponentFrame::getInsidePanelSize() const
{
	const CRect view = getViewSize();
	const double left = view.left + getLeftPad();
	const double top = view.top + getTopPad();
	return CRect(left, top, left + getInsidePanelWidth(), top + getInsidePanelHeight());
}

CRect ComponentFrame::getDisplayPanelSize() const
{
	return getSmallerPx(getInsidePanelSize(), 4 * scaler, 4 * scaler, 3);
}

CRect ComponentFrame::getDisplaySize() const
{
	return getSmallerPx(getInsidePanelSize(), 6 * scaler, 6 * scaler, 3);
}

CRect ComponentFrame::centerOnTop(CRect r) const
{
	const CRect view = getViewSize();
	// The cast drops the fraction to keep whole steps from the view's top: a pad of 30 and a
	// height of 17 give 6. A rect taller than the pad starts above the view.
	const double top = view.top + static_cast<int>((getTopPad() - r.getHeight()) / 2);
	return r.moveTo(view.left, top);
}

CRect ComponentFrame::centerOnBottom(CRect r) const
{
	const CRect view = getViewSize();
	// For a view 200 high, a bottom pad of 20 and a rect 15 high, the offset is 200 - 20 + 2 =
	// 182.
	const double top =
	    view.top + view.getHeight() - getBottomPad() + static_cast<int>((getBottomPad() - r.getHeight()) / 2);
	return r.moveTo(view.left, top);
}

void ComponentFrame::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	const auto stops = framepaint::bezelStops(view.getHeight(), getTopPad(), getBottomPad());
	if (!stops)
		return;
	const double f = scale;
	context->setLineWidth(f);
	// The shape is slightly smaller than the view, but the ramp spans the full view, from whose
	// height the stops were computed.
	framepaint::fillBezel(context, getSmallerPx(view, f, f, 3), 3 * f, view, *stops);

	// Pads as large as the view leave no panel to draw.
	const CRect panel = getInsidePanelSize();
	if (panel.getWidth() <= 0 || panel.getHeight() <= 0)
		return;
	const CColor display = CColor::fromRGBA(0x130800FF);
	controlpaint::fillRoundRect(context, getSmallerPx(panel, 1, 1, 3), cornerRadius,
	                            enabled ? display : cb(display, CColor::fromRGBA(0x000000FF), 0.2));
	// This shading and the next are translucent and tint the fill below them, so they have to come
	// after it.
	controlpaint::strokeInEach(context, owned(createShadingPathTop(context, panel, 2 * f, f)),
	                           {CColor::fromRGBA(0x00000050)});
	controlpaint::strokeInEach(context, owned(createShadingPathBottom(context, panel, 2 * f, f)),
	                           {CColor::fromRGBA(0xFFFFFF20)});
	controlpaint::strokeInEach(
	    context, owned(context->createRoundRectGraphicsPath(getSmallerPx(panel, 5, 5, 3), cornerRadius)),
	    {alpha(CColor::fromRGBA(0x493200FF), enabled ? 1.0 : 0.7)});
	if (glass)
		drawGlass(context, getDisplaySize(), 1, 0.15, 0, false, false);
}

// --- BasicFrame ---

BasicFrame::BasicFrame(const CRect& size, float scale) : QVView(size, scale) {}

BasicFrame::~BasicFrame() = default;

void BasicFrame::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	const double s = scaler;
	// At scaler 1 and a height of 200 the stops are 0.85 x 30 / 200 = 0.1275 and (200 - 40) / 200
	// = 0.8.
	const auto stops = framepaint::bezelStops(view.getHeight(), 30 * s, 20 * s);
	if (!stops)
		return;
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	context->setLineWidth(scale);
	framepaint::fillBezel(context, getSmallerPx(view, s, s, 3), 3 * s, view, *stops);
}
