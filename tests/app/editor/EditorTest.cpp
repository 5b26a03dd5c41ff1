// The editor without a window: its size and scale, the view tree that open
// builds, the pages and states, the first tick's duties, and a window that
// cannot open.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/views/DeviceIcon.h"
#include "app/views/KeyboardIcon.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OX_Logo.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "artwork/SVGPathView.h"
#include "core/hid/HID_Platform.h"
#include "core/services/QV_Config.h"
#include "core/state/HostWindowHooks.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTextLabel.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

using namespace Steinberg;
using namespace VSTGUI;
using editor_test::Command;
using editor_test::commandsOf;
using editor_test::countOf;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using editor_test::pageControls;

namespace {

ViewRect size(int w, int h) { return ViewRect(0, 0, w, h); }

} // namespace

// ---------------------------------------------------------------------------
// Size and scale

TEST(EditorSize, StoredSizeIsRaisedToTheMinimumButNotCorrected)
{
	struct Case
	{
		int lastx, lasty, width, height;
		float scale;
	} cases[] = {{400, 200, 500, 300, 1.f},
	             {1000, 300, 1000, 300, 2.f},
	             {0, 0, 500, 300, 1.f},
	             {-5, -7, 500, 300, 1.f},
	             {750, 450, 750, 450, 1.5f}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.lastx << " x " << c.lasty);
		HeadlessEditor h(c.lastx, c.lasty);
		ViewRect r;
		ASSERT_EQ(h.editor->getSize(&r), kResultTrue);
		EXPECT_EQ(r.getWidth(), c.width);
		EXPECT_EQ(r.getHeight(), c.height);
		EXPECT_FLOAT_EQ(h.editor->windowScale(), c.scale);
	}
}

TEST(EditorSize, HostSizesAreCorrectedToFiveByThree)
{
	struct Case
	{
		int w, h, width, height;
		float scale;
	} cases[] = {{1000, 1000, 1000, 600, 2.f}, {600, 300, 500, 300, 1.f},      {500, 300, 500, 300, 1.f},
	             {250, 150, 250, 150, 0.5f},   {1001, 601, 1001, 600, 2.002f}, {2000, 300, 500, 300, 1.f}};
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
		ViewRect asked = size(c.w, c.h);
		EXPECT_EQ(h.editor->checkSizeConstraint(&asked), kResultTrue);
		EXPECT_EQ(asked.getWidth(), c.w);
		EXPECT_EQ(asked.getHeight(), c.h);
		EXPECT_EQ(h.editor->onSize(&asked), kResultTrue);
		EXPECT_FLOAT_EQ(h.editor->windowScale(), c.scale);
		EXPECT_EQ(h.editor->windowState().correctedSize.getWidth(), c.width);
		EXPECT_EQ(h.editor->windowState().correctedSize.getHeight(), c.height);
		EXPECT_EQ(oxuf.lastx, c.width);
		EXPECT_EQ(oxuf.lasty, c.height);
		EXPECT_EQ(h.editor->getFrame()->getViewSize(), CRect(0, 0, c.width, c.height));
		EXPECT_TRUE(h.editor->getFrame()->isInResize());
		EXPECT_EQ(h.editor->windowState().resizePending, c.w != c.width || c.h != c.height);
	}
	EXPECT_EQ(h.editor->canResize(), kResultTrue);
}

// Sizes without area, and sizes before the window exists or after it has
// gone, change nothing.
TEST(EditorSize, BadAndUntimelySizesKeepTheState)
{
	HeadlessEditor h(600, 360);
	ViewRect before = size(1000, 600);
	EXPECT_EQ(h.editor->onSize(&before), kResultOk);
	EXPECT_FLOAT_EQ(h.editor->windowScale(), 1.2f);
	EXPECT_EQ(oxuf.lastx, 600);
	EXPECT_EQ(h.editor->onSize(nullptr), kInvalidArgument);

	ASSERT_TRUE(h.attach());
	for (auto bad : {size(0, 0), size(-10, 300), size(500, -1), size(0, 300), ViewRect(100, 100, 50, 50)})
	{
		EXPECT_EQ(h.editor->onSize(&bad), kResultOk);
		EXPECT_FLOAT_EQ(h.editor->windowScale(), 1.2f);
		EXPECT_TRUE(std::isfinite(h.editor->windowScale()));
		EXPECT_EQ(h.editor->getFrame()->getViewSize(), CRect(0, 0, 600, 360));
		EXPECT_FALSE(h.editor->getFrame()->isInResize());
		EXPECT_EQ(oxuf.resizeSettleCountdown, -1);
		EXPECT_FALSE(h.editor->windowState().resizePending);
	}

	h.remove();
	ViewRect after = size(1000, 1000);
	EXPECT_EQ(h.editor->onSize(&after), kResultOk);
	EXPECT_FLOAT_EQ(h.editor->windowScale(), 1.2f);
	EXPECT_EQ(oxuf.lastx, 600);
}

