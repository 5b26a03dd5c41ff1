/*
 * Draws the word mark from vector figures and tells a click from a window drag. Drawing gathers
 * the figures into two paths, one per colour, and fits both into the view with one shared
 * transform. A press stays undecided until the pointer leaves the pressed point; from then on
 * moves go to the window mover, and the release either ends the drag or reports a click to the
 * listener.
 */
#include "app/views/OX_Logo.h"

#include "artwork/generated/WordMarkFigures.h"
#include "core/state/HostWindowHooks.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <iterator>

using namespace VSTGUI;

namespace {

// One mover serves all logos, since it belongs to the file and not to an object.
OX_Logo::WindowMover windowMover = moveWindow;

// The accent figures come first in the mark's list.
constexpr std::size_t kAccentFigures = 4;
// The outline around every figure, in the mark's own units, so that it
// grows with the mark.
constexpr double kOutline = 0.379;

void addFigures(CGraphicsPath* path, std::size_t first, std::size_t last)
{
	for (std::size_t i = first; i < last; ++i)
		SVGSupport::addToPath(path, art::kWordMarkFigures[i].data);
}

void fillAndFrame(CDrawContext* context, CGraphicsPath* path, const CColor& colour,
                  CGraphicsTransform& transform)
{
	context->setFillColor(colour);
	context->setFrameColor(colour);
	context->drawGraphicsPath(path, CDrawContext::kPathFilled, &transform);
	context->drawGraphicsPath(path, CDrawContext::kPathStroked, &transform);
}

} // namespace

void OX_Logo::setWindowMover(WindowMover mover) { windowMover = mover ? mover : moveWindow; }

OX_Logo::OX_Logo(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	useCache = true;
}

CMouseEventResult OX_Logo::onMouseDown(CPoint& where, const CButtonState&)
{
	dragging = false;
	pressed = true;
	pressPoint = where;
	return kMouseEventHandled;
}

CMouseEventResult OX_Logo::onMouseMoved(CPoint& where, const CButtonState&)
{
	if (dragging)
		windowMover(0);
	else if (pressed && where != pressPoint)
	{
		// The first real move sends two phases: 1 opens the drag and 0 follows the pointer at
		// once, so this first step is not lost.
		dragging = true;
		windowMover(1);
		windowMover(0);
	}
	return kMouseEventHandled;
}

CMouseEventResult OX_Logo::onMouseUp(CPoint&, const CButtonState&)
{
	if (!dragging)
	{
		if (listener)
			listener->valueChanged(this);
	}
	else
	{
		dragging = false;
		windowMover(2);
	}
	pressed = false;
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void OX_Logo::drawView(CDrawContext* context, CRect rect)
{
	constexpr std::size_t kFigures = std::size(art::kWordMarkFigures);
	const auto accent = owned(context->createGraphicsPath());
	const auto rest = owned(context->createGraphicsPath());
	if (!rest)
		return;
	if (accent)
		addFigures(accent, 0, kAccentFigures);
	addFigures(rest, kAccentFigures, kFigures);

	CRect bounds = rest->getBoundingBox();
	// The box must span both groups: one transform then places them, and they keep their positions
	// to each other.
	if (accent)
		bounds = combineRects(accent->getBoundingBox(), bounds);
	CGraphicsTransform transform;
	centerPathTransform(&transform, bounds, rect, 0, 0);

	context->setLineWidth(kOutline);
	if (accent)
		fillAndFrame(context, accent, getRGBA(art::kWordMarkFigures[0].rgba), transform);
	// The first figure of a group gives its colour to the whole group.
	fillAndFrame(context, rest, getRGBA(art::kWordMarkFigures[kAccentFigures].rgba), transform);
}
