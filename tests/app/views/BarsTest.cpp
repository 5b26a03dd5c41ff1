// The page bar's geometry and buttons, the firmware icon's badge and
// modifier press, the settings panel's column and the option bar.

#include "app/views/PageBar.h"
#include "app/views/QVOpttionButtons.h"
#include "app/views/SettingsPanel.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"

#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::pixelAt;
using toolkit_test::RecordingListener;

namespace {

// Compares edge by edge with a tolerance of 0.01, so the rounding left by fractional layouts such
// as 70 / 1.15 does not fail a test.
void expectRect(const CRect& got, double left, double top, double right, double bottom)
{
	EXPECT_NEAR(got.left, left, 0.01);
	EXPECT_NEAR(got.top, top, 0.01);
	EXPECT_NEAR(got.right, right, 0.01);
	EXPECT_NEAR(got.bottom, bottom, 0.01);
}

// Puts a 70 by 600 page bar in a slightly larger headless frame. The bar keeps pointers to the
// listener and the store, so both are members living beside it, and the frame takes over the bar
// itself. The store's drawings stay unbuilt, because these tests read geometry, values and
// reports, not artwork.
struct Bar
{
	explicit Bar(bool withStore = true)
	{
		bar = new PageBar(CRect(0, 0, 70, 600), 1.f, &listener, nullptr, withStore ? &store : nullptr);
		host.frame->addView(bar);
	}

	HeadlessFrame host{100, 620};
	RecordingListener listener;
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	PageBar* bar;
};

} // namespace

TEST(PageBar, SeventyPixelsWide)
{
	// Must be set before the bar is made: the auto button takes its starting value from it, which
	// the check for 1 further down relies on.
	oxuf.follow = 1;
	Bar t;
	const CRect first = PageBar::firstButtonRect(CRect(0, 0, 70, 600));
	// A button's cell is the bar width by width / 1.15, and the button is nine tenths of that
	// about the cell's centre. For 70 that gives 63 by 54.78, centred at 35 and 30.43, so the
	// first button's top is at about 3.04.
	EXPECT_NEAR(first.getWidth(), 63, 0.01);
	EXPECT_NEAR(first.getHeight(), 60.87 * 0.9, 0.01);
	const double h = first.getHeight();
	EXPECT_NEAR(first.getCenter().x, 35, 1e-6);
	EXPECT_NEAR(first.getCenter().y, 70 / 1.15 / 2, 1e-6);

	PageBar& b = *t.bar;
	struct Expected
	{
		CControl* button;
		const char* tag;
		double top; // in button heights below the first
	};
	// The first four buttons touch each other. The step from 3 to 4.1 leaves a gap of a tenth of a
	// button height before the auto button, whose top comes to 3.04 + 4.1 * 54.78 = 227.65.
	const Expected order[] = {{b.editorButton, "edtr", 0},      {b.routingButton, "adv", 1},
	                          {b.transformerButton, "trns", 2}, {b.snapshotButton, "vprs", 3},
	                          {b.autoButton, "aSel", 4.1},      {b.optionsButton, "OPT", 5.1},
	                          {b.pdfButton, "man", 6.1}};
	for (const Expected& e : order)
	{
		SCOPED_TRACE(e.tag);
		ASSERT_TRUE(e.button);
		EXPECT_EQ(e.button->getTag(), fourCC(e.tag));
		EXPECT_NEAR(e.button->getViewSize().top, first.top + e.top * h, 1e-6);
		EXPECT_NEAR(e.button->getViewSize().getWidth(), 63, 0.01);
	}
	// The firmware button: the square at the bottom-centre, not reduced.
	ASSERT_TRUE(b.firmwareButton);
	// The side equals the full bar width, so the top is 600 - 70 = 530. The 0.9 reduction of the
	// other buttons does not apply here.
	expectRect(b.firmwareButton->getViewSize(), 0, 530, 70, 600);
	EXPECT_EQ(b.firmwareButton->getTag(), fourCC("fw"));

	// Starting states: the main page's button on, auto select from oxuf.
	EXPECT_EQ(b.editorButton->getValue(), 1.f);
	// The casts give the braced list one common element type, which the range loop needs in order
	// to deduce it.
	for (CControl* c : {static_cast<CControl*>(b.routingButton), static_cast<CControl*>(b.transformerButton),
	                    static_cast<CControl*>(b.snapshotButton), static_cast<CControl*>(b.optionsButton)})
		EXPECT_EQ(c->getValue(), 0.f);
	EXPECT_EQ(b.autoButton->getValue(), 1.f);
	EXPECT_TRUE(b.editorButton->latchButton && b.editorButton->pushButton);
	EXPECT_TRUE(b.pdfButton->pushButton);
	EXPECT_FALSE(b.pdfButton->latchButton);
	// Neither flag is set, unlike the page buttons, which both push and latch, and the manual
	// button, which only pushes.
	EXPECT_FALSE(b.firmwareButton->pushButton || b.firmwareButton->latchButton);
	EXPECT_STREQ(b.transformerButton->helpVideo, PageBar::transformerVideo);
	EXPECT_STREQ(b.snapshotButton->title, "Snapshot Manager");
	EXPECT_STREQ(b.firmwareButton->title, "Update Firmware");
	EXPECT_EQ(b.autoButton->onColor, CColor(240, 232, 209, 255));
	EXPECT_EQ(b.autoButton->offColor, CColor(255, 255, 255, 51));
}