// The host is asked for the corrected size on the next tick, never from
// inside onSize; its answer is final. The resizing mark clears on the sixth
// tick and the whole window is redrawn on the seventh.
TEST(EditorSize, ResizeRoundTripAndSettle)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	ViewRect asked = size(1000, 1000);
	ASSERT_EQ(h.editor->onSize(&asked), kResultTrue);
	EXPECT_TRUE(h.host->resizeRequests.empty());
	EXPECT_EQ(h.tick(), kMessageNotified);
	ASSERT_EQ(h.host->resizeRequests.size(), 1u);
	EXPECT_EQ(h.host->resizeRequests[0].getWidth(), 1000);
	EXPECT_EQ(h.host->resizeRequests[0].getHeight(), 600);
	CFrame* frame = h.editor->getFrame();
	// The host's onSize(1000 x 600) in the first tick restarted the count
	// of five: the mark holds through the fifth tick.
	EXPECT_TRUE(frame->isInResize());
	for (int i = 2; i <= 5; ++i)
	{
		h.tick();
		EXPECT_TRUE(frame->isInResize()) << "tick " << i;
	}
	frame->takeInvalidRects();
	h.tick();
	EXPECT_FALSE(frame->isInResize());
	EXPECT_EQ(oxuf.refreshCountdown, 0);
	frame->takeInvalidRects();
	h.tick();
	EXPECT_EQ(oxuf.refreshCountdown, -1);
	const auto invalid = frame->takeInvalidRects();
	ASSERT_FALSE(invalid.empty());
	EXPECT_EQ(invalid.front(), CRect(0, 0, 1000, 600));
	h.ticks(5);
	EXPECT_EQ(h.host->resizeRequests.size(), 1u);
}

// ---------------------------------------------------------------------------
// The view tree

TEST(EditorTree, OpenBuildsTheTreeInItsOrderWithTheHelpOverlayOnTop)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	CFrame* frame = e.getFrame();
	// The picture adds its four jack views, and the chooser its four icons, to
	// the frame as each is attached.
	std::vector<CView*> expected = {e.views().layout, e.views().artwork,       e.views().topBar,
	                                e.views().logo,   e.views().mainContainer, e.views().pageBar,
	                                e.views().device};
	expected.insert(expected.end(), std::begin(e.views().device->jacks), std::end(e.views().device->jacks));
	expected.push_back(e.views().deviceSelector);
	expected.insert(expected.end(), std::begin(e.views().deviceSelector->icons),
	                std::end(e.views().deviceSelector->icons));
	expected.insert(expected.end(), {pageControl<QVTextButton>(e, ControlTag::kVersion), e.views().tipMan,
	                                 e.views().noDeviceLabel, e.views().manualButton, e.views().midiActivity,
	                                 e.views().restoreButton, e.views().helpView});
	ASSERT_EQ(frame->getNbViews(), expected.size());
	for (uint32_t i = 0; i < expected.size(); ++i)
	{
		EXPECT_NE(expected[i], nullptr) << i;
		EXPECT_EQ(frame->getView(i), expected[i]) << i;
	}
	EXPECT_EQ(e.views().mainContainer->getView(0), e.views().jackPanelBar);
	EXPECT_EQ(e.views().layout->mainContainer, e.views().mainContainer);
	EXPECT_EQ(frame->getHelpOverlay(), e.views().helpView);
	// Attached before the overlay was registered: no overlay.
	EXPECT_EQ(e.views().layout->helpView, nullptr);
	EXPECT_EQ(e.views().artwork->helpView, nullptr);
	// Every widget attached after it holds it.
	for (QVExt* view : std::initializer_list<QVExt*>{
	         e.views().topBar, e.views().logo, e.views().mainContainer, e.views().pageBar,
	         e.views().jackPanelBar, e.views().device, e.views().deviceSelector, e.views().tipMan,
	         e.views().noDeviceLabel, e.views().manualButton, e.views().midiActivity,
	         e.views().restoreButton})
		EXPECT_EQ(view->helpView, e.views().helpView);
	EXPECT_FALSE(e.views().helpView->getCanSee());
	EXPECT_STREQ(e.views().helpView->manualPrefix, "https://www.quartzvale.com/MIDI_Ondix_2.9.4.pdf#page=");
	EXPECT_FALSE(e.views().jackPanelBar->getCanSee());
	EXPECT_FALSE(e.views().midiActivity->getCanSee());
	EXPECT_FALSE(e.views().restoreButton->getCanSee());
	EXPECT_EQ(e.views().logo->getTag(), fourCC("logo"));
	EXPECT_EQ(e.views().device->getTag(), ControlTag::kUnitPicture);
	EXPECT_EQ(e.views().device->artwork, e.views().artwork);
	EXPECT_EQ(e.views().device->tipMan, e.views().tipMan);
	EXPECT_EQ(e.views().deviceSelector->getTag(), fourCC("esl"));
	EXPECT_EQ(e.views().deviceSelector->cells[3], e.views().deviceSelector->getViewSize());
	EXPECT_EQ(e.views().restoreButton->getTag(), fourCC("RSTR"));
	EXPECT_EQ(e.views().pageBar->artwork, e.views().artwork);
	EXPECT_EQ(oxuf.editorOpen, 1);
	EXPECT_EQ(oxuf.viewsReady, 1);
	EXPECT_TRUE(HID_Platform::Get().scanEnabled);
	// The quiet period after opening: half a second.
	EXPECT_EQ(autoWait.wait, 500000);
	EXPECT_TRUE(autoWait.active);
}

