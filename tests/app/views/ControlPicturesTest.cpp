// Pictures of the small controls and bars at scale 1 and 2, compared with
// reviewed images in golden/ (NB_TOOLKIT_UPDATE_GOLDEN=1 writes them anew):
// the page bar with and without its badge, the slid-in settings panel, the
// gesture lamps at thresholds 0 and 1, Momentary and Latch, the three
// instance states and the activity strip.

#include "app/views/GestureSwitches.h"
#include "app/views/InputType.h"
#include "app/views/InstanceSelector.h"
#include "app/views/MIDIActivity.h"
#include "app/views/PageBar.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/SettingsPanel.h"
#include "tests/support/ProgramPath.h"

#include "tests/toolkit/FontCheck.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"

#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"

#include <functional>
#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;

namespace {

// Shows through wherever a control is transparent, so changing it changes the pictures and calls
// for new goldens.
const CColor kBack(40, 44, 52, 255);

// Lets the scenes below give their positions in design units. A left edge of 10 becomes 20 at
// scale 2.
CRect scaled(const CRect& r, float s) { return CRect(r.left * s, r.top * s, r.right * s, r.bottom * s); }

// Builds the scene at scale 1 and at scale 2 into frames of the design size
// times the scale and compares each with its golden.
void comparePictures(const std::string& name, double width, double height,
                     const std::function<void(HeadlessFrame&, float)>& build)
{
	// The scene is built afresh for each scale, in its own frame, so the larger picture tests real
	// layout at scale 2 and is not an enlargement of the first.
	for (float s : {1.f, 2.f})
	{
		SCOPED_TRACE(s);
		HeadlessFrame host(width * s, height * s, kBack);
		build(host, s);
		// The result of this first render is dropped. Controls may put work off until they are
		// drawn, and the compared picture should come after that.
		host.render();
		// An EXPECT, not an ASSERT, so that a mismatch at scale 1 does not keep scale 2 from being
		// compared.
		EXPECT_TRUE(toolkit_test::matchesGolden(host.render(),
		                                        test_support::programPath(NB_APP_VIEWS_GOLDEN_DIR),
		                                        name + (s == 1.f ? "_1x" : "_2x")));
	}
}

} // namespace

TEST(Pictures, PageBarWithAndWithoutItsBadge)
{
	// Fixes the state of the auto button, which would otherwise depend on what an earlier test
	// left behind.
	oxuf.follow = 1;
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	auto context = COffscreenContext::create(CPoint(4, 4));
	// The drawings are built before the first picture, since an icon whose drawing is unbuilt
	// would be missing from it. One store serves both scales and outlives the frames made inside
	// comparePictures.
	for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
	         &store.mSVG_JACK, &store.mSVG_ROUTING, &store.mSVG_WAND, &store.mSVG_PRESETS_ICON,
	         &store.mSVG_COG2, &store.mSVG_PDF_MANUAL, &store.mSVG_FIRMWARE_ICON})
		art->buildGuarded(context);
	comparePictures("page_bar", 130, 420, [&](HeadlessFrame& host, float s) {
		for (int i = 0; i < 2; ++i)
		{
			// The two bars stand side by side, at 5 to 60 and 70 to 125 of the 130 wide scene.
			auto* bar =
			    new PageBar(scaled(CRect(5 + i * 65, 5, 60 + i * 65, 415), s), s, nullptr, nullptr, &store);
			host.frame->addView(bar);
			// Set once the bar has its final size, because a resize rebuilds the buttons and would
			// lose the badge. Only the second bar gets one.
			bar->firmwareButton->updateBadge = i == 1;
		}
	});
}

TEST(Pictures, SettingsPanelSlidIn)
{
	oxuf.follow = 1;
	// Top-most is off here while auto select is on, so the picture holds one button in each state.
	// The earlier setting is restored at the end.
	const bool topMost = setTopMost(false, true);
	comparePictures("settings_panel", 50, 280, [](HeadlessFrame& host, float s) {
		auto* panel = new SettingsPanel(scaled(CRect(0, 10, 40, 270), s), s, nullptr, nullptr);
		host.frame->addView(panel);
		// Runs the slide to its end, otherwise the picture would catch the panel partly outside
		// the frame.
		while (panel->direction != 0)
		{
			host.loop.advance(10);
			panel->doReize();
		}
		// The buttons do not exist until the panel is attached, so the lamp button can only be
		// switched on after that.
		panel->ledButton->setValue(1);
	});
	setTopMost(topMost, true);
}

