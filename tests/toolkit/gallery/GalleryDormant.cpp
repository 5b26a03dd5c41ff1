// The further widgets no page builds: lamps, animated, lamp and icon
// buttons, the check box, frames and panels, LCD glass and the window
// resizer, each at rest and in its active states. Animated states are set
// directly (a blink mid-step, the refresh icon mid-turn) so the picture
// does not depend on the other widgets' timers.

#include "tests/toolkit/gallery/Gallery.h"

#include "artwork/SVGPathView.h"
#include "toolkit/buttons/QVCheckBox.h"
#include "toolkit/buttons/QVCornerIconButtons.h"
#include "toolkit/buttons/QVHoverButton.h"
#include "toolkit/buttons/QVLampButtons.h"
#include "toolkit/buttons/QVNewFlashingTextButton.h"
#include "toolkit/buttons/QVPulsingTextButton.h"
#include "toolkit/buttons/QVSymbolButtons.h"
#include "toolkit/buttons/QV_RefreshButton.h"
#include "toolkit/frames/ComponentFrame.h"
#include "toolkit/frames/QVInsidePanelWithLabel.h"
#include "toolkit/frames/QVLCD.h"
#include "toolkit/frames/QVStrips.h"
#include "toolkit/leds/QVBlink.h"
#include "toolkit/leds/QVClipLED.h"
#include "toolkit/leds/QVSignalLED.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/window/QVDrawTest.h"
#include "toolkit/window/QVKeyboard.h"
#include "toolkit/window/QVResizer.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using gallery::add;
using gallery::column;
using gallery::row;