TEST(EditorTree, WindowsOf812PixelsAreShapedFromASmallerArea)
{
	for (int width : {811, 812, 813})
	{
		SCOPED_TRACE(width);
		HeadlessEditor h(width, 487);
		ASSERT_TRUE(h.attach());
		CRect area(0, 0, width, 487);
		if (width == 812)
			area = QVDrawTools::getSmallerRect(area, 0.9, 0.95, 1);
		const CRect expected = QVDrawTools::getShapedRect(area, 1.6666666, 3);
		EXPECT_EQ(h.editor->views().layout->getViewSize(), expected);
		EXPECT_EQ(h.editor->views().topBar->getViewSize().left, expected.left);
	}
}

TEST(EditorTree, CloseDropsEveryViewAndOpenBuildsAFreshTree)
{
	HeadlessEditor h;
	for (int round = 0; round < 2; ++round)
	{
		ASSERT_TRUE(h.attach());
		for (int page : {1, 2, 3, 4, 5, 6, 0, 4, 3})
			h.editor->showPage(static_cast<OX_Pages>(page), -1);
		h.editor->showPedalSelector(true);
		h.ticks(3);
		h.remove();
		Editor& e = *h.editor;
		EXPECT_EQ(e.getFrame(), nullptr);
		for (const void* p :
		     {static_cast<const void*>(e.views().layout), static_cast<const void*>(e.views().mainContainer),
		      static_cast<const void*>(e.views().helpView), static_cast<const void*>(e.views().snapshotPage),
		      static_cast<const void*>(e.views().monitorPage),
		      static_cast<const void*>(e.views().routingPage),
		      static_cast<const void*>(e.views().noDeviceLabel),
		      static_cast<const void*>(e.views().manualButton)})
			EXPECT_EQ(p, nullptr);
		EXPECT_EQ(oxuf.editorOpen, 0);
		EXPECT_EQ(oxuf.viewsReady, 0);
		EXPECT_EQ(h.controller->attached, round + 1);
		EXPECT_EQ(h.controller->removed, round + 1);
		HeadlessEditor::takeCommands();
	}
}

