#include "app/pages/OX_DeviceRoutingView.h"

#include "artwork/SVGPathView.h"
#include "core/hid/HID_Platform.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"

using namespace VSTGUI;

namespace {

const CColor kOpaqueBlack(0, 0, 0, 255);

void fill(OX_DeviceAnchors& a, int key, int jacks, int din,
          std::initializer_list<OX_DeviceAnchors::Point> jackPos,
          std::initializer_list<OX_DeviceAnchors::Point> portPos, int w, int h)
{
	a.key = static_cast<int16_t>(key);
	a.jackCount = jacks;
	a.dinCount = din;
	a.extraCount = 0;
	int i = 0;
	for (const auto& p : jackPos)
		a.jackPos[i++] = p;
	i = 0;
	for (const auto& p : portPos)
		a.portPos[i++] = p;
	a.picWidth = w;
	a.picHeight = h;
}

} // namespace

OX_DeviceRoutingView::OX_DeviceRoutingView(const CRect& rect, float scale, SVGPathView* artworkStore)
    : QVView(rect, scale), artworkStore(artworkStore)
{
	setMouseEnabled(false);
	const std::initializer_list<OX_DeviceAnchors::Point> fourJacks{
	    {0.2156, 0.5286}, {0.4187, 0.5286}, {0.6222, 0.5286}, {0.8233, 0.5286}};
	fill(anchors[0], 10, 4, 1, fourJacks, {{1.7835, 0.3719}, {1.235, 0.3719}, {1.5524, 0.5589}}, 138, 36);
	fill(anchors[1], 8, 4, 1, fourJacks, {{1.7835, 0.3719}, {1.2442, 0.3719}, {1.5024, 0.5589}}, 138, 36);
	fill(anchors[2], 2, 3, 1, {{0.2345, 0.5125}, {0.5056, 0.5125}, {0.7752, 0.5125}},
	     {{1.7625, 0.4076}, {1.2686, 0.4076}, {1.519, 0.5712}}, 138, 45);
	fill(anchors[3], 1, 4, 0, {{0.1817, 0.4906}, {0.3945, 0.4906}, {0.6083, 0.4906}, {0.8221, 0.4906}},
	     {{1.7625, 0.4076}, {1.2686, 0.4076}, {1.5019, 0.4226}}, 139, 40);
	fill(anchors[4], 0, 1, 0, {{0.5, 0.4955}}, {{1.7625, 0.4076}, {1.2686, 0.4076}, {1.5783, 0.6205}}, 49,
	     42);
}

int OX_DeviceRoutingView::findAnchors(int key) const
{
	// A model above 12 has no family: no record serves it.
	if (key < 0 || key > kMaxModelType)
		return -1;
	for (int i = 0; i < kAnchorSlots; ++i)
		if (anchors[i].key == key)
			return i;
	return -1;
}

CColor OX_DeviceRoutingView::unitTint(int productId)
{
	switch (productId)
	{
	case 0x0470:
		return CColor(196, 0, 0, 255);
	case 0x0471:
		return CColor(0, 117, 255, 255);
	case 0x0472:
		return CColor(0, 255, 0, 255);
	case 0x0473:
		return CColor(255, 255, 0, 255);
	case 0x0474:
		return CColor(255, 255, 255, 255);
	case 0x0486:
		return CColor(127, 127, 127, 255);
	default:
		return kOpaqueBlack;
	}
}

int OX_DeviceRoutingView::openProductId(int unit)
{
	HID_Platform& hid = HID_Platform::Get();
	auto lock = hid.lockDevices();
	const hid_struct* entry = hid.deviceAt(unit);
	return entry && entry->open ? entry->pid : 0;
}

void OX_DeviceRoutingView::drawImage(CDrawContext* context)
{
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
	const CColor dark1 = cb(tint, kOpaqueBlack, 0.1);
	const CColor dark2 = cb(tint, kOpaqueBlack, 0.2);
	SVGPathView& a = *artworkStore;
	// A drawing the store has not built yet comes with a later pass.
	bool drawn = true;
	const auto draw = [&](QV_SVG_BaseObject& art, const CRect& where, const CColor& colour, int mode) {
		drawn = art.draw(context, where, 10, colour, false, mode) && drawn;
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
	if (!drawn)
		setDirty(true);
}
