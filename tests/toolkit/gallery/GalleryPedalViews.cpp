// The pedal and curve views, drawn with the real artwork: the response
// curve switched on, off and with a hovered handle, the curve over its
// input trace with splash dots, the level bar in both modes, the smoothing
// back panel, the pedal-kind picker with the hi-hat chosen, and the pedal
// view of every kind with its read-outs.

#include "tests/toolkit/gallery/Gallery.h"

#include "app/views/CubicCurveWithWaveform.h"
#include "app/views/Ped.h"
#include "app/views/PedSelector.h"
#include "app/views/QVSmoothingBackPanel.h"
#include "app/views/VertInd.h"
#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using gallery::builtArtwork;
using gallery::kPageBackdrop;
using gallery::pageBackdrop;

namespace {

// Shows the pedal and curve views in fixed states. The helpers curve and pedal lay the page
// backdrop, create a view inset in the cell, set it up and add it to the frame. The function
// widgets collects the builders, with one pedal entry for each kind, and the family at the end
// takes that list during static initialisation, while the builders themselves run later, when the
// test places the widgets. The hovered handle needs a settle step, since its position on screen is
// asked of the finished view.
CubicCurveWithWaveform* curve(CFrame* f, const CRect& r, float s, bool on)
{
	pageBackdrop(f, r, s);
	auto* c = new CubicCurveWithWaveform(QVDrawTools::getSmallerRect(r, 0.7, 1.0, 3), nullptr, 1, s);
	c->backColour = CColor(255, 255, 255, 0);
	c->setShowTrace(false);
	c->setCurveOn(on);
	f->addView(c);
	return c;
}

CView* pedal(CFrame* f, const CRect& r, float s, int kind)
{
	// This state is global and is not put back, so views built or drawn afterwards see the value
	// too.
	oxuf.numOpened = 4;
	pageBackdrop(f, r, s);
	auto* ped = new Ped(QVDrawTools::getSmallerRect(r, 0.9, 0.95, 3), s);
	ped->artwork = &builtArtwork();
	// The same colour as the backdrop behind it, so the view's own background does not stand out
	// as a box.
	ped->backColour = kPageBackdrop;
	ped->drawingEnabled = true;
	ped->pedalType = static_cast<uint8_t>(kind);
	ped->showOutput[2] = true;
	ped->levels[0] = 0.5f;
	ped->setPosition(0, 0.6f);
	// Kinds 3 to 8 get three read-outs, while kinds 0 to 2 are left without.
	if (kind >= 3)
	{
		ped->setReadOutSlot(0, 100, false);
		ped->setReadOutSlot(1, 1, true);
		ped->setReadOutSlot(2, 0, true);
	}
	f->addView(ped);
	return ped;
}

std::vector<gallery::Widget> widgets()
{
	// Each entry holds a name and a builder, optionally followed by a settle step and the flag for
	// widgets that draw nothing.
	std::vector<gallery::Widget> w = {
	    {"CubicCurve on",
	     [](CFrame* f, const CRect& r, float s) {
		     auto* c = curve(f, r, s, true);
		     c->setStartLevel(0.1f);
		     c->setEndLevel(0.85f);
		     c->setPointA(0.15f, 0.7f);
		     return c;
	     }},
	    {"CubicCurve off", [](CFrame* f, const CRect& r, float s) { return curve(f, r, s, false); }},
	    {"CubicCurve, handle B hovered",
	     [](CFrame* f, const CRect& r, float s) { return curve(f, r, s, true); },
	     [](CView* v, FakeRunLoop&) {
		     // The view passed in is the one the builder returned. The cast holds because curve
		     // returns a CubicCurveWithWaveform.
		     auto* c = static_cast<CubicCurve*>(v);
		     // Asked anew on each settle, so the pointer still lands on the handle after the frame
		     // has been enlarged.
		     CPoint b = c->pointOnScreen(c->getPointB());
		     c->onMouseMoved(b, CButtonState());
	     }},
	    {"CubicCurveWithWaveform, splash dots",
	     [](CFrame* f, const CRect& r, float s) {
		     auto* c = curve(f, r, s, true);
		     c->setShowTrace(true);
		     c->levelShading = false;
		     c->setShowCurve(false);
		     for (int i = 0; i < 300; ++i)
		     {
			     c->appendSample(0.f, 0, 0, 0, 0);
			     // Marks the sample just appended, so it must come after appendSample. It happens
			     // at i = 0, 23, 46 and so on up to 299, 14 times in all, with levels running 0.2,
			     // 0.8, 0.6, 0.4 and then round again.
			     if (i % 23 == 0)
				     c->setNewestSplash(0.2f + (i % 4) * 0.2f);
		     }
		     return c;
	     }},
	    {"VertInd smoothing and hi-hat",
	     [](CFrame* f, const CRect& r, float s) {
		     pageBackdrop(f, r, s);
		     const CRect a = QVDrawTools::getSmallerRect(r, 0.1, 0.9, 3);
		     // Works on a copy, because offset moves the rectangle it is called on and the second
		     // bar starts from the same place. The bars end up 60 apart.
		     auto* smoothing = new VertInd(CRect(a).offset(-30, 0), s);
		     f->addView(smoothing);
		     smoothing->setLevels(0.3f, 0.5f, 0.7f);
		     auto* hihat = new VertInd(CRect(a).offset(30, 0), s);
		     f->addView(hihat);
		     hihat->setHihatMode(1);
		     hihat->setHihatThreshold(0.4f);
		     hihat->setLevel(0.25f);
		     hihat->setHihatMeter(0.9f);
		     return hihat;
	     }},
	    {"QVSmoothingBackPanel",
	     [](CFrame* f, const CRect& r, float s) {
		     pageBackdrop(f, r, s);
		     auto* panel = new QVSmoothingBackPanel(QVDrawTools::getSmallerRect(r, 0.8, 0.8, 3), s);
		     f->addView(panel);
		     return panel;
	     }},
	    {"PedSelector, hi-hat chosen",
	     [](CFrame* f, const CRect& r, float s) {
		     auto* picker = new PedSelector(r, nullptr, 10, s);
		     picker->artwork = &builtArtwork();
		     // The choice is passed as a fraction of 127. The float suffix matters, as 2 / 127 in
		     // integers would be 0.
		     picker->setValue(2 / 127.f);
		     f->addView(picker);
		     return picker;
	     },
	     nullptr, false, 2},
	};
	for (int kind = 0; kind < 9; ++kind)
	{
		const std::string name = "Ped kind " + std::to_string(kind);
		// The kind is captured by value, because the builder runs long after this loop has ended.
		w.push_back({name, [kind](CFrame* f, const CRect& r, float s) { return pedal(f, r, s, kind); }});
	}
	return w;
}

const gallery::Family pedalViews("Pedal views", widgets());

} // namespace