// Without a run loop the window would get no events and no timers: the view
// does not open, starts no timer and is not reported attached.
TEST(EditorTree, NoRunLoopNoWindow)
{
	HeadlessEditor h;
	auto bare = owned<editor_test::BareHostFrame>();
	h.editor->setFrame(bare.get());
	EXPECT_EQ(h.editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
	EXPECT_EQ(h.editor->getFrame(), nullptr);
	EXPECT_EQ(h.controller->attached, 0);
	EXPECT_EQ(oxuf.editorOpen, 0);
	EXPECT_EQ(h.loop.timerCount(), 0u);
	h.editor->setFrame(nullptr);
	EXPECT_EQ(h.editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
	ViewRect r = size(1000, 600);
	EXPECT_EQ(h.editor->onSize(&r), kResultOk);
	EXPECT_EQ(h.tick(), kMessageNotified);
}

// The window hooks mark the frame as being resized while it is open.
TEST(EditorTree, FrameResizeMarkerLivesWithTheWindow)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	CFrame* frame = h.editor->getFrame();
	const bool wasMaximized = maximizeApp();
	EXPECT_TRUE(frame->isInResize());
	if (wasMaximized)
		maximizeApp();
	h.remove();
	maximizeApp(); // no frame to mark: nothing happens
	maximizeApp();
}

// ---------------------------------------------------------------------------
// Pages and states

TEST(EditorPages, PageCommandsInOrder)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	oxuf.curDevice = 1;
	oxuf.curJack = 2;
	HeadlessEditor::takeCommands();
	Editor& e = *h.editor;

	oxuf.pageRequest = 4;
	e.showPage(kPageMonitor, -1);
	EXPECT_EQ(oxuf.pageRequest, -1);
	e.showPage(kPageMonitor, -1);
	ASSERT_NE(e.views().monitorPage, nullptr);
	e.showPage(kPageMain, -1);
	EXPECT_EQ(e.views().monitorPage, nullptr);
	const std::vector<Command> expected = {{120, 0.f, 4, 0}, {110, 1.f, 0, 0}, {120, 0.f, 4, 0},
	                                       {120, 0.f, 0, 0}, {110, 0.f, 0, 0}, {67, 0.f, 2, 0}};
	const auto packets = HeadlessEditor::takeCommands();
	EXPECT_EQ(commandsOf(packets), expected);
	for (const auto& p : packets)
		EXPECT_EQ(p.device, 1);

	// The routing page asks for the unit's routing state when it is built
	// (firmware before 2.7.0.1 until the unit reports its version).
	e.showPage(kPageRouting, -1);
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{
	              {120, 0.f, 1, 0}, {86, 0.f, 2, 0}, {88, 0.f, 2, 0}, {89, 0.f, 2, 0}, {91, 0.f, 2, 0}}));
	e.showPage(kPageRouting, -1); // shown already: no new requests
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()), (std::vector<Command>{{120, 0.f, 1, 0}}));
	// The transformer page asks for the unit's rules and routing.
	e.showPage(kPageTransformer, -1);
	EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()),
	          (std::vector<Command>{{120, 0.f, 2, 0}, {105, 1.f, 0, 0}, {97, 1.f, 0, 0}}));
	for (int page : {3, 5, 6})
	{
		e.showPage(static_cast<OX_Pages>(page), -1);
		EXPECT_EQ(commandsOf(HeadlessEditor::takeCommands()), (std::vector<Command>{{120, 0.f, page, 0}}));
	}
}

TEST(EditorPages, OnePageAtATimeAboveTheMainContainer)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	CFrame* frame = e.getFrame();
	e.showPage(kPageRouting, -1);
	ASSERT_NE(e.views().routingPage, nullptr);
	EXPECT_EQ(e.views().routingPage->listener, static_cast<IControlListener*>(&e));
	EXPECT_EQ(e.views().routingPage->getViewSize(), e.views().mainContainer->getViewSize());
	EXPECT_EQ(e.views().routingPage->artwork, e.views().artwork);
	EXPECT_EQ(e.views().routingPage->helpView, e.views().helpView);
	// The overlays stay above the page.
	EXPECT_EQ(frame->getView(frame->getNbViews() - 1), e.views().helpView);
	EXPECT_EQ(frame->getView(frame->getNbViews() - 2), e.views().tipMan);

	e.showPage(kPageTransformer, -1);
	EXPECT_EQ(e.views().routingPage, nullptr);
	ASSERT_NE(e.views().transformerPage, nullptr);
	EXPECT_EQ(e.views().transformerPage->getBackgroundColor(), CColor(89, 89, 89, 255));

	e.showPage(kPageFirmware, -1);
	EXPECT_EQ(e.views().transformerPage, nullptr);
	ASSERT_NE(e.views().firmwarePage, nullptr);
	EXPECT_EQ(e.views().firmwarePage->recoveryCode, -1);
	EXPECT_EQ(e.views().firmwarePage->getViewSize().getWidth(), e.views().layout->getViewSize().getWidth());
	EXPECT_EQ(oxuf.tipsToFrontRequest, 1);
	// Outside administrator mode a second request leaves the page alone.
	FirmwareUpdater* page = e.views().firmwarePage;
	page->recoveryCode = 17;
	fwf.pageRefresh = 1;
	e.showPage(kPageFirmware, -1);
	EXPECT_EQ(e.views().firmwarePage, page);
	EXPECT_EQ(page->recoveryCode, 17);
	fwf.pageRefresh = 0;

	e.showPage(kPageOptions, -1);
	EXPECT_EQ(e.views().firmwarePage, nullptr);
	ASSERT_NE(e.views().optionsPage, nullptr);
	e.showPage(kPageMain, -1);
	EXPECT_EQ(e.views().optionsPage, nullptr);
	EXPECT_EQ(e.views().monitorPage, nullptr);
	EXPECT_EQ(e.views().snapshotPage, nullptr);
	for (const std::type_info* t : {&typeid(OXC_Routing), &typeid(OXC_Transformer), &typeid(PresetManager),
	                                &typeid(QV_MIDI_Monitor), &typeid(FirmwareUpdater), &typeid(OX_Options)})
		EXPECT_EQ(countOf(frame, *t), 0) << t->name();
}

