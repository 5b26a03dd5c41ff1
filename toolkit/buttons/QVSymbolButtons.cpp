/*
 * Turns the base button's state into two white symbols, bars stroked inside a square and an arrow
 * head filled across the view. Both build their path anew on each draw and draw no symbol if the
 * context supplies none. Hover and value decide the bars' backing; hover and active decide the
 * arrow's opacity.
 */
#include "toolkit/buttons/QVSymbolButtons.h"

#include "toolkit/controls/ControlPaint.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using controlpaint::addLine;
using controlpaint::iconSquare;
using controlpaint::strokePath;

namespace {

const CColor kWhite(255, 255, 255, 255);

} // namespace

// --- QVSettingsButton ---

QVSettingsButton::QVSettingsButton(const CRect& size, IControlListener* listener, long tag, float scale,
                                   QVTipMan* tipMan)
    : QVButton(size, listener, tag, nullptr, "Settings", scale, tipMan, "Settings", "Settings")
{}

QVSettingsButton::~QVSettingsButton() = default;

void QVSettingsButton::drawImage(CDrawContext* context)
{
	const CRect view = getViewSize();
	// The backing also stays while the toggle is on, and it is painted first so that the bars lie
	// on top.
	if (mouseOver || value > 0.5f)
		makeFlushButton(context, view, 0, 0, alpha(kWhite, 0.1), false);
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	const CRect bars = iconSquare(view, 0.5, 1.5);
	for (double y : {0.0, 0.5, 1.0})
		addLine(path.get(), bars, 0, y, 1, y);
	strokePath(context, path.get(), kWhite, scaler);
}

// --- QV_Triangle_Button ---

QV_Triangle_Button::QV_Triangle_Button(const CRect& size, IControlListener* listener, long tag, float scale,
                                       QVTipMan* tipMan)
    : QVButton(size, listener, tag, nullptr, "Update Firmware", scale, tipMan, "---", "---")
{
	pushButton = true;
}

QV_Triangle_Button::~QV_Triangle_Button() = default;

// Both flags count as 0 or 1, so the sum peaks at 0.95 and the arrow stays slightly translucent.
double QV_Triangle_Button::opacity() const { return 0.5 + 0.25 * active + 0.2 * mouseOver; }

void QV_Triangle_Button::drawImage(CDrawContext* context)
{
	// Other directions leave here, so the else branch below can take 1 for granted.
	if (direction != 0 && direction != 1)
		return;
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	const CRect v = getViewSize();
	const double middle = v.top + v.getHeight() / 2;
	if (direction == 0)
		controlpaint::addPolyline(
		    path.get(), {CPoint(v.left, middle), CPoint(v.right, v.bottom), CPoint(v.right, v.top)});
	else
		controlpaint::addPolyline(path.get(),
		                          {CPoint(v.left, v.bottom), CPoint(v.right, middle), CPoint(v.left, v.top)});
	// Joins the third corner to the first, completing the triangle.
	path->closeSubpath();
	context->setFillColor(alpha(kWhite, opacity()));
	context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled);
}