namespace {

// Fills the gallery with lamps, buttons, frames and window parts, grouped into Family constants
// that pair a title with a builder lambda. A builder gets the frame, the cell rectangle and the
// scale, adds its views straight to the frame and returns one of them to stand for the cell. Views
// added later draw over earlier ones, so a backing panel goes in first; it is a sibling of the
// widgets, not their parent, and they all share the frame's coordinates. States that a timer or
// the mouse would normally produce are written straight into public members once the widget
// exists.
const CColor kDark(40, 44, 52);
const CColor kWhite(255, 255, 255);
const CColor kFace(40, 90, 170);
const CColor kAmber(250, 190, 0);

// Picks column c of the cell, then row rw within that column, both counted from zero, and trims
// the result on all four sides. With the default inset of 2 the rectangle ends up 4 narrower and 4
// lower than its grid slot, which keeps neighbours apart.
CRect cell(const CRect& r, int c, int columns, int rw, int rows, double inset = 2)
{
	// The copy matters because inset changes the rectangle it is called on; r itself stays whole
	// for the next call.
	CRect x = row(column(r, c, columns), rw, rows);
	return x.inset(inset, inset);
}

QVPanel* darkPanel(CFrame* f, const CRect& r, float s) { return add(f, new QVPanel(r, kDark, s)); }

// A filled square bitmap for the hover button.
SharedPointer<CBitmap> swatch(double side)
{
	// Drawing has to sit between beginDraw and endDraw, and the bitmap is fetched only after
	// endDraw, when the drawing is complete. The ellipse spans the whole square, so the picture is
	// a disc that leaves the corners unpainted.
	auto context = COffscreenContext::create(CPoint(side, side));
	context->beginDraw();
	context->setFillColor(CColor(0, 170, 120, 255));
	context->drawEllipse(CRect(0, 0, side, side), kDrawFilled);
	context->endDraw();
	// The context owns the bitmap and goes away on return; shared takes an extra reference so that
	// the bitmap outlives it.
	return shared(context->getBitmap());
}

// The draw test is a plain view that does not follow the window by itself:
// its host container sizes it to its own rect after every resize.
class DrawTestHost : public QVContainer
{
public:
	DrawTestHost(const CRect& r, float scale) : QVContainer(r, scale, nullptr, nullptr) {}
	// Child coordinates are relative to the container, so the pattern starts at 0, 0 and not at
	// the host's position in the frame. The container owns the view; pattern is only a borrowed
	// pointer for later resizing.
	void addChildren() override { addView(pattern = new QVDrawTest(CRect(0, 0, getWidth(), getHeight()))); }
	// Stretches the pattern over the host's new size. The check covers a resize that arrives
	// before addChildren has made the pattern or after zeroPointers has dropped it.
	void afterResize() override
	{
		if (pattern)
			pattern->setViewSize(CRect(0, 0, getWidth(), getHeight()));
	}
	// Forgets the borrowed pointer without deleting anything, after which afterResize does
	// nothing.
	void zeroPointers() override { pattern = nullptr; }

private:
	QVDrawTest* pattern = nullptr;
};

// The lambdas create no views while this constant is initialised; views appear only when a builder
// is called with a frame. A new entry needs a title and a builder that returns a view it has
// added.
const gallery::Family
    lamps("Lamps", {
                       {"QVSignalLED dark, low, lit, red",
                        [](CFrame* f, const CRect& r, float s) {
	                        auto* back = darkPanel(f, r, s);
	                        // One level for each of the four columns. The last two share full
	                        // level, so they differ only in the colour set for index 3.
	                        const float values[] = {0.f, 0.2f, 1.f, 1.f};
	                        for (int i = 0; i < 4; ++i)
	                        {
		                        auto* led = add(f, new QVSignalLED(column(r, i, 4), s, 20));
		                        // Decay is turned off before the level is set, so the lamp does
		                        // not start to fall from it before the picture is taken.
		                        led->setNoDecay(true);
		                        led->setValue(values[i]);
		                        if (i == 3)
			                        led->setLEDColor(CColor(200, 20, 20));
	                        }
	                        return back;
                        }},
                       {"QVClipLED mono, 0.5, stereo, right, fading",
                        [](CFrame* f, const CRect& r, float s) {
	                        auto* back = darkPanel(f, r, s);
	                        // Splits the cell into five stacked bars, with 3 trimmed from every
	                        // side. It captures r by reference, which is fine because it is used
	                        // only inside this builder.
	                        auto bar = [&](int i) { return cell(r, 0, 1, i, 5, 3); };
	                        add(f, new QVClipLED(bar(0)))->setClip(1.f, 0.f);
	                        add(f, new QVClipLED(bar(1)))->setClip(0.5f, 0.f);
	                        auto* stereo = add(f, new QVClipLED(bar(2)));
	                        stereo->setStereo(true);
	                        // The two arguments are the left and right levels: this bar has full
	                        // left and half right, while the next one has only the right side lit.
	                        stereo->setClip(1.f, 0.5f);
	                        auto* right = add(f, new QVClipLED(bar(3)));
	                        right->setStereo(true);
	                        right->setClip(0.f, 1.f);
	                        auto* fading = add(f, new QVClipLED(bar(4)));
	                        fading->setClip(1.f, 0.f);
	                        // The fade is frozen by lowering the alpha by hand after setClip, with
	                        // no timer involved: 110 of 255 is about 43 percent opacity. Both
	                        // colours get the same alpha.
	                        fading->leftColor.alpha = 110;
	                        fading->rightColor.alpha = 110;
	                        return back;
                        }},
                       {"QVBlink at rest, mid-step",
                        [](CFrame* f, const CRect& r, float s) {
	                        auto* back = add(f, new QVPanel(r, CColor(120, 170, 230), s));
	                        for (int i = 0; i < 2; ++i)
	                        {
		                        auto* blink = add(f, new QVBlink(cell(r, i, 2, 0, 1, 6)));
		                        // The level is written directly, so the right-hand one shows its
		                        // step without a running blink.
		                        blink->level = i == 0 ? 0.f : 1.f;
	                        }
	                        return back;
                        }},
                       {"QVLedButtonAndText schemes 0, 2, 1; tiny",
                        [](CFrame* f, const CRect& r, float s) {
	                        auto* back = darkPanel(f, r, s);
	                        // schemes and sizes are read in step, one entry per row, so they must
	                        // stay the same length as the inner loop. Row 3 repeats scheme 0 at
	                        // size 2 instead of 14, to show the tiny lamp.
	                        const int schemes[] = {0, 2, 1, 0};
	                        const int sizes[] = {14, 14, 14, 2};
	                        for (int c = 0; c < 2; ++c)
		                        for (int i = 0; i < 4; ++i)
		                        {
			                        auto* b = add(f, new QVLedButtonAndText(cell(r, c, 2, i, 4, 1), nullptr,
			                                                                1, c ? "On" : "Off", s, kWhite,
			                                                                sizes[i], 10, 4, 0, schemes[i]));
			                        // The column number doubles as the value: column 0 is off with
			                        // the text "Off", column 1 is on with "On".
			                        b->setValue(static_cast<float>(c));
		                        }
	                        return back;
                        }},
                       {"QVPowerButtonAndText off, on, disabled on",
                        [](CFrame* f, const CRect& r, float s) {
	                        auto* back = darkPanel(f, r, s);
	                        for (int i = 0; i < 3; ++i)
	                        {
		                        auto* b =
		                            add(f, new QVPowerButtonAndText(cell(r, 0, 1, i, 3, 1), nullptr, 1,
		                                                            "Power", s, kWhite, 18, 11, 6, 0, 0));
		                        // Only the first button is off; the third is switched on and then
		                        // disabled, so it shows the disabled look of a lit button.
		                        b->setValue(i == 0 ? 0.f : 1.f);
		                        b->setEnabled(i != 2);
	                        }
	                        return back;
                        }},
                   });

const gallery::Family moreButtons(
    "More buttons",
    {
        {"QVNewFlashingTextButton off, on, blink, disabled",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         // Fills a two by two grid from left to right: i = 2 gives column 0, row 1. That
	         // button is on with its blink phase set; i = 3 is on but disabled.
	         for (int i = 0; i < 4; ++i)
	         {
		         auto* b =
		             add(f, new QVNewFlashingTextButton(cell(r, i % 2, 2, i / 2, 2, 4), nullptr, 1, "Flash",
		                                                s, kWhite, kFace, kAmber, 11, nullptr));
		         b->setValue(i == 0 ? 0.f : 1.f);
		         b->blinkPhase = i == 2;
		         b->setEnabled(i != 3);
	         }
	         return back;
         }},
        {"QVPulsingTextButton off, hovered, on; raised",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         // The remainder of i by 3 picks the state and column, the quotient picks the row and
	         // the style passed last. For i = 4 that is column 1, row 1: hovered, off, style 1.
	         for (int i = 0; i < 6; ++i)
	         {
		         auto* b = add(f, new QVPulsingTextButton(cell(r, i % 3, 3, i / 3, 2, 4), nullptr, 1,
		                                                  i % 3 == 2 ? "On" : "Off", s, kWhite,
		                                                  CColor(70, 74, 84), kFace, 11, i / 3));
		         b->setValue(i % 3 == 2 ? 1.f : 0.f);
		         b->mouseOver = i % 3 == 1;
		         // All six get the same pulse level, including those that are off, so any
		         // difference between them comes from value, hover and style.
		         b->pulseLevel = 0.9f;
	         }
	         return back;
         }},
        {"QVHoverButton rest, hovered, disabled, no bitmap",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         // This reference is released when the builder returns; from then on the bitmap lives
	         // through the references held elsewhere.
	         auto picture = swatch(24);
	         for (int i = 0; i < 4; ++i)
	         {
		         auto* b = add(f, new QVHoverButton(cell(r, i, 4, 0, 1, 6), nullptr, 1,
		                                            i == 3 ? nullptr : picture.get(), s));
		         // Every button but the first is hovered, so the disabled one and the one without
		         // a bitmap are shown under the mouse too.
		         b->setMouseOver(i != 0);
		         b->setEnabled(i != 2);
	         }
	         return back;
         }},
        {"QVDotDotDot, QVMinimizeButton, QVMaximizeButton, hovered",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         // hovered serves both as the row number and as the flag, giving a plain row above a
	         // hovered one.
	         for (int hovered = 0; hovered < 2; ++hovered)
	         {
		         QVButton* buttons[] = {
		             add(f, new QVDotDotDot(cell(r, 0, 3, hovered, 2), nullptr, 1, s, nullptr)),
		             add(f, new QVMinimizeButton(cell(r, 1, 3, hovered, 2), nullptr, 1, s, nullptr)),
		             add(f, new QVMaximizeButton(cell(r, 2, 3, hovered, 2), nullptr, 1, s, nullptr)),
		         };
		         // The three types share the base QVButton, so one loop can set the flag on all of
		         // them.
		         for (QVButton* b : buttons)
			         b->mouseOver = hovered != 0;
	         }
	         return back;
         }},
        {"QVSettingsButton off, on; QV_Triangle_Button",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         add(f, new QVSettingsButton(cell(r, 0, 5, 0, 1, 4), nullptr, 1, s, nullptr));
	         add(f, new QVSettingsButton(cell(r, 1, 5, 0, 1, 4), nullptr, 1, s, nullptr))->setValue(1);
	         // The triangles take columns 2 to 4, after the two settings buttons. The first has
	         // direction 0 and is dimmed; the other two have direction 1, and only the last is
	         // hovered.
	         for (int i = 0; i < 3; ++i)
	         {
		         auto* t = add(f, new QV_Triangle_Button(cell(r, 2 + i, 5, 0, 1, 8), nullptr, 1, s, nullptr));
		         t->direction = i == 0 ? 0 : 1;
		         t->mouseOver = i == 2;
		         t->setDimmed(i == 0);
	         }
	         return back;
         }},
        {"QV_RefreshButton at rest, mid-turn",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         // The store's refresh ring, built now so the first picture shows it.
	         auto* store = add(f, new SVGPathView(CRect(r.left, r.top, r.left + 1, r.top + 1), s));
	         // The one-pixel offscreen context is there only to give buildPaths something to build
	         // with; nothing is drawn into it. If it cannot be created, the paths are not built
	         // here.
	         if (auto context = COffscreenContext::create(CPoint(1, 1)))
		         store->mSVG_REFRESH.buildPaths(context);
	         // Both buttons receive the address of a member of store, so store has to live as long
	         // as they do. Adding it to the same frame as a one by one view ties its lifetime to
	         // theirs.
	         for (int i = 0; i < 2; ++i)
	         {
		         auto* b = add(
		             f, new QV_RefreshButton(cell(r, i, 2, 0, 1, 8), nullptr, 1, &store->mSVG_REFRESH, s));
		         b->angle = i == 0 ? 0 : 60;
	         }
	         return back;
         }},
        {"QVCheckBox off, on, disabled on",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = darkPanel(f, r, s);
	         for (int i = 0; i < 3; ++i)
	         {
		         auto* b = add(f, new QVCheckBox(cell(r, i, 3, 0, 1, 8), nullptr, 1, s, CColor(20, 20, 24),
		                                         16, nullptr, "Box", "On", "Off"));
		         // Boxes 1 and 2 are both on; only the disabled state sets them apart.
		         b->setValue(i == 0 ? 0.f : 1.f);
		         b->setEnabled(i != 2);
	         }
	         return back;
         }},
    });