// The snapshot manager hides the jack page's controls; the routing page
// right after it shows them again under itself.
TEST(EditorPages, SnapshotPageDimsTheMainPage)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	CView* child = e.views().mainContainer->getView(0);
	e.showPage(kPageSnapshots, -1);
	ASSERT_NE(e.views().snapshotPage, nullptr);
	EXPECT_LT(child->getAlphaValue(), 0.001f);
	e.views().nameDialog = new ConfirmName(CRect(0, 0, 10, 10), 1.f, &e, nullptr);
	e.getFrame()->addView(e.views().nameDialog);
	e.showPage(kPageRouting, -1);
	EXPECT_EQ(e.views().snapshotPage, nullptr);
	EXPECT_EQ(e.views().nameDialog, nullptr);
	EXPECT_EQ(countOf(e.getFrame(), typeid(ConfirmName)), 0);
	EXPECT_FLOAT_EQ(child->getAlphaValue(), 1.f);
}

// Opening the snapshot manager closes the on-screen keyboard and clears all
// six keystroke icons.
TEST(EditorPages, SnapshotPageClosesTheKeyboard)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	const auto icons = pageControls<KeyboardIcon>(e, ControlTag::kKeystrokeIcon, 6);
	for (auto* icon : icons)
		icon->setValue(1.f);
	e.views().keyboardView = new CView(CRect(0, 0, 50, 50));
	e.getFrame()->addView(e.views().keyboardView);
	e.showPage(kPageSnapshots, -1);
	EXPECT_EQ(e.views().keyboardView, nullptr);
	for (auto* icon : icons)
		EXPECT_EQ(icon->getValue(), 0.f);
}

TEST(EditorPages, NoDeviceScreenOnceAndGone)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	CFrame* frame = e.getFrame();
	e.showNoConnect(true);
	e.showNoConnect(true);
	EXPECT_EQ(countOf(frame, typeid(TrickyMovableTextLabel)), 1);
	EXPECT_EQ(countOf(frame, typeid(QVSVG_Button)), 1);
	ASSERT_NE(e.views().noDeviceLabel, nullptr);
	EXPECT_EQ(e.views().noDeviceLabel->getViewSize(), frame->getViewSize());
	EXPECT_EQ(std::string(e.views().noDeviceLabel->getText().getString()), "      Plug in your MIDI Ondix");
	EXPECT_EQ(e.views().noDeviceLabel->getBackColor().alpha, 178);
	ASSERT_NE(e.views().manualButton, nullptr);
	EXPECT_EQ(e.views().manualButton->getTag(), fourCC("man"));
	const CRect button = e.views().manualButton->getViewSize();
	EXPECT_NEAR(button.getWidth(), 40, 1e-9);
	EXPECT_NEAR(button.left, 1.7 * 40, 1e-9);
	EXPECT_NEAR(button.top + button.getHeight() / 2, 150, 1e-9);
	EXPECT_EQ(oxuf.tipsToFrontRequest, 1);
	e.showNoConnect(false);
	e.showNoConnect(false);
	EXPECT_EQ(e.views().noDeviceLabel, nullptr);
	EXPECT_EQ(e.views().manualButton, nullptr);
	EXPECT_EQ(countOf(frame, typeid(TrickyMovableTextLabel)), 0);
	EXPECT_EQ(countOf(frame, typeid(QVSVG_Button)), 0);
}