TEST(Pictures, GestureLampsAtThresholdsZeroAndOne)
{
	comparePictures("gesture_switches", 250, 130, [](HeadlessFrame& host, float s) {
		struct Setup
		{
			float threshold;
			float velocity;
			bool shown;
			bool lamp1;
			bool lamp2;
		};
		// One row per control: threshold 0 with no lamp lit, threshold 1 with the first and then
		// the second lamp lit and a negative velocity, and last a middle threshold with both lamps
		// set but shown switched off.
		const Setup setups[] = {{0.f, 0.f, true, false, false},
		                        {1.f, 0.f, true, true, false},
		                        {1.f, -0.8f, true, false, true},
		                        {0.5f, 0.6f, false, true, true}};
		for (int i = 0; i < 4; ++i)
		{
			const Setup& u = setups[i];
			auto* g = new GestureSwitches(scaled(CRect(10 + i * 60, 10, 60 + i * 60, 120), s), nullptr,
			                              GestureSwitches::kTag, s);
			host.frame->addView(g);
			g->setCanSee(true);
			g->setValue(u.threshold);
			// The state is written straight into the fields instead of being produced by gestures,
			// so the picture does not depend on timing.
			g->shown = u.shown;
			g->lamp1 = u.lamp1;
			g->lamp2 = u.lamp2;
			g->velocity = u.velocity;
			g->level = 1.0;
		}
	});
}

TEST(Pictures, MomentaryAndLatch)
{
	comparePictures("switch_types", 200, 50, [](HeadlessFrame& host, float s) {
		for (int i = 0; i < 4; ++i)
		{
			auto* b = new InputType(scaled(CRect(10 + i * 46, 10, 50 + i * 46, 40), s), nullptr, 12, nullptr,
			                        "Switch Type", s, nullptr, "Momentary", "Latch");
			host.frame->addView(b);
			// Together with the panel style below this covers the four combinations: controls 0
			// and 1 have style 1 with values 1 and 0, and controls 2 and 3 repeat the values with
			// style 0.
			b->setValue(i % 2 == 0 ? 1.f : 0.f);
			b->glass = true;
			b->panelStyle = i < 2 ? 1 : 0;
		}
	});
}

TEST(Pictures, ThreeInstanceStates)
{
	comparePictures("instance_states", 200, 40, [](HeadlessFrame& host, float s) {
		for (int i = 0; i < 4; ++i)
		{
			auto* b = new InstanceSelector(scaled(CRect(10 + i * 46, 10, 50 + i * 46, 30), s), nullptr, 71,
			                               nullptr, "Transformer Instance", s, nullptr, nullptr, nullptr);
			host.frame->addView(b);
			b->setFillColor(QVDrawTools::alpha(CColor(255, 255, 255, 255), 0.1));
			// The first three controls take states 0, 1 and 2. The fourth is given 5, past those
			// three, so the golden also fixes how such a value looks.
			b->setState(i == 3 ? 5 : i);
		}
	});
}

TEST(Pictures, ActivityStripAndOptionBar)
{
	comparePictures("activity_strip", 200, 70, [](HeadlessFrame& host, float s) {
		host.frame->addView(new QVOpttionButtons(
		    scaled(CRect(10, 45, 190, 60), s), CColor(255, 255, 255, 255), CColor(0, 0, 255, 255), 1, 5, s));
		auto* strip = new MIDIActivity(scaled(CRect(10, 5, 190, 40), s), s, nullptr, nullptr);
		// With no background of its own the strip lets the frame's colour show between the lamps.
		strip->setBackgroundColor(kTransparentCColor);
		host.frame->addView(strip);
		const CColor colours[] = {{0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}};
		// Paired by index with the colours above. Red occurs twice, at half level and at 0, so the
		// picture holds a dimmed and an unlit lamp of the same colour.
		const float levels[] = {1.f, 0.5f, 0.8f, 0.f};
		for (int i = 0; i < 4; ++i)
		{
			strip->lamps[i]->colour = colours[i];
			strip->lamps[i]->level = levels[i];
		}
	});
}