TEST(PageBar, APageButtonLatchesAndReports)
{
	Bar t;
	const CPoint routing = t.bar->routingButton->getViewSize().getCenter();
	// Press and release together must give exactly one report. The button starts at 0 and latches,
	// so the value reported is 1.
	t.host.press(routing);
	t.host.release(routing);
	ASSERT_EQ(t.listener.reports.size(), 1u);
	EXPECT_EQ(t.listener.reports[0].tag, fourCC("adv"));
	EXPECT_EQ(t.listener.reports[0].value, 1.f);
}

TEST(PageBar, AResizeRebuildsWithTheStartingStates)
{
	// Starting from 0 and changing to 1 before the resize proves that the rebuild reads the
	// setting again instead of carrying the old button's value over.
	oxuf.follow = 0;
	Bar t;
	t.bar->routingButton->setValue(1);
	t.bar->editorButton->setValue(0);
	t.bar->firmwareButton->updateBadge = true;
	oxuf.follow = 1;
	// The new size discards the values set by hand above. The buttons are read through the bar
	// afterwards, never from pointers kept from before, since a rebuild may replace them. The new
	// width is 60 * 0.9 = 54.
	t.bar->setViewSize(CRect(0, 0, 60, 500), true, true);
	EXPECT_EQ(t.bar->editorButton->getValue(), 1.f);
	EXPECT_EQ(t.bar->routingButton->getValue(), 0.f);
	EXPECT_FALSE(t.bar->firmwareButton->updateBadge);
	EXPECT_EQ(t.bar->autoButton->getValue(), 1.f);
	EXPECT_NEAR(t.bar->editorButton->getViewSize().getWidth(), 54, 0.01);
}

TEST(PageBar, WithoutAStoreOnlyThePanel)
{
	Bar t(false);
	// With a null store the back panel is the single child and the button pointers stay null, so
	// code that uses them has to check first.
	EXPECT_EQ(t.bar->getNbViews(), 1u);
	ASSERT_TRUE(t.bar->backPanel);
	EXPECT_EQ(t.bar->backPanel->backColour, CColor(58, 58, 58, 255));
	EXPECT_FALSE(t.bar->editorButton);
	EXPECT_FALSE(t.bar->firmwareButton);
	// Nothing is asserted on the image; the render only has to get through with no buttons
	// present.
	t.host.render();
}

