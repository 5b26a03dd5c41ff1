// A resized editor equals a freshly opened one: the editor in the host's
// X11 window with two simulated units, its top window resized from outside
// (as a user's drag or `xdotool windowsize` does) on each page, compared
// after the resize has settled with an editor opened at the size it ended
// at: the controls shown, their rectangles (within 1 px) and captions. The
// same holds for the jack page of a view that the host removed and attached
// again, or closed and made anew, and of an editor after the module was
// unloaded and loaded again, with the units left plugged in.
#include "host/EditorHost.h"
#include "tests/app/editor/PrivateHome.h"
#include "tests/core/hid/HidTestSupport.h"

#include "app/editor/ControlMap.h"
#include "app/editor/ControlTags.h"
#include "app/editor/Editor.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"
#include "module/AGainController.h"
#include "platform/gui/CFrame.h"
#include "platform/vst3/sdk/moduleinit.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"
#include "tests/journeys/JourneyScreen.h"
#include "tests/platform/gui/x11/XTestInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace Steinberg;
using NotaboardHost::EditorWindow;

namespace {

struct Size
{
	int width, height;
};

// One line of the control map.
struct Line
{
	long tag = 0;
	int sub = 0;
	int left = 0, top = 0, right = 0, bottom = 0;
	std::string cls;
	bool shown = false;
	double value = 0;
	std::string caption;
};

std::vector<Line> parseMap(const std::string& text)
{
	std::vector<Line> out;
	std::istringstream lines(text);
	for (std::string row; std::getline(lines, row);)
	{
		std::istringstream in(row);
		Line l;
		int shown = 0;
		if (!(in >> l.tag >> l.sub >> l.left >> l.top >> l.right >> l.bottom >> l.cls >> shown >> l.value))
			continue;
		l.shown = shown != 0;
		in.get(); // the blank before the caption
		std::getline(in, l.caption);
		out.push_back(l);
	}
	return out;
}

// What can differ between two editors without a fault: the reports the
// editor has counted, and the rows of the MIDI monitor and what they show,
// which follow the unit's own stream.
bool compared(const Line& l)
{
	return l.cls != "UnitReports" && l.cls != "MonitorRow" && l.cls.rfind("QV_MIDI_MonitorView:", 0) != 0;
}

std::string describe(const Line& l)
{
	return std::to_string(l.tag) + "/" + std::to_string(l.sub) + " " + l.cls + " [" + std::to_string(l.left) +
	       "," + std::to_string(l.top) + "," + std::to_string(l.right) + "," + std::to_string(l.bottom) +
	       "]" + (l.shown ? " shown" : " hidden") + (l.caption.empty() ? "" : " \"" + l.caption + "\"");
}

// Every difference of the resized map from the fresh one: a control shown
// in one and not in the other, or shown in both at places more than 1 px
// apart or with other captions. Lines are paired by tag, sub-index, class
// and their order among the lines of that key.
std::vector<std::string> differences(const std::string& fresh, const std::string& resized)
{
	using Key = std::tuple<long, int, std::string, int>;
	auto keyed = [](const std::string& text) {
		std::map<Key, Line> out;
		std::map<std::tuple<long, int, std::string>, int> seen;
		for (const Line& l : parseMap(text))
			if (compared(l))
				out[{l.tag, l.sub, l.cls, seen[{l.tag, l.sub, l.cls}]++}] = l;
		return out;
	};
	const auto a = keyed(fresh), b = keyed(resized);
	std::vector<std::string> out;
	// A text a view drew is measured by its font, whose pixel size is
	// rounded from a scale reached another way: a pixel more either side.
	auto near = [](const Line& x, const Line& y) {
		const int d = x.cls.ends_with(":text") ? 2 : 1;
		return std::abs(x.left - y.left) <= d && std::abs(x.top - y.top) <= d &&
		       std::abs(x.right - y.right) <= d && std::abs(x.bottom - y.bottom) <= d;
	};
	for (const auto& [key, f] : a)
	{
		const auto it = b.find(key);
		if (it == b.end())
		{
			if (f.shown)
				out.push_back("missing: " + describe(f));
			continue;
		}
		const Line& r = it->second;
		if (f.shown != r.shown || (f.shown && (!near(f, r) || f.caption != r.caption)))
			out.push_back("fresh " + describe(f) + " | resized " + describe(r));
	}
	for (const auto& [key, r] : b)
		if (r.shown && !a.count(key))
			out.push_back("extra: " + describe(r));
	return out;
}

// A step of the walk through the pages: the jack page in a pedal kind (a
// press on its picture, or on the "more" picker's tile), or a page.
struct Step
{
	const char* name;
	int kind; // the pedal kind, or -1 for a page
	int page; // OX_Pages
};

constexpr Step kSteps[] = {
    {"jack-kind3", 3, kPageMain},  {"jack-kind0", 0, kPageMain},          {"jack-kind1", 1, kPageMain},
    {"jack-kind2", 2, kPageMain},  {"jack-kind4", 4, kPageMain},          {"jack-kind5", 5, kPageMain},
    {"jack-kind6", 6, kPageMain},  {"jack-kind7", 7, kPageMain},          {"jack-kind8", 8, kPageMain},
    {"routing", -1, kPageRouting}, {"transformer", -1, kPageTransformer}, {"snapshots", -1, kPageSnapshots},
    {"monitor", -1, kPageMonitor}, {"options", -1, kPageOptions},         {"firmware", -1, kPageFirmware},
};

class EditorResize : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		// An X server of our own: the top window is resized and clicked
		// through XTEST, which must reach no other test's window.
		screen = std::make_unique<journey::Screen>();
		home = editortest::makePrivateHome("nb-editor-resize");
	}
	static void TearDownTestSuite()
	{
		std::error_code ec;
		std::filesystem::remove_all(home, ec);
		screen.reset();
	}
	void SetUp() override
	{
		controller = static_cast<Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
		ASSERT_EQ(controller->initialize(nullptr), kResultOk);
	}
	void TearDown() override { stop(); }
	// The controller, the worker and the units gone, as at the end of a test.
	void stop()
	{
		close();
		controller->terminate();
		controller->release();
		HID_Platform::Get().stopWorkerAndJoin();
		nbsim::unplugAll();
		units.clear();
	}
	// Starts again as a new process would: a new controller and units.
	void restart()
	{
		stop();
		SetUp();
	}
	// The module unloaded with its last instance and loaded again for a new
	// one, as far as one process goes: the controller ended, the module's
	// exit hooks run, then its entry hooks and a new controller. The units
	// stay plugged.
	void reload()
	{
		close();
		controller->terminate();
		controller->release();
		Steinberg::runModuleTerminators();
		Steinberg::runModuleInitializers();
		SetUp();
	}

	// The units: an OXQ2 in colour 1 and an OXIO in colour 2.
	void plugUnits()
	{
		std::string problems;
		for (const auto& config : nbsim::parseSimUnitList("OXQ2:1,OXIO:2", problems))
		{
			units.push_back(nbsim::SimUnit::create(config));
			nbsim::plug(units.back());
		}
		ASSERT_TRUE(problems.empty()) << problems;
	}
	// An editor opened at the stored size; false without a display.
	bool open(Size size)
	{
		// The view reads the stored size from the configuration file.
		const std::string folder = home + "/.QuartzVale/MIDI_ONDIX";
		std::filesystem::create_directories(folder);
		std::ofstream(folder + "/MIDI_ONDIX.cfg")
		    << "lastx;" << size.width << "\nlasty;" << size.height << "\n";
		return openView();
	}
	// A new view from the controller in a new window, attached.
	bool openView()
	{
		view = controller->createView("editor");
		window = std::make_unique<EditorWindow>(view, true);
		if (!window->valid())
			return false;
		EXPECT_EQ(window->attach(), kResultOk);
		return true;
	}
	void close()
	{
		if (window && window->isAttached())
			window->remove();
		window.reset();
		if (view)
			view->release();
		view = nullptr;
	}
	Editor& theEditor() const { return *editor; }
	VSTGUI::CFrame* frame() const { return editor->getFrame(); }

	// Serves the run loop until `done` holds or the generous deadline passes.
	bool serveUntil(const std::function<bool()>& done)
	{
		const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
		while (!done())
		{
			if (std::chrono::steady_clock::now() > end)
				return false;
			window->runOnce(20);
		}
		return true;
	}
	// What keeps the editor from being settled at the size: at the size,
	// done with its resize, every unit answer taken in and the window drawn
	// as the map describes it. Empty once settled.
	std::string unsettled(Size size) const
	{
		ViewRect r;
		view->getSize(&r);
		if (r.getWidth() != size.width || r.getHeight() != size.height)
			return "view " + std::to_string(r.getWidth()) + " x " + std::to_string(r.getHeight());
		if (window->windowWidth() != size.width || window->windowHeight() != size.height)
			return "window " + std::to_string(window->windowWidth()) + " x " +
			       std::to_string(window->windowHeight());
		if (oxuf.resizeSettleCountdown != -1 || oxuf.refreshCountdown != -1 || oxuf.pageRequest != -1)
			return "requests pending";
		if (!outq.empty() || !HID_Platform::Get().inbound.empty())
			return "reports queued";
		for (const auto& unit : units)
			if (unit->pendingReports() != 0)
				return "unit answers pending";
		const auto map = parseMap(controlMapOf(frame()));
		if (map.empty() || map.front().cls != "CFrame" || map.front().value != 0)
			return "left to draw " + std::to_string(map.empty() ? -1 : map.front().value);
		return {};
	}
	bool settled(Size size) const { return unsettled(size).empty(); }
	void waitSettled(Size size)
	{
		ASSERT_TRUE(serveUntil([&] { return settled(size); }))
		    << size.width << " x " << size.height << ": " << unsettled(size);
	}
	// The top window given a new size from outside; the editor answers
	// with its 5:3 size (a pixel or two below the largest one that fits:
	// the host's answer is corrected once more). Gives the size it settled
	// at.
	Size resizeTo(Size asked)
	{
		TestSupport::XTestInput x;
		EXPECT_TRUE(x.valid());
		x.resizeWindow(window->windowId(), asked.width, asked.height);
		const float s = std::min(asked.width / 500.f, asked.height / 300.f);
		Size now{};
		EXPECT_TRUE(serveUntil([&] {
			ViewRect r;
			view->getSize(&r);
			now = {r.getWidth(), r.getHeight()};
			return std::abs(now.width - 500 * s) <= 2 && std::abs(now.height - 300 * s) <= 2 && settled(now);
		})) << asked.width
		    << " x " << asked.height;
		return now;
	}
	// A press and release on the window point, as the frame gets them.
	void clickAt(double x, double y)
	{
		clickTime += 1000; // never a double click
		VSTGUI::CPoint where(x, y);
		frame()->platformOnMouseDown(where, VSTGUI::CButtonState(VSTGUI::kLButton), clickTime);
		where = VSTGUI::CPoint(x, y);
		frame()->platformOnMouseUp(where, VSTGUI::CButtonState(VSTGUI::kLButton));
	}
	// Waits for a shown line of the map and gives it.
	Line waitForLine(const std::function<bool(const Line&)>& match, const std::string& what)
	{
		Line found;
		EXPECT_TRUE(serveUntil([&] {
			for (const Line& l : parseMap(controlMapOf(frame())))
				if (l.shown && match(l))
				{
					found = l;
					return true;
				}
			return false;
		})) << what
		    << "; the map:\n"
		    << controlMapOf(frame());
		return found;
	}
	void clickLine(const Line& l) { clickAt((l.left + l.right) / 2.0, (l.top + l.bottom) / 2.0); }
	// The walk's step, through the window as a user takes it.
	void go(const Step& step, Size size)
	{
		if (step.kind < 0)
		{
			oxuf.pageRequest = step.page;
			waitSettled(size);
			return;
		}
		const int kind = step.kind;
		if (kind < 4)
			clickLine(
			    waitForLine([&](const Line& l) { return l.cls == "PedSelectorTile" && l.value == kind; },
			                "the pedal picture"));
		else
		{
			clickLine(waitForLine(
			    [](const Line& l) {
				    return l.tag == ControlTag::kPedalType && l.cls != "QVSelectorTile" &&
				           l.cls.find(':') == std::string::npos;
			    },
			    "the further-pedal picker"));
			clickLine(waitForLine([&](const Line& l) { return l.cls == "QVSelectorTile" && l.value == kind; },
			                      "the pedal's tile"));
		}
		// The page laid out for the unit's answer.
		waitForLine(
		    [&](const Line& l) { return l.cls == "PedSelector" && std::abs(l.value - kind / 127.0) < 1e-4; },
		    "the unit's answer");
		waitSettled(size);
	}
	// The units connected and the jack page shown and settled at the size.
	void waitForJackPage(Size size)
	{
		EXPECT_TRUE(
		    serveUntil([&] { return theEditor().windowState().connectedState && oxuf.numOpened == 2; }));
		waitForLine([](const Line& l) { return l.cls == "PedSelectorTile"; }, "the jack page");
		waitSettled(size);
	}
	// Opens an editor at the size with the units connected, walks every
	// step and gives the map at each.
	std::vector<std::string> freshMaps(Size size)
	{
		std::vector<std::string> maps;
		if (!open(size))
			return maps;
		waitForJackPage(size);
		for (const Step& step : kSteps)
		{
			go(step, size);
			maps.push_back(controlMapOf(frame()));
		}
		close();
		return maps;
	}
	// Compares each step's map after the resize with the fresh map of its
	// step; the failure lists the first differences of each step.
	void expectEqual(const std::vector<std::string>& fresh, const std::vector<std::string>& resized)
	{
		ASSERT_EQ(fresh.size(), resized.size());
		size_t total = 0;
		for (size_t i = 0; i < fresh.size(); ++i)
			total += expectSame(kSteps[i].name, fresh[i], resized[i]);
		std::printf("differences in all: %zu\n", total);
	}
	// One map against the fresh one; gives the number of differences, the
	// failure lists the first ones.
	static size_t expectSame(const char* what, const std::string& fresh, const std::string& other)
	{
		const auto diff = differences(fresh, other);
		std::string shown;
		for (size_t k = 0; k < diff.size() && k < 12; ++k)
			shown += "  " + diff[k] + "\n";
		EXPECT_TRUE(diff.empty()) << what << ": " << diff.size() << " differences\n" << shown;
		return diff.size();
	}

	static inline std::string home;
	static inline std::unique_ptr<journey::Screen> screen;
	Vst::IEditController* controller = nullptr;
	IPlugView* view = nullptr;
	std::unique_ptr<EditorWindow> window;
	std::vector<std::shared_ptr<nbsim::SimUnit>> units;
	uint64_t clickTime = 0;
};

