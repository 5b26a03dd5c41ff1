// The scaled view roots, panels, labels, drag handles, containers and the
// tooltip bubble.

#include "tests/toolkit/gallery/Gallery.h"

#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMouseEventRouter.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVSlideInContainer.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"

using namespace VSTGUI;

namespace {

// Puts panels, labels, movable views, containers and the tooltip into the gallery. Simple widgets
// are created and adjusted inside their builder, while the small classes here supply what the
// toolkit bases leave open: the children of a container, a view that draws labels, and a tooltip
// that asks for its own bubble. The slide-in container and the tooltip change over time, so their
// settle steps advance the fake run loop by hand before the final render.
const CColor kPanelBack(120, 130, 140);

// Returns the view with its concrete type, so that a builder can go on to set members that CView
// does not have.
template <class T>
T* add(CFrame* frame, T* view)
{
	frame->addView(view);
	return view;
}

// A container whose children are placed by fractions of its size.
class SampleContainer : public QVContainer
{
public:
	SampleContainer(const CRect& r, float scale) : QVContainer(r, scale, nullptr, nullptr)
	{
		setBackgroundColor(CColor(90, 100, 110));
	}
	void addChildren() override
	{
		// Children are placed in the container's own coordinates, which start at 0. With a
		// container of 184 x 80 the panel runs from 9.2, 8 to 82.8, 72.
		const double w = getWidth(), h = getHeight();
		addView(new QVRoundPanel(CRect(w * 0.05, h * 0.1, w * 0.45, h * 0.9), kBlackCColor,
		                         CColor(200, 80, 80), 1, 4, getScaler()));
		addView(new QVTextLabel(CRect(w * 0.5, h * 0.3, w * 0.95, h * 0.7), "child label", 11, getScaler(),
		                        false, kWhiteCColor));
	}
};

class SampleSlideIn : public QVSlideInContainer
{
public:
	SampleSlideIn(const CRect& r, float scale) : QVSlideInContainer(r, scale, nullptr, nullptr) {}
	void addChildren() override
	{
		// Panel and label both fill the container. The panel is added first so that the text lies
		// on top of it.
		addView(new QVRoundPanel(CRect(0, 0, getWidth(), getHeight()), kBlackCColor, CColor(60, 70, 90), 1, 6,
		                         getScaler()));
		addView(new QVTextLabel(CRect(0, 0, getWidth(), getHeight()), "slid in", 12, getScaler(), false,
		                        kWhiteCColor));
	}
};

// Outline labels with the three halos.
class HaloLabels : public QVView, public QVLabel
{
public:
	// The class is both the view and the label helper, so it names itself as the owner that the
	// helper works for.
	explicit HaloLabels(const CRect& r) : QVView(r, 1.f) { labelOwner = this; }
	void drawView(CDrawContext* context, CRect rect) override
	{
		// Worked out from the base size of 13 on each draw, so repeated draws do not add up. A
		// scaler of 2 gives 26.
		font->setSize(13 * scaler);
		const double h = rect.getHeight() / 3;
		const char* texts[] = {"dark halo", "light halo", "white outline"};
		const CColor colours[] = {kWhiteCColor, kBlackCColor, kBlackCColor};
		// Each label gets a third of the height. The halo style is i + 1, so the styles run from 1
		// to 3, and the order of both arrays must match them.
		for (int i = 0; i < 3; ++i)
			drawLabel(context, CRect(rect.left, rect.top + i * h, rect.right, rect.top + (i + 1) * h),
			          texts[i], font, colours[i], 1, i + 1, false, false);
	}

private:
	// makeOwned takes over the reference that comes with the new font, so the font is released
	// along with the view.
	SharedPointer<CFontDesc> font = makeOwned<CFontDesc>("Arial", 13, kBoldFace);
};

// The tooltip view asked for a bubble over the middle of its cell; the
// anchor is in frame coordinates, so it is asked again after a resize.
class GalleryTips : public QVTipMan
{
public:
	GalleryTips(const CRect& cell, float scale) : QVTipMan(cell, scale), cell(cell) {}
	void ask()
	{
		// The cell is kept in unscaled coordinates, so its centre is multiplied by the present
		// scale: 100, 62 becomes 200, 124 at scale 2.
		const CPoint c = cell.getCenter();
		display("Tooltip title", "and its second line", CPoint(c.x * scale, c.y * scale), false, CRect(), 11,
		        this);
	}
	void afterResize() override
	{
		// The base class goes first, so the new request is made after its own resize work and is
		// not undone by it.
		QVTipMan::afterResize();
		ask();
	}
	// A copy of the original cell is needed because the tooltip view itself moves to the bubble
	// and no longer tells where the cell is.
	const CRect cell;
};

// Takes and returns the base label type, so both movable labels can pass through it on their way
// to the frame.
QVTextLabel* noticeLabel(QVTextLabel* label)
{
	// Black at alpha 178 is about 70 percent opaque, so what lies behind still shows a little.
	label->setBackColor(CColor(0, 0, 0, 178));
	return label;
}

// Only stores the builders during static initialisation. They run when the test places the
// widgets, so they must not count on anything local to this point.
const gallery::Family views(
    "Views",
    {
        {"QVPanel",
         [](CFrame* f, const CRect& r, float s) { return add(f, new QVPanel(r, CColor(40, 120, 200), s)); }},
        {"QVRoundPanel",
         [](CFrame* f, const CRect& r, float s) {
	         return add(f, new QVRoundPanel(r, kBlackCColor, kPanelBack, 2, 6, s));
         }},
        {"QVRoundPanel glass, dim",
         [](CFrame* f, const CRect& r, float s) {
	         auto* p = add(f, new QVRoundPanel(r, kBlackCColor, kPanelBack, 2, 6, s));
	         p->setGlass();
	         p->setDim(true);
	         return p;
         }},
        {"QVRoundPanel style 1",
         [](CFrame* f, const CRect& r, float s) {
	         auto* p = add(f, new QVRoundPanel(r, kBlackCColor, CColor(200, 60, 60), 1, 8, s));
	         p->setStyle(1);
	         return p;
         }},
        {"QVRoundPanel style 3",
         [](CFrame* f, const CRect& r, float s) {
	         auto* p = add(f, new QVRoundPanel(r, kBlackCColor, CColor(60, 160, 60), 1, 8, s));
	         p->setStyle(3);
	         return p;
         }},
        {"QVRoundPanel highlight",
         [](CFrame* f, const CRect& r, float s) {
	         auto* p = add(f, new QVRoundPanel(r, kBlackCColor, CColor(240, 240, 240), 1, 4, s));
	         p->highlight = true;
	         return p;
         }},
        {"QVInsidePanel",
         [](CFrame* f, const CRect& r, float s) {
	         // Cuts a third off the top and the bottom, which leaves a bar across the middle of
	         // the cell.
	         CRect bar(r.left, r.top + r.getHeight() / 3, r.right, r.bottom - r.getHeight() / 3);
	         return add(f, new QVInsidePanel(bar, s, CColor(30, 30, 30), 6, 0));
         }},
        {"QVTextLabel",
         [](CFrame* f, const CRect& r, float s) {
	         auto* l = add(f, new QVTextLabel(r, "Text label", 14, s, true, kWhiteCColor));
	         l->setBackColor(CColor(40, 40, 60));
	         return l;
         }},
        {"QVTextLabel flashing",
         [](CFrame* f, const CRect& r, float s) {
	         auto* l = add(f, new QVTextLabel(r, "Snapshot Saved", 14, s, false, kBlackCColor));
	         // Sets the level halfway by hand, so the picture catches the flash without waiting
	         // for it.
	         l->level = 0.5;
	         return l;
         }},
        {"QVTextLabel inactive",
         [](CFrame* f, const CRect& r, float s) {
	         auto* l = add(f, new QVTextLabel(r, "Disabled and dimmed", 14, s, false, kBlackCColor));
	         // Both states are set, so this one picture shows them combined and not each by
	         // itself.
	         l->setEnabled(false);
	         l->setDimmed(true);
	         return l;
         }},
        {"QVTextLabel2",
         [](CFrame* f, const CRect& r, float s) {
	         // Lies behind the label and gives its outline something to stand out from. Only the
	         // label is returned as the widget.
	         add(f, new QVPanel(r, CColor(50, 60, 70), s));
	         return add(f, new QVTextLabel2(r, "Outline label", 14, s));
         }},
        {"QVMultiLineTextLabel",
         [](CFrame* f, const CRect& r, float s) {
	         auto* l = add(f, new QVMultiLineTextLabel(r, s, "Arial", 12));
	         // The line break in the text makes this a two-line label.
	         l->setText("F0 7F 00 01\nF7");
	         l->setTransparency(true);
	         l->setFontColor(kBlackCColor);
	         return l;
         }},
        {"QVLabel halos",
         [](CFrame* f, const CRect& r, float s) {
	         // A middle tone, against which both the dark and the light halos can be seen.
	         add(f, new QVPanel(r, CColor(150, 160, 175), s));
	         return add(f, new HaloLabels(r));
         }},
        {"MovableTextLabel",
         [](CFrame* f, const CRect& r, float s) {
	         return add(f, noticeLabel(new MovableTextLabel(r, "Controlled by plugin mode.", 14, s, true,
	                                                        kWhiteCColor)));
         }},
        {"TrickyMovableTextLabel",
         [](CFrame* f, const CRect& r, float s) {
	         return add(f, noticeLabel(new TrickyMovableTextLabel(r, "      Plug in your MIDI Ondix", 14, s,
	                                                              true, kWhiteCColor)));
         }},
        {"QVMovablePanel",
         [](CFrame* f, const CRect& r, float s) {
	         return add(f, new QVMovablePanel(r, kBlackCColor, CColor(170, 150, 120), 2, 6, s));
         }},
        {"QVTileBar",
         [](CFrame* f, const CRect& r, float s) {
	         // The first colour has alpha 0, so it is fully transparent, and the second is opaque.
	         return add(f, new QVTileBar(r, CColor(255, 255, 255, 0), CColor(80, 90, 100), 0, 10, s));
         }},
        {"QVContainer", [](CFrame* f, const CRect& r, float s) { return add(f, new SampleContainer(r, s)); }},
        {"QVSlideInContainer",
         [](CFrame* f, const CRect& r, float s) { return add(f, new SampleSlideIn(r, s)); },
         [](CView* v, FakeRunLoop& loop) {
	         for (int i = 0; i < 8; ++i)
	         {
		         // Time is moved on before each step, in eight steps of 10, so the slide sees 80
		         // pass in all. One jump followed by one call would not run through the stages in
		         // between.
		         loop.advance(10);
		         static_cast<QVSlideInContainer*>(v)->doReize();
	         }
         }},
        {"QVTipMan",
         [](CFrame* f, const CRect& r, float s) {
	         auto* tips = add(f, new GalleryTips(r, s));
	         // Asked once the view is in the frame. Later requests come from afterResize, so the
	         // settle step does not need to ask again.
	         tips->ask();
	         return tips;
         },
         [](CView* v, FakeRunLoop& loop) {
	         // The editor's three ticks move the view to the bubble, then it fades in.
	         auto* tips = static_cast<GalleryTips*>(v);
	         // No editor is running here, so its ticks are made by hand. They must come before the
	         // clock is advanced, because the fade follows the move.
	         for (int tick = 0; tick < 3; ++tick)
		         tips->update();
	         loop.advance(300);
         }},
        {"QVMouseEventRouter",
         [](CFrame* f, const CRect& r, float s) { return add(f, new QVMouseEventRouter(r, s)); }, nullptr,
         true},
    });

} // namespace
