// The X11 frame hosted through the real IPlugView path: our host's
// top-level window, IPlugFrame and run loop around a test editor, with real
// input injected through XTEST.
#include "tests/platform/gui/x11/X11WindowFixture.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/x11/X11Frame.h"
#include "platform/gui/x11/X11SharedImage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace Steinberg;
using namespace VSTGUI;
using NotaboardHost::EditorWindow;
using TestSupport::TestController;
using TestSupport::TestEditor;
using TestSupport::X11WindowFixture;

namespace {

struct MouseRecord
{
	std::string what;
	CPoint where;
	int32_t buttons;
	float distance;
};

// Fills its rect and records what the pointer does to it.
class RecordingView : public CView
{
public:
	explicit RecordingView(const CRect& r) : CView(r) {}
	void draw(CDrawContext* context) override
	{
		context->setFillColor(color);
		context->drawRect(getViewSize(), kDrawFilled);
		setDirty(false);
	}
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
	{
		events.push_back({"down", where, buttons(), 0.f});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
	{
		if (buttons.getButtonState())
			events.push_back({"drag", where, buttons(), 0.f});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
	{
		events.push_back({"up", where, buttons(), 0.f});
		return kMouseEventHandled;
	}
	bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override
	{
		events.push_back({axis == kMouseWheelAxisY ? "wheelY" : "wheelX", where, buttons(), distance});
		return true;
	}
	int count(const std::string& what) const
	{
		int n = 0;
		for (auto& e : events)
			n += e.what == what;
		return n;
	}
	const MouseRecord* last(const std::string& what) const
	{
		for (auto it = events.rbegin(); it != events.rend(); ++it)
			if (it->what == what)
				return &*it;
		return nullptr;
	}
	CColor color{200, 30, 40, 255};
	std::vector<MouseRecord> events;
};

struct Reports : IControlListener
{
	void valueChanged(CControl* control) override
	{
		texts.push_back(static_cast<CTextEdit*>(control)->getText().getString());
	}
	std::vector<std::string> texts;
};

// Lets only digits through, with the caret of the entry.
struct DigitFilter : ITextEditListener
{
	void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
	{
		auto* entry = edit->getPlatformTextEdit();
		std::string text = entry->getText().getString();
		int32_t p = entry->getCursorPosition();
		if (p >= 1 && !std::isdigit(static_cast<unsigned char>(text[p - 1])))
		{
			text.erase(p - 1, 1);
			entry->setText(text.c_str());
			entry->setCursorPosition(p - 1);
		}
	}
};

class EditorWindowTest : public X11WindowFixture
{
protected:
	EditorWindowTest() : X11WindowFixture(500, 300) {}

	void buildFrame(CFrame* frame) override
	{
		frame->setBackgroundColor(CColor(10, 200, 30, 255));
		view = new RecordingView(CRect(20, 20, 220, 120));
		frame->addView(view);
		field = new CTextEdit(CRect(250, 20, 450, 50), &reports, 1, "");
		field->setBackColor(CColor(255, 255, 255, 255));
		field->setFontColor(CColor(0, 0, 0, 255));
		field->registerTextEditListener(&filter);
		frame->addView(field);
	}

	uint32_t viewWindow() const
	{
		auto* platform = editor->getFrame()->getPlatformFrame();
		return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(platform->getPlatformRepresentation()));
	}

	RecordingView* view{nullptr};
	CTextEdit* field{nullptr};
	Reports reports;
	DigitFilter filter;
};

TEST_F(EditorWindowTest, ClickAndDoubleClickReachTheView)
{
	ASSERT_TRUE(attach());
	pointerAt(50, 60);
	// Both clicks in one batch: the server's times of the two presses stay
	// within the double-click time however late this process runs.
	input.doubleClick();
	ASSERT_TRUE(pumpUntil([&] { return view->count("up") == 2; }));
	std::vector<const MouseRecord*> downs;
	for (const MouseRecord& e : view->events)
		if (e.what == "down")
			downs.push_back(&e);
	ASSERT_EQ(downs.size(), 2u);
	EXPECT_EQ(downs[0]->where, CPoint(50, 60));
	EXPECT_TRUE(CButtonState(downs[0]->buttons).isLeftButton());
	EXPECT_FALSE(CButtonState(downs[0]->buttons).isDoubleClick());
	EXPECT_TRUE(CButtonState(downs[1]->buttons).isDoubleClick());
}

// The pressed view keeps the pointer while it is dragged out of the window.
TEST_F(EditorWindowTest, DragLeavingTheWindowStaysWithThePressedView)
{
	ASSERT_TRUE(attach());
	pointerAt(100, 60);
	input.press(1);
	input.sync();
	ASSERT_TRUE(pumpUntil([&] { return view->count("down") == 1; }));
	pointerAt(700, 100); // the window is 500 wide
	ASSERT_TRUE(pumpUntil([&] {
		auto* drag = view->last("drag");
		return drag && drag->where.x >= 500;
	}));
	input.release(1);
	input.sync();
	ASSERT_TRUE(pumpUntil([&] { return view->count("up") == 1; }));
	EXPECT_EQ(view->last("up")->where, CPoint(700, 100));
	EXPECT_EQ(view->last("drag")->where, CPoint(700, 100));
}

TEST_F(EditorWindowTest, WheelNotchesGiveUnitDistances)
{
	ASSERT_TRUE(attach());
	pointerAt(60, 60);
	input.click(4);
	input.click(5);
	input.click(7);
	input.sync();
	ASSERT_TRUE(pumpUntil([&] { return view->count("wheelY") == 2 && view->count("wheelX") == 1; }));
	std::vector<float> distances;
	for (auto& e : view->events)
		distances.push_back(e.distance);
	EXPECT_EQ(distances, (std::vector<float>{1.f, -1.f, 1.f}));
	EXPECT_EQ(view->count("down"), 0);
}

// Typing "12g3" and Return into a field that filters to digits reports "123".
TEST_F(EditorWindowTest, TypingIntoAFilteredFieldReportsTheFilteredText)
{
	ASSERT_TRUE(attach());
	pointerAt(350, 35);
	input.click();
	ASSERT_TRUE(pumpUntil([&] { return field->getPlatformTextEdit() != nullptr; }));
	// The click gave the view's window the keyboard focus.
	ASSERT_TRUE(pumpUntil([&] { return input.focusWindow() == viewWindow(); }));
	pointerAt(351, 36); // over the open entry: the I-beam
	ASSERT_TRUE(pumpUntil([&] { return editor->getFrame()->getCursor() == kCursorIBeam; }));
	for (uint32_t keysym : {0x31u, 0x32u, 0x67u, 0x33u})
		ASSERT_TRUE(input.typeKeysym(keysym));
	ASSERT_TRUE(input.typeKeysym(0xFF0D)); // Return
	input.sync();
	ASSERT_TRUE(pumpUntil([&] { return !reports.texts.empty(); }))
	    << "entry: "
	    << (field->getPlatformTextEdit() ? field->getPlatformTextEdit()->getText().getString() : "closed");
	EXPECT_EQ(reports.texts, (std::vector<std::string>{"123"}));
	EXPECT_EQ(field->getText(), "123");
	EXPECT_TRUE(field->bWasReturnPressed);
}

TEST_F(EditorWindowTest, InvalidatedViewIsRepaintedOnTheRunLoop)
{
	ASSERT_TRUE(attach());
	EXPECT_EQ(input.pixel(host->windowId(), 30, 30), 0xC81E28);
	view->color = CColor(0, 0, 255, 255);
	view->setDirty(true); // the editor's idle pass turns it into a redraw
	ASSERT_TRUE(pumpUntil([&] { return input.pixel(host->windowId(), 30, 30) == 0x0000FF; }));
}

// The editor hears each paint once the window shows it: a reader of what the
// editor writes then (its control map) sees a finished window.
TEST_F(EditorWindowTest, TheEditorHearsThatTheWindowPaintedWhatWasInvalid)
{
	ASSERT_TRUE(attach());
	const int before = editor->paints;
	EXPECT_GE(before, 1); // the first paint, in the frame's green
	view->color = CColor(0, 0, 255, 255);
	view->invalid();
	EXPECT_FALSE(editor->getFrame()->getInvalidRects().empty());
	ASSERT_TRUE(pumpUntil([&] { return editor->paints > before; }));
	EXPECT_TRUE(editor->paintsLeftNothing);
	EXPECT_TRUE(editor->getFrame()->getInvalidRects().empty());
	EXPECT_TRUE(pumpUntil([&] { return input.pixel(host->windowId(), 30, 30) == 0x0000FF; }));
}

TEST_F(EditorWindowTest, TimerFiresOnTheRunLoopAndChangesItsOwnPeriod)
{
	ASSERT_TRUE(attach());
	int fired = 0;
	auto timer = owned(new CVSTGUITimer(
	    [&](CVSTGUITimer* t) {
		    ++fired;
		    if (fired == 1)
			    t->setFireTime(5);
	    },
	    40, true));
	const auto registrations = host->viewRegistrations();
	ASSERT_TRUE(pumpUntil([&] { return fired >= 5; }));
	EXPECT_EQ(timer->getFireTime(), 5u);
	EXPECT_EQ(host->viewRegistrations(), registrations);
	timer->stop();
	EXPECT_EQ(host->viewRegistrations(), registrations - 1);
}

// The view asks for a new size from its tick: the host resizes its window,
// then tells the view, whose frame and child window follow.
TEST_F(EditorWindowTest, ResizeViewFromTheViewResizesTheWindow)
{
	ASSERT_TRUE(attach());
	bool asked = false;
	editor->onTick = [&] {
		if (asked)
			return;
		asked = true;
		ViewRect size(0, 0, 600, 360);
		editor->hostFrame()->resizeView(editor, &size);
	};
	ASSERT_TRUE(pumpUntil([&] { return host->resizeRequests() == 1; }));
	EXPECT_EQ(host->windowWidth(), 600);
	EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 600, 360));
	int w = 0, h = 0;
	ASSERT_TRUE(input.windowSize(host->windowId(), w, h));
	EXPECT_EQ(w, 600);
	EXPECT_EQ(h, 360);
	// The child window is resized by the view's own connection.
	EXPECT_TRUE(pumpUntil([&] { return input.windowSize(viewWindow(), w, h) && w == 600 && h == 360; }));
	ASSERT_TRUE(pumpUntil([&] { return input.pixel(host->windowId(), 590, 350) == 0x0AC81E; }));
}