// The pedal-type picker with its fullest column holding `perColumn` choices,
// in two columns.
struct TestPicker
{
	TestPicker(Editor& e, int perColumn, int total)
	{
		picker = pageControl<QVOpenTileSelector>(e, ControlTag::kPedalType);
		picker->clearChoices();
		picker->setColumns(2);
		for (int i = 0; i < total; ++i)
			picker->addTile("tile", "", nullptr, i, CColor(0, 0, 0, 255), 1.f, 0, i < perColumn ? 0 : 1);
	}
	QVOpenTileSelector* picker;
};

TEST(EditorPages, PedalTypePopupHeightFollowsTheFullestColumn)
{
	struct Case
	{
		int perColumn;
		double height, shift;
	} cases[] = {{3, 0.3, -0.338}, {4, 0.5, -0.002}, {5, 0.5, -0.002}, {6, 0.6, 0.08}, {7, 0.6, 0.08}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.perColumn);
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		TestPicker picker(e, c.perColumn, c.perColumn + 2);
		e.showPedalSelector(true);
		ASSERT_NE(e.views().pedalTypePopup, nullptr);
		QVTileSelector* popup = e.views().pedalTypePopup;
		e.showPedalSelector(true);
		EXPECT_EQ(e.views().pedalTypePopup, popup);
		const CRect r = popup->getViewSize();
		const CRect v = e.views().layout->getViewSize();
		EXPECT_NEAR(r.getHeight(), c.height * v.getHeight(), 1e-9);
		EXPECT_NEAR(r.getWidth(), 0.4 * v.getWidth(), 1e-9);
		EXPECT_NEAR(r.right, v.right, 1e-9);
		const double centred = v.top + (v.getHeight() - r.getHeight()) / 2;
		EXPECT_NEAR(r.top - centred, c.shift * r.getHeight(), 1e-9);
		EXPECT_EQ(popup->opener, picker.picker);
		e.showPedalSelector(false);
		EXPECT_EQ(e.views().pedalTypePopup, nullptr);
	}
}

// Firmware before 2.9.3 knows neither the three-button footswitch (6) nor
// the piano pedals (7).
TEST(EditorPages, NewPedalTypesNeedFirmware293)
{
	for (int patch : {2, 3})
	{
		SCOPED_TRACE(patch);
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		TestPicker picker(e, 10, 10);
		picker.picker->setColumns(1);
		ver.store(versionInfo{{}, 2, 9, static_cast<int8_t>(patch), 0});
		e.showPedalSelector(true);
		int index = 0;
		for (auto* choice = picker.picker->firstChoice; choice; choice = choice->next, ++index)
		{
			ASSERT_NE(choice->tile, nullptr);
			const bool disabled = patch == 2 && (index == 6 || index == 7);
			EXPECT_EQ(choice->tile->enabled, !disabled) << index;
			if (choice->tile->nameLabel)
			{
				EXPECT_EQ(choice->tile->nameLabel->enabled, !disabled) << index;
			}
		}
		resetCurrentVersion();
	}
}

// ---------------------------------------------------------------------------
// The first tick's duties

TEST(EditorTick, UnitsComingAndGoingSwitchTheNoDeviceScreen)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	EXPECT_EQ(h.tick(), kMessageNotified);
	EXPECT_NE(e.views().noDeviceLabel, nullptr);

	oxuf.openedChanged = 2;
	h.tick();
	EXPECT_EQ(oxuf.openedChanged, -1);
	EXPECT_TRUE(e.windowState().connectedState);
	EXPECT_EQ(e.views().noDeviceLabel, nullptr);
	EXPECT_EQ(e.views().manualButton, nullptr);
	EXPECT_EQ(e.views().layout->backColour, CColor(229, 229, 229, 255));

	oxuf.openedChanged = 1; // fewer units, still connected: nothing changes
	h.tick();
	EXPECT_EQ(e.views().noDeviceLabel, nullptr);

	e.showPage(kPageSnapshots, -1);
	oxuf.closeOverlaysRequest = 0;
	oxuf.openedChanged = 0;
	h.tick();
	EXPECT_FALSE(e.windowState().connectedState);
	EXPECT_NE(e.views().noDeviceLabel, nullptr);
	EXPECT_EQ(e.views().layout->backColour, CColor(127, 127, 127, 255));
	EXPECT_EQ(e.views().snapshotPage, nullptr);
	EXPECT_EQ(oxuf.closeOverlaysRequest, 1);
	EXPECT_EQ(oxuf.firmwarePageRequest, -1);
	EXPECT_FALSE(e.views().midiActivity->getCanSee());
}

