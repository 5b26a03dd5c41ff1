/*
 * Draws one unit's icon from a single byte that holds both its model and its colour, with an
 * underline for selection or hover. The mouse handlers change only the hover state; a click is
 * passed to the listener and leaves selected for others to set.
 */
#include "app/views/DeviceIcon.h"

#include "artwork/SVGPathView.h"
#include "core/state/ModelTable.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

namespace {

constexpr int kCentred = 3;

// Returns a pointer into the artwork store, which keeps ownership, or null for a family without a
// drawing.
QV_SVG_BaseObject* drawingOf(SVGPathView& store, int layoutClass)
{
	switch (layoutClass)
	{
	case kFamilyOX:
		return &store.mSVG_OX_BACK;
	case kFamilyOXQ:
		return &store.mSVG_OXQ;
	case kFamilyOXIO:
		return &store.mSVG_OXIO;
	case kFamilyOXIOB4:
		return &store.mSVG_OXIOB4_FRONT;
	default:
		return nullptr;
	}
}

} // namespace

DeviceIcon::DeviceIcon(const CRect& rect, IControlListener* listener, long tag, float scale,
                       SVGPathView* artwork)
    : QVControl(rect, listener, tag, scale), artwork(artwork)
{}

CColor DeviceIcon::tintOf(int colour)
{
	static const CColor kTints[] = {
	    CColor(196, 0, 0, 255),     CColor(0, 117, 255, 255),   CColor(0, 255, 0, 255),
	    CColor(255, 255, 0, 255),   CColor(255, 255, 255, 255), CColor(0, 0, 0, 255),
	    CColor(127, 127, 127, 255),
	};
	// The colour nibble can reach 15 but the table ends at 6, so higher values become opaque
	// black.
	return colour >= 0 && colour < 7 ? kTints[colour] : CColor(0, 0, 0, 255);
}

void DeviceIcon::drawDevice(CDrawContext* context)
{
	const CRect r = getViewSize();
	// A byte of 0x23 means model 3 and colour 2, which tintOf turns into green.
	const int model = unitByte & 0x0F;
	const int colour = (unitByte >> 4) & 0x0F;
	QV_SVG_BaseObject* drawing = artwork ? drawingOf(*artwork, familyOfType(model)) : nullptr;
	if (drawing &&
	    !drawing->draw(context, getSmallerRect(r, 0.9, 0.9, kCentred), kCentred, tintOf(colour), false, 1))
		setDirty(true); // not built yet: draw again

	if (!selected && !hover)
		return;
	const CRect u = getSmallerRect(r, 0.6, 0.9, kCentred);
	const CColor red(255, 0, 0, 255);
	// Selection wins over hover, so the current unit keeps its full red under the mouse.
	context->setFrameColor(selected ? red : alpha(red, 0.7));
	context->setLineWidth(getScaler());
	context->drawLine(CPoint(u.left, u.bottom), CPoint(u.right, u.bottom));
}

CMouseEventResult DeviceIcon::onMouseDown(CPoint&, const CButtonState&)
{
	valueChanged();
	return kMouseEventHandled;
}

CMouseEventResult DeviceIcon::onMouseEntered(CPoint&, const CButtonState&)
{
	// Redraws only when the state flips, so repeated enter events cost nothing.
	if (!hover)
	{
		hover = true;
		setCanSee(true);
		invalid();
	}
	return kMouseEventHandled;
}

CMouseEventResult DeviceIcon::onMouseExited(CPoint&, const CButtonState&)
{
	if (hover)
	{
		hover = false;
		invalid();
	}
	return kMouseEventHandled;
}