TEST_F(EditorWindowTest, RemoveLeavesNoRegistrationAndAttachWorksAgain)
{
	for (int round = 1; round <= 2; ++round)
	{
		SCOPED_TRACE(round);
		ASSERT_TRUE(attach());
		EXPECT_EQ(controller->attached, round);
		// The X descriptor and the editor's idle timer at least.
		EXPECT_GE(host->viewRegistrations(), 2u);
		pointerAt(40, 40);
		input.click();
		ASSERT_TRUE(pumpUntil([&] { return view->count("up") == 1; }));
		EXPECT_EQ(host->remove(), kResultOk);
		EXPECT_EQ(host->viewRegistrations(), 0u);
		EXPECT_EQ(RunLoop::get(), nullptr);
		EXPECT_EQ(controller->removed, round);
		EXPECT_EQ(editor->getFrame(), nullptr);
	}
}

TEST_F(EditorWindowTest, ScreenshotShowsTheView)
{
	ASSERT_TRUE(attach());
	auto* shot = editor->getFrame()->getPlatformFrame()->takeScreenshot();
	ASSERT_NE(shot, nullptr);
	EXPECT_EQ(shot->getWidth(), 500);
	EXPECT_EQ(shot->getPixel(30, 30) & 0xFFFFFF, 0xC81E28u);
	shot->forget();
	std::string path = ::testing::TempDir() + "editor-window.png";
	EXPECT_TRUE(host->saveScreenshot(path));
	EXPECT_EQ(std::remove(path.c_str()), 0);
}