const gallery::Family frames(
    "Frames",
    {
        {"ComponentFrame pads and glass, disabled",
         [](CFrame* f, const CRect& r, float s) {
	         // No backing panel here: the frames are the subject. The left one, built with true,
	         // stands for the cell; the right one is built with false and disabled.
	         auto* frame = add(f, new ComponentFrame(column(r, 0, 2).inset(2, 0), true, s, 16, 8, 8, 12, 3));
	         auto* off = add(f, new ComponentFrame(column(r, 1, 2).inset(2, 0), false, s, 16, 8, 8, 12, 3));
	         off->setEnabled(false);
	         return frame;
         }},
        {"BasicFrame, QVHeader, QVLine",
         [](CFrame* f, const CRect& r, float s) {
	         auto* frame = add(f, new BasicFrame(column(r, 0, 2).inset(2, 0), s));
	         // The right half is divided into three rows: the header takes the first, the line the
	         // second, and the third stays empty.
	         add(f, new QVHeader(cell(r, 1, 2, 0, 3)));
	         add(f, new QVLine(cell(r, 1, 2, 1, 3), CColor(40, 40, 40), 2, s));
	         return frame;
         }},
        {"QVInsidePanelWithLabel",
         [](CFrame* f, const CRect& r, float s) {
	         // The inset trims only top and bottom, so both panels keep the full width of the cell
	         // with a gap between them.
	         auto* a = add(f, new QVInsidePanelWithLabel(row(r, 0, 2).inset(0, 3), s, CColor(70, 80, 96), 4,
	                                                     0, "Inside panel caption", 2, kWhite));
	         add(f, new QVInsidePanelWithLabel(row(r, 1, 2).inset(0, 3), s, CColor(160, 110, 60), 4, 0,
	                                           "A small caption", 5, CColor(20, 20, 20)));
	         return a;
         }},
        {"QVLCD over a display, QVBasicLCD",
         [](CFrame* f, const CRect& r, float s) {
	         // The order is the point of this cell: the panel first, then the text, then the glass
	         // over both, all on the same rectangle. Adding the glass earlier would put the text
	         // on top of it.
	         auto* display = add(f, new QVPanel(column(r, 0, 2).inset(4, 4), CColor(10, 30, 20), s));
	         add(f, new QVTextLabel(column(r, 0, 2).inset(4, 4), "12.5 dB", 16, s, false,
	                                CColor(120, 255, 160)));
	         add(f, new QVLCD(column(r, 0, 2).inset(4, 4), display));
	         // This half has no text, and its glass is given only a rectangle and the scale, not a
	         // display to lie over.
	         add(f, new QVPanel(column(r, 1, 2).inset(4, 4), CColor(30, 20, 10), s));
	         add(f, new QVBasicLCD(column(r, 1, 2).inset(4, 4), s));
	         return display;
         }},
    });

const gallery::Family window(
    "Window",
    {
        {"QVResizer grip, mouse on it",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, CColor(200, 204, 210), s));
	         add(f, new QVResizer(column(r, 0, 2), nullptr, 1, 16, s));
	         auto* hot = add(f, new QVResizer(column(r, 1, 2), nullptr, 1, 16, s));
	         // Places the mouse 4 units inside the bottom right corner without a real mouse event:
	         // a column ending at 200, 100 gives 196, 96. The first resizer keeps its initial
	         // point and shows the grip at rest.
	         hot->lastMousePoint = CPoint(column(r, 1, 2).right - 4, r.bottom - 4);
	         return back;
         }},
        {"QVDrawTest", [](CFrame* f, const CRect& r, float s) { return add(f, new DrawTestHost(r, s)); }},
        {"QVKeyboard (empty)",
         [](CFrame* f, const CRect& r, float s) { return add(f, new QVKeyboard(r, s, nullptr, nullptr)); }},
    });

} // namespace