// The last unit goes while the firmware page is open: a page that only
// showed the unit goes with it; one from which an update was started keeps
// the run's error above the no-device message until it is closed with X.
TEST(EditorTick, FirmwarePageOfAFailedRunOutlastsItsUnitUntilClosed)
{
	for (const bool runStarted : {false, true})
	{
		SCOPED_TRACE(runStarted ? "update started" : "page only");
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		Editor& e = *h.editor;
		CFrame* frame = e.getFrame();
		oxuf.openedChanged = 1;
		h.ticks(40); // the window settles: no later rebuild of the page
		ASSERT_TRUE(e.windowState().connectedState);
		e.showPage(kPageFirmware, -1);
		ASSERT_NE(e.views().firmwarePage, nullptr);
		h.ticks(2);
		if (runStarted)
			e.views().firmwarePage->holdRun();
		oxuf.fwState = 1;
		oxuf.fwMessage = 1;
		h.tick();
		EXPECT_EQ(e.views().firmwarePage->updateButton->text, std::string("Error"));

		oxuf.openedChanged = 0;
		h.tick();
		h.tick();
		EXPECT_FALSE(e.windowState().connectedState);
		ASSERT_NE(e.views().noDeviceLabel, nullptr);
		if (!runStarted)
		{
			EXPECT_EQ(e.views().firmwarePage, nullptr);
			continue;
		}
		ASSERT_NE(e.views().firmwarePage, nullptr);
		int page = -1, label = -1;
		for (uint32_t i = 0; i < frame->getNbViews(); ++i)
		{
			if (frame->getView(i) == e.views().firmwarePage)
				page = static_cast<int>(i);
			if (frame->getView(i) == e.views().noDeviceLabel)
				label = static_cast<int>(i);
		}
		EXPECT_GT(page, label) << "the error reads above the message";
		// The text the status line draws next.
		EXPECT_EQ(std::string(e.views().firmwarePage->statusLabel->pendingText),
		          QV_Config::get().firmwareErrorText);

		e.valueChanged(e.views().firmwarePage->closeButton);
		h.tick();
		EXPECT_EQ(e.views().firmwarePage, nullptr);
		EXPECT_NE(e.views().noDeviceLabel, nullptr) << "the no-device screen, not the unit that left";
	}
}

// A window opened while units are already there posts the connection
// itself: the no-device screen lasts one tick at most.
TEST(EditorTick, OpeningWithUnitsConnectsOnTheFirstTick)
{
	HeadlessEditor h;
	oxuf.numOpened = 2;
	ASSERT_TRUE(h.attach());
	EXPECT_EQ(h.editor->views().noDeviceLabel, nullptr);
	EXPECT_EQ(oxuf.openedChanged, 1);
	h.tick();
	EXPECT_TRUE(h.editor->windowState().connectedState);
	EXPECT_EQ(h.editor->views().layout->backColour, CColor(229, 229, 229, 255));
	oxuf.numOpened = 0;
}

// A help text drawn by the overlay raises it to the top on the next tick.
TEST(EditorTick, HelpOverlayIsRaisedWhenItAsks)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	CFrame* frame = e.getFrame();
	e.showPage(kPageOptions, -1);
	h.tick(); // serves the raise that opening asked for
	frame->changeViewZOrder(e.views().helpView, 0);
	h.tick();
	EXPECT_EQ(frame->getView(0), e.views().helpView);
	e.views().helpView->raisePending = true;
	h.tick();
	EXPECT_FALSE(e.views().helpView->raisePending);
	EXPECT_EQ(frame->getView(frame->getNbViews() - 1), e.views().helpView);
}

TEST(EditorTick, OtherMessagesAreAnsweredAndIgnored)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	oxuf.openedChanged = 3;
	EXPECT_EQ(h.editor->notify(h.editor->getIdleTimer(), "something else"), kMessageNotified);
	EXPECT_EQ(h.editor->notify(nullptr, kMsgTimer), kMessageNotified);
	EXPECT_EQ(oxuf.openedChanged, 3);
	oxuf.openedChanged = -1;
}