// The host program's editor mode: run, save a screenshot, close.
TEST_F(EditorWindowTest, RunEditorSavesAScreenshotAndClosesTheView)
{
	host.reset();
	NotaboardHost::EditorOptions options;
	options.seconds = 1;
	options.screenshotPng = ::testing::TempDir() + "run-editor.png";
	testing::internal::CaptureStderr();
	int exitCode = NotaboardHost::runEditor(IPtr<IPlugView>(editor), options);
	std::string log = testing::internal::GetCapturedStderr();
	EXPECT_EQ(exitCode, 0) << log;
	EXPECT_GE(editor->ticks, 5);
	EXPECT_EQ(controller->attached, 1);
	EXPECT_EQ(controller->removed, 1);
	EXPECT_EQ(editor->hostFrame(), nullptr); // setFrame(nullptr) after removed
	EXPECT_EQ(std::remove(options.screenshotPng.c_str()), 0);

	options.noRunLoop = true;
	testing::internal::CaptureStderr();
	exitCode = NotaboardHost::runEditor(IPtr<IPlugView>(editor), options);
	log = testing::internal::GetCapturedStderr();
	EXPECT_EQ(exitCode, 1);
	EXPECT_NE(log.find("offered no run loop"), std::string::npos) << log;
	EXPECT_EQ(controller->attached, 1);
}

