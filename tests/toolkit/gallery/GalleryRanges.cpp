// Sliders, range controls, level meters, vector-drawn controls, the tile
// selector with its grid, and the artwork store.

#include "tests/toolkit/gallery/Gallery.h"

#include "artwork/SVGPathView.h"
#include "toolkit/ranges/QVMeters.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/ranges/QVVertRangeControl.h"
#include "toolkit/ranges/QVVertSlider.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/svgcontrols/QVTileSelector.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;
using gallery::add;

namespace {

// Puts sliders, range controls, meters, vector-drawn controls, the tile selector and the artwork
// store into the gallery. Most builders add one control to the frame and then set its value or
// hover state directly, without mouse events. Three static drawings from artwork are shared by the
// buttons and the tiles. They need a drawing context to be built, so settle steps build them after
// the first render and they can appear in the second. The opener helper serves twice, as a widget
// of its own and as the hidden source of the tile grid.
const CColor kUnset(255, 255, 255, 0);

// A small gallery drawing: a ring with a dot, built on first use.
class GalleryArtwork : public QVPathContainer
{
public:
	void buildPaths(CDrawContext* context) override
	{
		// The first drawing is built by the button's settle step and by the tile selector's, and
		// both run again for each picture size. Without this check the ring and dot would be added
		// again each time.
		if (isBuilt())
			return;
		CGraphicsPath* ring = context->createGraphicsPath();
		addSVGEllipse(ring, 50, 50, 50, 40);
		addPath(ring, CColor::fromRGBA(0x3060C0FF));
		CGraphicsPath* dot = context->createGraphicsPath();
		addSVGEllipse(dot, 50, 50, 15, 15);
		// Only the dot is given a name. The ring is added without one.
		addPath(dot, CColor::fromRGBA(0xF0F0F0FF), "DOT");
	}
};

GalleryArtwork& artwork(int i)
{
	// Static, because the controls keep pointers to the pieces after their builder has returned.
	static GalleryArtwork pieces[3];
	// The index wraps, so 3 gives the first piece again. It must not be negative, since the
	// remainder would be negative too.
	return pieces[i % 3];
}

CView* basicMeter(CFrame* f, const CRect& r, float s, int style)
{
	// Style 3 gets nearly the full height of the cell, the other styles a flat bar of about a
	// third of it.
	auto* m = add(f, new QVBasicMeter(QVDrawTools::getSmallerRect(r, 0.9, style == 3 ? 0.9 : 0.3, 3), s));
	m->setStyle(style);
	// The value and the meter level differ, so the two can be told apart in the picture.
	m->setValue(0.5f);
	m->setMeter(0.8f);
	return m;
}

QVOpenTileSelector* opener(CFrame* f, const CRect& r, float s)
{
	// Added to the frame straight away, so callers must not add it a second time.
	auto* o = add(f, new QVOpenTileSelector(r, nullptr, 1, nullptr, s, nullptr, nullptr));
	o->addTile("Expression", "a rocker pedal", &artwork(0), 0, kWhiteCColor, 1, 0, 0);
	o->addTile("Sustain", "", &artwork(1), 1, kWhiteCColor, 1, 0, 0);
	o->addTile("Footswitch", "", &artwork(2), 2, kWhiteCColor, 1, 0, 1);
	o->setColumns(2);
	// Comes after the tiles have been added, as it refers to one of them, here Sustain.
	o->selectChoice(1);
	return o;
}

const gallery::Family ranges(
    "Ranges",
    {
        {"QVVertSlider",
         [](CFrame* f, const CRect& r, float s) {
	         auto* v = add(f, new QVVertSlider(QVDrawTools::getSmallerRect(r, 0.2, 0.9, 3), nullptr, 1, 4,
	                                           false, 0.7f, nullptr, nullptr, s, nullptr));
	         v->setBackColor(kUnset);
	         v->setDrawGrid(true);
	         return v;
         }},
        {"QVRangeControl",
         [](CFrame* f, const CRect& r, float s) {
	         auto* v = add(f, new QVRangeControl(QVDrawTools::getSmallerRect(r, 0.9, 0.3, 3), nullptr, 1, s,
	                                             CColor(0, 255, 0, 255), nullptr, nullptr));
	         v->setPos(0.4f);
	         // Shows the hovered look of the upper end without moving a pointer there.
	         v->setOverMax(true);
	         return v;
         }},
        {"QVVerticleRangeWithMeter",
         [](CFrame* f, const CRect& r, float s) {
	         auto* v =
	             add(f, new QVVerticleRangeWithMeter(QVDrawTools::getSmallerRect(r, 0.2, 0.9, 3), nullptr, 1,
	                                                 s, kWhiteCColor, nullptr, nullptr, nullptr, nullptr));
	         // The view is made of a meter and a range, and each is set through its own member.
	         v->meter->setValue(0.6f);
	         v->range->setOverMin(true);
	         return v;
         }},
        {"QVBasicMeter style 0", [](CFrame* f, const CRect& r, float s) { return basicMeter(f, r, s, 0); }},
        {"QVBasicMeter style 1", [](CFrame* f, const CRect& r, float s) { return basicMeter(f, r, s, 1); }},
        {"QVBasicMeter style 3", [](CFrame* f, const CRect& r, float s) { return basicMeter(f, r, s, 3); }},
        {"QVNewMeter",
         [](CFrame* f, const CRect& r, float s) {
	         auto* m = add(f, new QVNewMeter(QVDrawTools::getSmallerRect(r, 0.2, 0.9, 3)));
	         m->setValue(0.7f);
	         return m;
         }},
        {"QVSVG_Button",
         [](CFrame* f, const CRect& r, float s) {
	         auto* b = add(f, new QVSVG_Button(r, nullptr, 1, &artwork(0), kUnset, s, nullptr, nullptr,
	                                           nullptr, nullptr, 1.1f));
	         b->setFillColor(CColor(60, 60, 60, 255));
	         b->setOnColor(CColor(0, 200, 255, 255));
	         // Switched on, so that the on colour set above is the one to show.
	         b->setValue(1);
	         return b;
         },
         [](CView* v, FakeRunLoop&) {
	         // The store would build the artwork on its next pass.
	         auto context = COffscreenContext::create(CPoint(4, 4));
	         artwork(0).buildPaths(context);
         }},
        {"QVSVG_OptionCheckBox",
         [](CFrame* f, const CRect& r, float s) {
	         // Has no settle step of its own. Its drawing, artwork(1), is built by the tile
	         // selector's step below, which the test also runs before the second render.
	         auto* b = add(f, new QVSVG_OptionCheckBox(r, nullptr, 1, "Option", &artwork(1), s, nullptr,
	                                                   nullptr, nullptr, nullptr, 1.0f));
	         b->setValue(1);
	         return b;
         }},
        {"QVOpenTileSelector", [](CFrame* f, const CRect& r, float s) { return opener(f, r, s); },
         [](CView*, FakeRunLoop&) {
	         auto context = COffscreenContext::create(CPoint(4, 4));
	         // Covers the three drawings that opener hands to its tiles, so the two numbers must
	         // be kept in step.
	         for (int i = 0; i < 3; ++i)
		         artwork(i).buildPaths(context);
         }},
        {"QVTileSelector",
         [](CFrame* f, const CRect& r, float s) {
	         // This opener only supplies the grid with its tiles, its choice and the popup
	         // background. It is shrunk to 1 x 1 and hidden so that it leaves no mark in the cell,
	         // but it must stay in the frame because the grid refers to it.
	         QVOpenTileSelector* o = opener(f, CRect(r.left, r.top, r.left + 1, r.top + 1), s);
	         o->setVisible(false);
	         auto* grid = new QVTileSelector(r, s, nullptr, nullptr);
	         grid->setOpener(o);
	         grid->setBackgroundColor(o->popupBackground);
	         return add(f, grid);
         }},
        {"SVGPathView",
         [](CFrame* f, const CRect& r, float s) {
	         // The store draws nothing itself. The last flag of this entry makes the test expect
	         // an untouched cell.
	         return add(f, new SVGPathView(CRect(r.left, r.top, r.left + 1, r.top + 1), s));
         },
         nullptr, true},
    });

} // namespace