TEST(FirmwareIcon, ShiftAndCtrlMarkTheClick)
{
	Bar t;
	FirmwareIcon* icon = t.bar->firmwareButton;
	const CPoint where = icon->getViewSize().getCenter();
	struct Case
	{
		int32_t modifiers;
		bool marked;
	};
	// Both keys together are needed, and an extra Alt does not spoil the mark. The plain click
	// comes straight after a marked one, so it also shows that the mark is cleared by the next
	// click.
	for (const Case& c : {Case{kShift | kControl, true}, Case{0, false}, Case{kShift, false},
	                      Case{kControl, false}, Case{kShift | kControl | kAlt, true}})
	{
		SCOPED_TRACE(c.modifiers);
		// The modifiers travel in the same word as the mouse button bit, so they are combined with
		// it for press and release alike.
		t.host.press(where, kLButton | c.modifiers);
		t.host.release(where, kLButton | c.modifiers);
		EXPECT_EQ(icon->modifierClick, c.marked);
		EXPECT_EQ(t.listener.reports.back().tag, fourCC("fw"));
	}
}

TEST(FirmwareIcon, TheBadgeSitsAtTheRightEdge)
{
	const CRect view(0, 0, 100, 100);
	// A strip 15 wide and 50 high at the right edge, 2.25 to the left.
	expectRect(FirmwareIcon::badgeBar(view), 82.75 + 3.75, 25, 82.75 + 11.25, 60);
	// Bar and dot share the same columns, 86.5 to 94, the middle half of the 15 wide strip.
	// Vertically the bar takes 25 to 60 and the dot 65 to 75, which leaves a gap of 5 and together
	// fills the strip's 50.
	expectRect(FirmwareIcon::badgeDot(view), 82.75 + 3.75, 65, 82.75 + 11.25, 75);

	HeadlessFrame host(120, 120, CColor(0, 0, 0, 255));
	SVGPathView store(CRect(0, 0, 1, 1), 1.f); // unbuilt: the badge alone shows
	auto* icon =
	    new FirmwareIcon(view, nullptr, fourCC("fw"), &store.mSVG_FIRMWARE_ICON, CColor(255, 255, 255, 0),
	                     1.f, nullptr, "Update Firmware", "---", "---", 0.8f);
	host.frame->addView(icon);
	// With the icon colour at alpha 0 and no drawing built, the black background has to show
	// through until the badge is switched on.
	EXPECT_EQ(pixelAt(host.render(), 90, 40), CColor(0, 0, 0, 255));
	icon->updateBadge = true;
	// The flag is a plain field, so setting it asks for no redraw; the test does that itself. The
	// two points probed next lie inside the bar and inside the dot.
	icon->setDirty(true);
	EXPECT_EQ(pixelAt(host.render(), 90, 40), CColor(255, 127, 0, 255));
	EXPECT_EQ(pixelAt(host.render(), 90, 70), CColor(255, 127, 0, 255));
}

