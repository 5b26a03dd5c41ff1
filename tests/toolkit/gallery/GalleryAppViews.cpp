// The application's small controls and bars: the page bar and the settings
// panel (each in a tall cell), the activity strip and a square lamp, the
// gesture switches, the switch-type and instance buttons and the option bar.

#include "tests/toolkit/gallery/Gallery.h"

#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/LEDView.h"
#include "app/views/MIDIActivity.h"
#include "app/views/PageBar.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/SettingsPanel.h"

#include "artwork/SVGPathView.h"
#include "toolkit/views/QVPanels.h"

#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using gallery::add;
using gallery::column;

namespace {

const CColor kDark(40, 44, 52);

// The page bar's artwork, built once.
SVGPathView& store()
{
	static SVGPathView* s = [] {
		auto* made = new SVGPathView(CRect(0, 0, 1, 1), 1.f);
		auto context = COffscreenContext::create(CPoint(4, 4));
		for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
		         &made->mSVG_JACK, &made->mSVG_ROUTING, &made->mSVG_WAND, &made->mSVG_PRESETS_ICON,
		         &made->mSVG_COG2, &made->mSVG_PDF_MANUAL, &made->mSVG_FIRMWARE_ICON})
			art->buildGuarded(context);
		return made;
	}();
	return *s;
}

// A dark cell with one tall column in its middle.
template <class Make>
CView* tallColumn(CFrame* f, const CRect& r, float s, double columnWidth, Make make)
{
	auto* back = add(f, new QVPanel(r, kDark, s));
	const double x = r.left + (r.getWidth() - columnWidth * s) / 2;
	f->addView(make(CRect(x, r.top, x + columnWidth * s, r.bottom), s));
	return back;
}

// Puts the panel where its slide ends, without running the shared loop
// (other widgets' timers would move on).
void slideIn(SettingsPanel* panel)
{
	if (panel->timer)
		panel->timer->stop();
	panel->direction = 0;
	panel->target = panel->home;
	panel->doReize();
}

} // namespace

static const gallery::Family appViews(
    "App views",
    {
        {"PageBar",
         [](CFrame* f, const CRect& r, float s) {
	         oxuf.follow = 1;
	         return tallColumn(f, r, s, 56, [](const CRect& c, float scale) {
		         auto* bar = new PageBar(c, scale, nullptr, nullptr, &store());
		         bar->setBackgroundColor(kTransparentCColor);
		         return bar;
	         });
         },
         [](CView* back, FakeRunLoop&) {
	         // The badge of the firmware icon.
	         for (CView* v : back->getFrame()->getChildren())
		         if (auto* bar = dynamic_cast<PageBar*>(v))
		         {
			         bar->firmwareButton->updateBadge = true;
			         bar->firmwareButton->setDirty(true);
		         }
         },
         false, 1, 4},
        {"SettingsPanel",
         [](CFrame* f, const CRect& r, float s) {
	         return tallColumn(f, r, s, 40, [](const CRect& c, float scale) {
		         return new SettingsPanel(c, scale, nullptr, nullptr);
	         });
         },
         [](CView* back, FakeRunLoop&) {
	         for (CView* v : back->getFrame()->getChildren())
		         if (auto* panel = dynamic_cast<SettingsPanel*>(v))
			         slideIn(panel);
         },
         false, 1, 3},
        {"MIDIActivity",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         auto* strip = new MIDIActivity(QVDrawTools::getSmallerRect(r, 1, 0.6, 3), s, nullptr, nullptr);
	         strip->setBackgroundColor(kTransparentCColor);
	         f->addView(strip);
	         const CColor colours[] = {
	             {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
	         const float levels[] = {1.f, 0.5f, 0.8f, 0.f};
	         for (int i = 0; i < 4; ++i)
	         {
		         strip->lamps[i]->colour = colours[i];
		         strip->lamps[i]->level = levels[i];
	         }
	         return back;
         }},
        {"LEDView rectangle",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         for (int i = 0; i < 3; ++i)
	         {
		         auto* lamp =
		             add(f, new LEDView(QVDrawTools::getSmallerRect(column(r, i, 3), 0.5, 0.3, 3), s));
		         lamp->shape = 1;
		         lamp->colour = CColor(0, 255, 0, 255);
		         lamp->level = i * 0.5f;
	         }
	         return back;
         }},
        {"GestureSwitches",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         const float thresholds[] = {0.f, 1.f, 1.f, 0.4f};
	         const float velocities[] = {0.f, 0.f, -0.7f, 0.6f};
	         for (int i = 0; i < 4; ++i)
	         {
		         auto* g = add(f, new GestureSwitches(QVDrawTools::getSmallerRect(column(r, i, 4), 0.9, 1, 3),
		                                              nullptr, GestureSwitches::kTag, s));
		         g->setCanSee(true);
		         g->setValue(thresholds[i]);
		         g->shown = true;
		         g->lamp1 = i == 1;
		         g->lamp2 = i == 2;
		         g->velocity = velocities[i];
		         g->level = 1;
	         }
	         return back;
         }},
        {"InputType",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         for (int i = 0; i < 2; ++i)
	         {
		         auto* b =
		             add(f, new InputType(QVDrawTools::getSmallerRect(column(r, i, 2), 0.5, 0.5, 3), nullptr,
		                                  12, nullptr, "Switch Type", s, nullptr, "Momentary", "Latch"));
		         b->glass = true;
		         b->setValue(i == 0 ? 1.f : 0.f);
	         }
	         return back;
         }},
        {"InstanceSelector",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         for (int i = 0; i < 3; ++i)
	         {
		         auto* b = add(f, new InstanceSelector(
		                              QVDrawTools::getSmallerRect(column(r, i, 3), 0.8, 0.3, 3), nullptr, 71,
		                              nullptr, "Transformer Instance", s, nullptr, nullptr, nullptr));
		         b->setFillColor(QVDrawTools::alpha(CColor(255, 255, 255, 255), 0.1));
		         b->setState(i);
	         }
	         return back;
         }},
        {"QVOpttionButtons",
         [](CFrame* f, const CRect& r, float s) {
	         return add(f, new QVOpttionButtons(QVDrawTools::getSmallerRect(r, 1, 0.4, 3),
	                                            CColor(255, 255, 255, 255), CColor(0, 0, 255, 255), 1, 5, s));
         }},
    });
