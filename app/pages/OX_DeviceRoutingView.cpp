/*
 * Draws the picture of the current unit. Each drawing pass reads the current device and its header
 * afresh, turns the product id into a tint and the model number into a family, and picks the
 * drawings by these. The rect each drawing fills is recorded as a shown part on the way.
 */
#include "app/pages/OX_DeviceRoutingView.h"

#include "artwork/SVGPathView.h"
#include "core/hid/HID_Platform.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"

using namespace VSTGUI;

OX_DeviceRoutingView::OX_DeviceRoutingView(const CRect& rect, float scale, SVGPathView* artworkStore)
    : QVView(rect, scale), artworkStore(artworkStore)
{
	setMouseEnabled(false);
	defaultAnchors(anchors);
}

CColor OX_DeviceRoutingView::unitTint(int productId)
{
	// A unit's tint by its USB product id; black for any other.
	static constexpr struct
	{
		int productId;
		CColor tint;
	} kTints[] = {{0x0470, {196, 0, 0, 255}}, {0x0471, {0, 117, 255, 255}}, {0x0472, kGreenCColor},
	              {0x0473, kYellowCColor},    {0x0474, kWhiteCColor},       {0x0486, kGreyCColor}};
	for (const auto& t : kTints)
		if (t.productId == productId)
			return t.tint;
	return kBlackCColor;
}

int OX_DeviceRoutingView::openProductId(int unit)
{
	HID_Platform& hid = HID_Platform::Get();
	// The entry belongs to the shared device list, so the lock has to be held until its last field
	// is read.
	auto lock = hid.lockDevices();
	const hid_struct* entry = hid.deviceAt(unit);
	return entry && entry->open ? entry->pid : 0;
}

void OX_DeviceRoutingView::drawImage(CDrawContext* context)
{
	// Cleared before the early returns, so that a pass that draws nothing leaves no parts of an
	// earlier picture behind.
	clearParts();
	if (!artworkStore)
		return;
	const CColor tint = unitTint(openProductId(oxuf.curDevice.load()));
	const int modelNumber = curDevMem.load().modelType();
	if (modelNumber > kMaxModelType)
		return;
	const CRect view = getViewSize();
	const CRect l = getSmallerRect(view, 0.5, 1.0, 0);
	CRect r = l;
	r.offset(l.getWidth(), 0);
	const CColor dark1 = cb(tint, kBlackCColor, 0.1);
	const CColor dark2 = cb(tint, kBlackCColor, 0.2);
	SVGPathView& a = *artworkStore;
	// A drawing the store has not built yet comes with a later pass.
	bool drawn = true;
	size_t part = 0;
	const auto draw = [&](QV_SVG_BaseObject& art, const CRect& where, const CColor& colour, int mode) {
		// art.draw stands left of && so that it runs even when an earlier drawing was not ready;
		// the other way round, one late drawing would hold back the next.
		drawn = art.draw(context, where, 10, colour, false, mode) && drawn;
		const CRect bounds = art.getBounds(context);
		// Bounds without a height give no aspect to divide by, so the whole target rect is
		// recorded instead.
		setPicturePart(part++, bounds.getHeight() > 0
		                           ? getShapedRect(where, bounds.getWidth() / bounds.getHeight(), 10)
		                           : where);
	};
	switch (familyOfType(modelNumber))
	{
	case 0:
		draw(a.mSVG_OX_BACK, getSmallerRect(l, 0.5, 0.5, 8), dark2, 1);
		draw(a.mSVG_OX_FRONT, getSmallerRect(r, 0.5, 0.5, 9), tint, 1);
		break;
	case 1:
	{
		CRect up = l;
		up.offset(0, -0.04 * l.getHeight());
		draw(a.mSVG_OXQ, up, dark2, 1);
		draw(a.mSVG_OXQ_FRONT, r, tint, 1);
		break;
	}
	case 2:
		draw(a.mSVG_OXIO, l, dark1, 1);
		draw(a.mSVG_OXIO_BACK, r, tint, 1);
		break;
	case 8:
		if (modelNumber == 10)
			draw(a.mSVG_OXIOB4R2, view, tint, 0);
		else
		{
			draw(a.mSVG_OXIOB4_FRONT, l, tint, 1);
			draw(a.mSVG_OXIOB4_BACK, r, tint, 1);
		}
		break;
	default:
		break;
	}
	// Asks for another pass; without it an unfinished picture would stay until something else
	// redraws the view.
	if (!drawn)
		setDirty(true);
}