TEST(SettingsPanel, ThirtyPixelsWide)
{
	oxuf.follow = 1;
	// The call hands back the earlier setting, which is kept so that the end of the test can
	// restore it.
	const bool topMost = setTopMost(true, true);
	HeadlessFrame host(100, 300);
	RecordingListener listener;
	auto* panel = new SettingsPanel(CRect(0, 0, 30, 200), 1.f, &listener, nullptr);
	// The children are made on attaching, not in the constructor, so the button pointers must not
	// be used before addView.
	EXPECT_FALSE(panel->childrenBuilt);
	host.frame->addView(panel);
	// Attaching parks it left of its place and starts the slide.
	while (panel->direction != 0)
	{
		host.loop.advance(10);
		panel->doReize();
	}
	ASSERT_TRUE(panel->childrenBuilt);
	expectRect(panel->getViewSize(), 0, 0, 30, 200);
	// The column is 30 * 0.8 = 24 wide and the buttons are 24 square. A half button of 12 lies
	// above the first one and between the groups: 36 to 48 after the lamp button and 96 to 108
	// before the firmware button.
	expectRect(panel->backPanel->getViewSize(), 0, 0, 24, 200);
	expectRect(panel->ledButton->getViewSize(), 0, 12, 24, 36);
	expectRect(panel->autoButton->getViewSize(), 0, 48, 24, 72);
	expectRect(panel->topButton->getViewSize(), 0, 72, 24, 96);
	expectRect(panel->firmwareButton->getViewSize(), 0, 108, 24, 132);
	expectRect(panel->manualButton->getViewSize(), 0, 132, 24, 156);
	expectRect(panel->bugButton->getViewSize(), 0, 156, 24, 180);
	EXPECT_EQ(panel->autoButton->getValue(), 1.f);
	EXPECT_EQ(panel->topButton->getValue(), 1.f);
	EXPECT_EQ(panel->ledButton->getTag(), fourCC("led"));
	EXPECT_EQ(panel->topButton->getTag(), fourCC("top"));
	EXPECT_EQ(panel->firmwareButton->getTag(), fourCC("fw"));
	EXPECT_EQ(panel->manualButton->getTag(), fourCC("man"));
	EXPECT_EQ(panel->bugButton->getTag(), fourCC("bug"));
	EXPECT_STREQ(panel->bugButton->title, "Report a Bug");
	EXPECT_STREQ(panel->bugButton->onText, "---");
	EXPECT_TRUE(panel->bugButton->alwaysMouseExit);
	// Their line icons would be transparent with the buttons' own colours.
	for (QVButton* b : {static_cast<QVButton*>(panel->autoButton), static_cast<QVButton*>(panel->topButton)})
	{
		EXPECT_GT(b->onColor.alpha, 0);
		EXPECT_GT(b->offColor.alpha, 0);
	}

	// Sliding back away and in again rebuilds with the current settings.
	oxuf.follow = 0;
	panel->slideIn(false);
	while (panel->direction != 0)
	{
		host.loop.advance(10);
		panel->doReize();
	}
	// A right edge at or below 0 means the panel is parked completely outside the frame on the
	// left.
	EXPECT_LE(panel->getViewSize().right, 0);
	EXPECT_EQ(panel->autoButton->getValue(), 0.f);
	// Both settings outlive this test, so they are put back for the tests that run after it.
	setTopMost(topMost, true);
	oxuf.follow = 1;
}

TEST(QVOpttionButtons, AFlatGreyRectangle)
{
	HeadlessFrame host(60, 40, CColor(0, 0, 0, 255));
	auto* bar = new QVOpttionButtons(CRect(10, 10, 50, 30), CColor(255, 255, 255, 255),
	                                 CColor(0, 0, 255, 255), 1, 5, 1.f);
	host.frame->addView(bar);
	// The bar covers 10 to 50 by 10 to 30 with the far edges excluded, so 49, 29 is its last
	// pixel. The equal channels also show that the blue passed as second colour does not appear at
	// the points probed.
	auto image = host.render();
	// Corners too: no rounding, no frame.
	for (const CPoint& p : {CPoint(10, 10), CPoint(49, 29), CPoint(30, 20)})
		EXPECT_EQ(pixelAt(image, int(p.x), int(p.y)), CColor(153, 153, 153, 255));
	// The copy never joins a frame, so no parent releases it and the test has to call forget
	// itself.
	auto* copy = static_cast<QVOpttionButtons*>(bar->newCopy());
	EXPECT_EQ(copy->getViewSize(), bar->getViewSize());
	copy->forget();
}

// A window resize scales the bar and its buttons together.
TEST(PageBar, FollowsAWindowResize)
{
	Bar t;
	t.host.render();
	// The rects are copied before the resize because the buttons may be replaced by the rebuild it
	// causes.
	const CRect routing = t.bar->routingButton->getViewSize();
	const CRect fw = t.bar->firmwareButton->getViewSize();
	// From 100 by 620 to 150 by 930 is a factor of 1.5 on both axes, which takes the bar from 70
	// by 600 to 105 by 900.
	t.host.resize(150, 930);
	t.host.render();
	const CRect bar = t.bar->getViewSize();
	expectRect(bar, 0, 0, 105, 900);
	ASSERT_TRUE(t.bar->routingButton);
	expectRect(t.bar->routingButton->getViewSize(), routing.left * 1.5, routing.top * 1.5,
	           routing.right * 1.5, routing.bottom * 1.5);
	expectRect(t.bar->firmwareButton->getViewSize(), fw.left * 1.5, fw.top * 1.5, fw.right * 1.5,
	           fw.bottom * 1.5);
}