// A frame opened directly in a window on the standalone loop (no plug-in
// view around it): painted, and nothing left in the loop once closed.
TEST_F(EditorWindowTest, FrameOnTheStandaloneLoop)
{
	ASSERT_TRUE(attach()); // shows the host's window; the new frame opens above the view
	auto* hostLoop = RunLoop::get();
	auto loop = std::make_shared<StandaloneRunLoop>();
	X11::installFrameFactory();
	X11::FrameConfig config;
	config.runLoop = loop;
	auto* frame = new CFrame(CRect(0, 0, 200, 100));
	frame->setBackgroundColor(CColor(0, 0, 255, 255));
	void* parent = reinterpret_cast<void*>(uintptr_t(host->windowId()));
	ASSERT_TRUE(frame->open(parent, PlatformType::kX11EmbedWindowID, &config));
	EXPECT_EQ(RunLoop::get(), loop.get());
	EXPECT_GE(loop->registrationCount(), 1u);
	auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
	while (input.pixel(host->windowId(), 10, 10) != 0x0000FF && std::chrono::steady_clock::now() < end)
		loop->loop().runOnce(10);
	EXPECT_EQ(input.pixel(host->windowId(), 10, 10), 0x0000FF);
	frame->close();
	EXPECT_EQ(loop->registrationCount(), 0u);
	EXPECT_EQ(RunLoop::get(), hostLoop);
}

// A host without a run loop: the view refuses to open a window that could
// never get an event.
TEST_F(EditorWindowTest, AttachWithoutRunLoopFailsCleanly)
{
	host = std::make_unique<EditorWindow>(editor, false);
	ASSERT_TRUE(host->valid());
	testing::internal::CaptureStderr();
	EXPECT_EQ(host->attach(), kResultFalse);
	std::string log = testing::internal::GetCapturedStderr();
	EXPECT_NE(log.find("no run loop"), std::string::npos) << log;
	EXPECT_FALSE(host->isAttached());
	EXPECT_EQ(host->viewRegistrations(), 0u);
	EXPECT_EQ(controller->attached, 0);
	EXPECT_FALSE(editor->getIdleTimer()->isRunning());
	EXPECT_EQ(editor->getFrame(), nullptr);
}

// Shared memory segments this process made that still exist, attached by
// it or by the X server (the system lists them until both let go).
int segmentsOfThisProcess()
{
	std::ifstream in("/proc/sysvipc/shm");
	std::string line;
	std::getline(in, line); // the heading
	int count = 0;
	while (std::getline(in, line))
	{
		std::istringstream fields(line);
		long long key = 0, id = 0, perms = 0, size = 0, creator = 0;
		if (fields >> key >> id >> perms >> size >> creator && creator == getpid())
			++count;
	}
	return count;
}

struct CopyPath
{
	const char* name;
	bool sharedMemory; // else the pixels go through the socket
};

void PrintTo(const CopyPath& c, std::ostream* os) { *os << c.name; }

// The two ways the back buffer reaches the window (the X server here
// offers shared memory; the variable turns it off) show the same pixels.
class WindowCopyTest : public EditorWindowTest, public ::testing::WithParamInterface<CopyPath>
{
protected:
	void SetUp() override
	{
		if (!GetParam().sharedMemory)
			setenv(X11::SharedImage::kDisableVariable, "1", 1);
		EditorWindowTest::SetUp();
		// A display on another machine, or a server built without it, has
		// only the socket: the other row covers that.
		if (!IsSkipped() && GetParam().sharedMemory && !input.hasExtension("MIT-SHM"))
			GTEST_SKIP() << "the X server offers no MIT-SHM";
	}