// A tooltip shown again after its move comes up above the pages, under the
// help overlay, and the window is redrawn on the next tick.
TEST(EditorTick, ShownTooltipIsRaisedBelowTheHelpOverlay)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	CFrame* frame = e.getFrame();
	h.ticks(2);
	frame->changeViewZOrder(e.views().tipMan, 0);
	oxuf.refreshCountdown = -1;
	e.views().tipMan->switchState = -1;
	h.tick();
	EXPECT_EQ(frame->getView(frame->getNbViews() - 2), e.views().tipMan);
	EXPECT_EQ(frame->getView(frame->getNbViews() - 1), e.views().helpView);
	EXPECT_EQ(oxuf.refreshCountdown, 0);
}

// What the window shows: the grey panel under the dark no-device veil with
// the dark top bar, and the light grey panel once a unit is connected.
TEST(EditorTick, PanelGreyUntilAUnitIsConnected)
{
	for (int scale : {1, 2})
	{
		SCOPED_TRACE(scale);
		HeadlessEditor h(500 * scale, 300 * scale);
		ASSERT_TRUE(h.attach());
		h.tick();
		CFrame* frame = h.editor->getFrame();
		auto render = [&] {
			auto context = COffscreenContext::create(CPoint(500 * scale, 300 * scale));
			context->beginDraw();
			frame->platformDrawRect(context, frame->getViewSize());
			context->endDraw();
			return shared(context->getBitmap());
		};
		auto veiled = render();
		const CColor panel = toolkit_test::pixelAt(veiled, 250 * scale, 280 * scale);
		EXPECT_NEAR(panel.red, 127 * 0.3, 2);
		const CColor bar = toolkit_test::pixelAt(veiled, 250 * scale, 20 * scale);
		EXPECT_NEAR(bar.red, 51 * 0.3, 2);

		oxuf.openedChanged = 2;
		h.tick();
		auto connected = render();
		// The panel at the left end of the mode row, which no control
		// covers before the jack's pedal type is known.
		EXPECT_EQ(toolkit_test::pixelAt(connected, 50 * scale, 86 * scale), CColor(229, 229, 229, 255));
		EXPECT_EQ(toolkit_test::pixelAt(connected, 250 * scale, 20 * scale), CColor(51, 51, 51, 255));
	}
}

// The page bar shows which page is up; the monitor's button is the MIDI
// activity panel's.
TEST(EditorPages, PageButtonsFollowThePage)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	PageBar& bar = *e.views().pageBar;
	auto button = [&](const char* tag) {
		auto* b = new QVSVG_Button(CRect(0, 0, 10, 10), &e, fourCC(tag), &e.views().artwork->mSVG_JACK,
		                           kWhiteCColor, 1.f, nullptr, tag, "", "", 1.f);
		bar.addView(b);
		return b;
	};
	bar.editorButton = button("edtr");
	bar.routingButton = button("adv");
	bar.transformerButton = button("trns");
	bar.snapshotButton = button("vprs");
	bar.optionsButton = button("OPT");
	e.views().midiActivity->monitorButton = button("mm");
	const std::vector<std::pair<QVButton*, int>> buttons = {
	    {bar.editorButton, 0},   {bar.routingButton, 1}, {bar.transformerButton, 2},
	    {bar.snapshotButton, 3}, {bar.optionsButton, 6}, {e.views().midiActivity->monitorButton, 4}};
	for (int page : {1, 2, 3, 4, 5, 6, 0, 2})
	{
		SCOPED_TRACE(page);
		e.showPage(static_cast<OX_Pages>(page), -1);
		for (const auto& [b, itsPage] : buttons)
			EXPECT_EQ(b->getValue(), itsPage == page ? 1.f : 0.f) << b->getTag();
	}
	e.views().midiActivity->monitorButton = nullptr;
}

// Losing the units clears the update badge of the firmware button.
TEST(EditorTick, LosingTheUnitsClearsTheUpdateBadge)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	Editor& e = *h.editor;
	auto* icon =
	    new FirmwareIcon(CRect(0, 0, 10, 10), &e, fourCC("fw"), &e.views().artwork->mSVG_FIRMWARE_ICON,
	                     kWhiteCColor, 1.f, nullptr, "Update available", "", "", 1.f);
	e.views().pageBar->addView(icon);
	e.views().pageBar->firmwareButton = icon;
	oxuf.openedChanged = 1;
	h.tick();
	icon->updateBadge = true;
	oxuf.openedChanged = 0;
	h.tick();
	EXPECT_FALSE(icon->updateBadge);
	EXPECT_STREQ(icon->title, "Update Firmware");
}