// Opened at `from`, then on each step resized through `sizes` in turn.
struct Sequence
{
	const char* name;
	Size from;
	std::vector<Size> sizes;
};

void PrintTo(const Sequence& seq, std::ostream* out) { *out << seq.name; }

class EditorResizeSequence : public EditorResize, public ::testing::WithParamInterface<Sequence>
{};

TEST_P(EditorResizeSequence, EveryPageEqualsAFreshEditorAtTheNewSize)
{
	const Sequence& seq = GetParam();
	plugUnits();
	if (!open(seq.from))
		GTEST_SKIP() << window->error();
	waitForJackPage(seq.from);
	std::vector<std::string> resized;
	Size now = seq.from, last{};
	for (const Step& step : kSteps)
	{
		SCOPED_TRACE(step.name);
		if (now.width != seq.from.width || now.height != seq.from.height)
			now = resizeTo(seq.from); // back to where the sequence starts
		go(step, now);
		for (const Size& s : seq.sizes)
			now = resizeTo(s);
		last = now;
		resized.push_back(controlMapOf(frame()));
		if (HasFatalFailure())
			return;
	}
	restart();
	plugUnits();
	expectEqual(freshMaps(last), resized);
}

INSTANTIATE_TEST_SUITE_P(Sequences, EditorResizeSequence,
                         testing::Values(Sequence{"Shrink1000To500", {1000, 600}, {{500, 300}}},
                                         Sequence{"Shrink1000To777", {1000, 600}, {{777, 466}}},
                                         Sequence{
                                             "Grow500To1000Then777", {500, 300}, {{1000, 600}, {777, 466}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The host resizes the window right after attaching, before any unit has
// connected: every page once the units come.
TEST_F(EditorResize, ResizedBeforeAnyUnitConnectedEqualsAFreshEditor)
{
	if (!open({500, 300}))
		GTEST_SKIP() << window->error();
	const Size large = resizeTo({1000, 600});
	EXPECT_FALSE(theEditor().windowState().connectedState);
	plugUnits();
	waitForJackPage(large);
	std::vector<std::string> resized;
	for (const Step& step : kSteps)
	{
		SCOPED_TRACE(step.name);
		go(step, large);
		resized.push_back(controlMapOf(frame()));
		if (HasFatalFailure())
			return;
	}
	restart();
	plugUnits();
	expectEqual(freshMaps(large), resized);
}

// What a host does to the view after it opened with the units connected;
// the window keeps its size.
class EditorLifecycle;
struct HostSequence
{
	const char* name;
	Size size;
	void (*run)(EditorLifecycle& test);
};

void PrintTo(const HostSequence& seq, std::ostream* out) { *out << seq.name; }

class EditorLifecycle : public EditorResize, public ::testing::WithParamInterface<HostSequence>
{
public:
	// The view removed from its window and attached again (a docked or
	// hidden plug-in window).
	void reattach()
	{
		ASSERT_EQ(window->remove(), kResultOk);
		ASSERT_EQ(window->attach(), kResultOk);
	}
	// The window closed with its view, the view released, and a new view
	// made and attached in a new window (a host that destroys the view when
	// its window closes).
	void reopen()
	{
		close();
		ASSERT_TRUE(openView());
	}
	// The module unloaded with its last instance and loaded again for a new
	// one, and a new view opened (a host's last instance removed and a new
	// one added later).
	void reloadAndOpen()
	{
		reload();
		ASSERT_TRUE(openView());
	}
	// Every unit released at the removal and connected again after it.
	bool connectedAfterRelease() const
	{
		for (const auto& unit : units)
		{
			const auto got = unit->received();
			const auto since = hidtest::codesSinceRelease(got);
			if (since.size() == got.size() || std::find(since.begin(), since.end(), 1) == since.end())
				return false;
		}
		return true;
	}
};

// The jack page after the host's sequence, with two units plugged, equals
// the jack page of an editor freshly opened at that size: the units, released
// when the view was removed, were connected again. The module's entry and
// exit hooks run around it, as the module's load and unload run them.
TEST_P(EditorLifecycle, TheJackPageEqualsAFreshOpen)
{
	const HostSequence& seq = GetParam();
	plugUnits();
	Steinberg::runModuleInitializers();
	if (!open(seq.size))
		GTEST_SKIP() << window->error();
	waitForJackPage(seq.size);
	seq.run(*this);
	if (HasFatalFailure())
		return;
	EXPECT_TRUE(serveUntil([&] { return connectedAfterRelease(); }))
	    << "every unit connected after its last release";
	waitForJackPage(seq.size);
	const std::string after = controlMapOf(frame());
	close();
	Steinberg::runModuleTerminators();
	restart();
	plugUnits();
	ASSERT_TRUE(open(seq.size));
	waitForJackPage(seq.size);
	expectSame(seq.name, controlMapOf(frame()), after);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, EditorLifecycle,
    testing::Values(HostSequence{"Reattach", {1000, 600}, [](EditorLifecycle& t) { t.reattach(); }},
                    HostSequence{"Reopen", {500, 300}, [](EditorLifecycle& t) { t.reopen(); }},
                    HostSequence{"Reload", {1000, 600}, [](EditorLifecycle& t) { t.reloadAndOpen(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