	void TearDown() override
	{
		EditorWindowTest::TearDown();
		unsetenv(X11::SharedImage::kDisableVariable);
	}

	// The view asks for a size, as the editor's own resize does; until the
	// window shows the frame's green at its far corner.
	void resizeTo(int w, int h)
	{
		ViewRect size(0, 0, w, h);
		ASSERT_EQ(editor->hostFrame()->resizeView(editor, &size), kResultTrue);
		ASSERT_TRUE(pumpUntil([&] {
			int vw = 0, vh = 0;
			return input.windowSize(viewWindow(), vw, vh) && vw == w && vh == h &&
			       input.pixel(host->windowId(), w - 1, h - 1) == 0x0AC81E;
		}));
	}

	void expectViewIn(uint32_t color)
	{
		EXPECT_TRUE(pumpUntil([&] { return input.pixel(host->windowId(), 30, 30) == color; }))
		    << std::hex << input.pixel(host->windowId(), 30, 30);
		EXPECT_EQ(input.pixel(host->windowId(), 219, 119), color);
		EXPECT_EQ(input.pixel(host->windowId(), 220, 120), 0x0AC81E);
		EXPECT_EQ(input.pixel(host->windowId(), 5, 5), 0x0AC81E);
	}

	// The segment in use while the view is open, freed once it is removed.
	int segmentsWhileOpen() const { return GetParam().sharedMemory ? 1 : 0; }
};

// A repaint, a resize down (the segment kept), a resize up (a larger one
// replaces it, the old one freed), and the view removed and attached again.
TEST_P(WindowCopyTest, PixelsArriveThroughResizesAndReopening)
{
	ASSERT_TRUE(attach());
	expectViewIn(0xC81E28);
	EXPECT_EQ(segmentsOfThisProcess(), segmentsWhileOpen());

	view->color = CColor(0, 0, 255, 255);
	view->invalid();
	expectViewIn(0x0000FF);

	resizeTo(300, 160);
	expectViewIn(0x0000FF);
	EXPECT_EQ(segmentsOfThisProcess(), segmentsWhileOpen());

	resizeTo(700, 450);
	expectViewIn(0x0000FF);
	EXPECT_TRUE(pumpUntil([&] { return segmentsOfThisProcess() == segmentsWhileOpen(); }))
	    << segmentsOfThisProcess();
	view->color = CColor(250, 250, 0, 255);
	view->invalid();
	expectViewIn(0xFAFA00);

	ASSERT_EQ(host->remove(), kResultOk);
	EXPECT_TRUE(pumpUntil([&] { return segmentsOfThisProcess() == 0; })) << segmentsOfThisProcess();

	ASSERT_TRUE(attach()); // a new frame, its view in its first colour
	expectViewIn(0xC81E28);
	EXPECT_EQ(segmentsOfThisProcess(), segmentsWhileOpen());
	ASSERT_EQ(host->remove(), kResultOk);
	EXPECT_TRUE(pumpUntil([&] { return segmentsOfThisProcess() == 0; })) << segmentsOfThisProcess();
}

// A host that destroys its window before removing the view: the segment is
// freed at once, and the view still paints and is removed cleanly.
TEST_P(WindowCopyTest, WindowDestroyedUnderTheView)
{
	ASSERT_TRUE(attach());
	input.destroyWindow(viewWindow());
	EXPECT_TRUE(pumpUntil([&] { return segmentsOfThisProcess() == 0; })) << segmentsOfThisProcess();
	view->invalid();
	const int painted = editor->paints;
	ASSERT_TRUE(pumpUntil([&] { return editor->paints > painted; }));
	auto* shot = editor->getFrame()->getPlatformFrame()->takeScreenshot();
	ASSERT_NE(shot, nullptr);
	EXPECT_EQ(shot->getPixel(30, 30) & 0xFFFFFF, 0xC81E28u);
	shot->forget();
	EXPECT_EQ(host->remove(), kResultOk);
}

INSTANTIATE_TEST_SUITE_P(CopyPaths, WindowCopyTest,
                         ::testing::Values(CopyPath{"SharedMemory", true},
                                           CopyPath{"ThroughTheSocket", false}),
                         [](const ::testing::TestParamInfo<CopyPath>& info) {
	                         return std::string(info.param.name);
                         });

} // namespace
