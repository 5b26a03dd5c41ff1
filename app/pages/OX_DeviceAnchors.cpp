// The anchor table of the routing view and the port button places the
// transformer page reads from it: pure functions, apart from the view's
// drawing (and so from the HID transport), for the artwork contact sheet.

#include "app/pages/OX_DeviceRoutingView.h"

#include "core/snapshot/SnapshotLayout.h"

using namespace VSTGUI;

namespace {

// The lists are copied without a bound check, so jackPos may hold at most 16 points and portPos at
// most 3, the sizes of the arrays in OX_DeviceAnchors.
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

void OX_DeviceRoutingView::defaultAnchors(OX_DeviceAnchors (&anchors)[kAnchorSlots])
{
	const std::initializer_list<OX_DeviceAnchors::Point> fourJacks{
	    {0.2156, 0.5286}, {0.4187, 0.5286}, {0.6222, 0.5286}, {0.8233, 0.5286}};
	// Key 10 is a model number, the other four keys are families. Slots 5 to 9 are not written
	// here: in a new view they keep key -1 and so count as free.
	fill(anchors[0], 10, 4, 1, fourJacks, {{1.7835, 0.3719}, {1.235, 0.3719}, {1.5524, 0.5589}}, 138, 36);
	fill(anchors[1], 8, 4, 1, fourJacks, {{1.7835, 0.3719}, {1.2442, 0.3719}, {1.5024, 0.5589}}, 138, 36);
	fill(anchors[2], 2, 3, 1, {{0.2345, 0.5125}, {0.5056, 0.5125}, {0.7752, 0.5125}},
	     {{1.7625, 0.4076}, {1.2686, 0.4076}, {1.519, 0.5712}}, 138, 45);
	fill(anchors[3], 1, 4, 0, {{0.1817, 0.4906}, {0.3945, 0.4906}, {0.6083, 0.4906}, {0.8221, 0.4906}},
	     {{1.7625, 0.4076}, {1.2686, 0.4076}, {1.5019, 0.4226}}, 139, 40);
	fill(anchors[4], 0, 1, 0, {{0.5, 0.4955}}, {{1.7625, 0.4076}, {1.2686, 0.4076}, {1.5783, 0.6205}}, 49,
	     42);
}

int OX_DeviceRoutingView::findAnchors(const OX_DeviceAnchors (&anchors)[kAnchorSlots], int key)
{
	// A model above 12 has no family: no record serves it.
	if (key < 0 || key > kMaxModelType)
		return -1;
	for (int i = 0; i < kAnchorSlots; ++i)
		if (anchors[i].key == key)
			return i;
	return -1;
}

OX_DeviceRoutingView::PortPlaces
OX_DeviceRoutingView::portPlaces(const CRect& pic, int family, int model,
                                 const OX_DeviceAnchors (&anchors)[kAnchorSlots], int familySlot,
                                 int modelSlot)
{
	PortPlaces places;
	if (familySlot < 0)
		return places;
	const OX_DeviceAnchors& f = anchors[familySlot];
	// Model 10 takes its port places from its own record, while the jacks and the aspect still
	// come from the family's record.
	const OX_DeviceAnchors& m = model == 10 && modelSlot >= 0 ? anchors[modelSlot] : f;
	CRect l = getSmallerRect(pic, 0.5, 1.0, 0);
	if (family == 0)
		l = getSmallerRect(l, 0.5, 0.5, 8);
	const double aspect = f.picHeight > 0 ? static_cast<double>(f.picWidth) / f.picHeight : 1.0;
	places.picture = getShapedRect(l, aspect, family == 0 ? 10 : 8);
	const CRect& shaped = places.picture;
	const int n = f.jackCount + f.dinCount + f.extraCount;
	// The <= gives one button more than the counts add up to: 4 jacks and a dinCount of 1 make n =
	// 5 and six buttons, which just fills x; family 0 with its one jack gets two. The second bound
	// keeps larger counts inside the array.
	for (int i = 0; i <= n && i < kPortButtons; ++i)
	{
		double dx;
		if (i < f.jackCount)
			dx = shaped.getWidth() * f.jackPos[i].x;
		else
		{
			const bool io = family == 2 || family == 8;
			const int entry = io && i == f.jackCount ? 1 : 2;
			// Port x counts in picture widths, and 1 is the left edge of the same shape moved
			// right by the width of l: x = 1.235 lands at shaped.left + the width of l + 0.235
			// picture widths.
			dx = (l.getWidth() - shaped.getWidth()) + shaped.getWidth() * m.portPos[entry].x;
		}
		places.x[places.count++] = shaped.left + dx;
	}
	return places;
}
