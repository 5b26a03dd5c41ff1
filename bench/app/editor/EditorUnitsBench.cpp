// The editor made by the controller, as a host shows it: four simulated
// units (OXQ current, OXIO, OXIOB4, OX) found and opened by the USB worker,
// the window at 1000 x 600, the 50 ms tick and a paint of whatever the tick
// invalidated. Arguments: the pedals moving (0 with the units idle, 3 with
// three pedals of the current unit moving, the jack page showing one of
// them); the window (0: an offscreen surface ticked and painted here, 1: a
// real X window served by our host's run loop, its paints copied to the X
// server; needs an X server: bench/README.md); the control map (1: written
// to a file as NOTABOARD_CONTROL_MAP asks, as every journey runs); and a
// pop-up left open (1: the transformer page with its source type pop-up;
// an open pop-up that nothing changes should cost what an idle window
// costs). The
// measured span starts once the start-up phase after the units answered is
// over (NB_EDITOR_UNITS_SETTLE seconds, 5 by default) and lasts
// NB_EDITOR_UNITS_SECONDS (5 by default); the CPU of the GUI thread (ticks
// and paints) and of the USB worker are read from each thread's own CPU
// clock and reported apart, in percent of one core. Targets: GUI thread
// under 2 % of a core while three pedals stream and under 0.2 % idle, in
// the real window; idle with the control map under 0.5 %.
//
// BM_TickWakeUpFloor is the least an idle window can cost: the same loop
// with one quiet descriptor and a 50 ms timer that does nothing, measured
// the same way. What the idle editor takes above it is its own work.
#include "app/editor/Editor.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/OndixSelector.h"
#include "core/hid/HID_Platform.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"
#include "host/EditorHost.h"
#include "module/AGainController.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/RunLoop.h"
#include "sim/SimPedalPlayer.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"
#include "tests/app/editor/HeadlessEditor.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using Clock = std::chrono::steady_clock;

namespace {

std::set<int> threadIds()
{
	std::set<int> ids;
	if (DIR* d = opendir("/proc/self/task"))
	{
		while (dirent* e = readdir(d))
			if (e->d_name[0] != '.')
				ids.insert(std::atoi(e->d_name));
		closedir(d);
	}
	return ids;
}

// CPU seconds of one thread of this process: the scheduler's own count of
// its time on a core, in nanoseconds (schedstat), not the 10 ms ticks of
// /proc's stat.
double threadCpuSeconds(int tid)
{
	std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
	unsigned long long ns = 0;
	in >> ns;
	return static_cast<double>(ns) * 1e-9;
}

double guiThreadCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double secondsFromEnvironment(const char* name, double fallback)
{
	const char* env = std::getenv(name);
	return env ? std::max(0.2, std::atof(env)) : fallback;
}

void BM_EditorWithUnits(benchmark::State& state)
{
	const int moving = static_cast<int>(state.range(0));
	const bool realWindow = state.range(1) != 0;
	const bool controlMap = state.range(2) != 0;
	const bool popUp = state.range(3) != 0;
	const double seconds = secondsFromEnvironment("NB_EDITOR_UNITS_SECONDS", 5.0);
	const double settle = secondsFromEnvironment("NB_EDITOR_UNITS_SETTLE", 5.0);
	if (realWindow && !std::getenv("DISPLAY"))
	{
		state.SkipWithError("needs an X server (run under tests/support/own-x-server.sh)");
		return;
	}

	char pattern[] = "/tmp/nb-editor-units-XXXXXX";
	const std::string home = mkdtemp(pattern);
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();
	// The window's size, as the host keeps it.
	std::filesystem::create_directories(home + "/.QuartzVale/MIDI_ONDIX");
	std::ofstream(home + "/.QuartzVale/MIDI_ONDIX/MIDI_ONDIX.cfg") << "lastx;1000\nlasty;600\n";
	if (controlMap)
		setenv("NOTABOARD_CONTROL_MAP", (home + "/control.map").c_str(), 1);
	else
		unsetenv("NOTABOARD_CONTROL_MAP");

	std::vector<std::shared_ptr<nbsim::SimUnit>> units;
	for (int model : {1, 2, 8, 0})
	{
		nbsim::SimUnitConfig config;
		config.modelType = model;
		config.colour = static_cast<int>(units.size());
		units.push_back(nbsim::SimUnit::create(config));
		nbsim::plug(units.back());
	}
	std::vector<std::unique_ptr<nbsim::SimPedalPlayer>> pedals;
	for (int jack = 0; jack < moving; ++jack)
	{
		nbsim::PedalScript script;
		std::string problem;
		nbsim::parsePedalScript("sweep", script, problem);
		pedals.push_back(std::make_unique<nbsim::SimPedalPlayer>(units[0], jack, script));
	}

	VSTGUI::FakeRunLoop loop;
	if (!realWindow)
		VSTGUI::RunLoop::set(&loop);
	auto host = owned<editor_test::HostFrame>();
	auto* controller =
	    static_cast<Vst::IEditController*>(Notaboard::AGainController::createInstance(nullptr));
	controller->initialize(nullptr);
	IPlugView* view = controller->createView("editor");
	Editor* e = ::editor;
	auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(1000, 600));
	// Text is laid out once before the worker starts, so that the only new
	// thread of the attach is the worker.
	context->setFont(VSTGUI::kNormalFont);
	context->getStringWidth("x");
	const std::set<int> before = threadIds();
	std::unique_ptr<NotaboardHost::EditorWindow> window;
	bool ok = false;
	if (realWindow)
	{
		window = std::make_unique<NotaboardHost::EditorWindow>(view, true);
		ok = window->valid() && window->attach() == kResultOk;
	}
	else
	{
		view->setFrame(host.get());
		ok = view->attached(nullptr, kPlatformTypeX11EmbedWindowID) == kResultOk;
	}
	std::vector<int> worker;
	for (int id : threadIds())
		if (!before.count(id))
			worker.push_back(id);

	VSTGUI::CFrame* frame = ok ? e->getFrame() : nullptr;
	// Serves the window for a span as its host does: the offscreen one
	// ticked every 50 ms and painted at once, the real one by the host's
	// run loop (its timer, the X server's exposures and input).
	auto serve = [&](Clock::duration span, const std::function<bool()>& done) {
		const auto start = Clock::now();
		auto next = start;
		while (Clock::now() - start < span && !(done && done()))
			if (realWindow)
			{
				// Without a condition to look at, the loop runs the whole span
				// as the host's does: no wake-ups of the bench's own.
				const auto left =
				    std::chrono::duration_cast<std::chrono::milliseconds>(span - (Clock::now() - start));
				window->run(done ? 50 : std::max(1, static_cast<int>(left.count())));
			}
			else
			{
				next += std::chrono::milliseconds(50);
				std::this_thread::sleep_until(next);
				e->notify(e->getIdleTimer(), VSTGUI::kMsgTimer);
				frame->idle();
				context->beginDraw();
				for (const VSTGUI::CRect& r : frame->takeInvalidRects())
					frame->platformDrawRect(context, r);
				context->endDraw();
			}
	};
	if (ok)
	{
		if (!realWindow)
		{
			ViewRect size(0, 0, 1000, 600);
			view->onSize(&size);
		}
		// Served until every unit is open and answered.
		serve(std::chrono::seconds(30), [&] {
			return e->windowState().connectedState && oxuf.numOpened == 4 &&
			       e->views().deviceSelector->headerKnown[3];
		});
		ok =
		    e->windowState().connectedState && oxuf.numOpened == 4 && frame->getViewSize().getWidth() == 1000;
		if (ok && popUp)
		{
			// Opened as a click on the picker opens it.
			e->showPage(kPageTransformer, -1);
			OXC_Transformer* page = e->views().transformerPage;
			if (page && page->sourceTypeSelector)
			{
				page->sourceTypeSelector->setValue(1.f);
				page->valueChanged(page->sourceTypeSelector);
			}
			ok = page && page->openSelector;
		}
	}
	if (!ok)
		state.SkipWithError(popUp ? "the transformer page's type pop-up did not open"
		                          : "the editor did not open the four units at 1000 x 600");
	else
		for (auto _ : state)
		{
			// Past the start-up phase: the pictures built and shown, the
			// tooltips and notices of the connection settled.
			serve(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settle)), {});
			double workerBefore = 0;
			for (int id : worker)
				workerBefore += threadCpuSeconds(id);
			const double guiBefore = guiThreadCpuSeconds();
			const auto start = Clock::now();
			serve(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)), {});
			const double wall = std::chrono::duration<double>(Clock::now() - start).count();
			double workerCpu = -workerBefore;
			for (int id : worker)
				workerCpu += threadCpuSeconds(id);
			state.counters["gui_cpu_percent"] = 100 * (guiThreadCpuSeconds() - guiBefore) / wall;
			state.counters["worker_cpu_percent"] = 100 * workerCpu / wall;
			state.counters["worker_threads"] = static_cast<double>(worker.size());
		}
	if (realWindow)
	{
		if (ok)
			window->remove();
		window.reset();
	}
	else
	{
		if (ok)
			view->removed();
		view->setFrame(nullptr);
	}
	view->release();
	controller->terminate();
	controller->release();
	HID_Platform::Get().stopWorkerAndJoin();
	pedals.clear();
	nbsim::unplugAll();
	if (!realWindow)
		VSTGUI::RunLoop::release(&loop);
	unsetenv("NOTABOARD_CONTROL_MAP");
	std::error_code ec;
	std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_EditorWithUnits)
    ->ArgNames({"pedals", "xwindow", "map", "popup"})
    ->Args({0, 0, 0, 0})
    ->Args({3, 0, 0, 0})
    ->Args({0, 1, 0, 0})
    ->Args({3, 1, 0, 0})
    ->Args({0, 1, 1, 0})
    ->Args({0, 0, 1, 0})
    ->Args({0, 1, 0, 1})
    ->Args({0, 0, 0, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_TickWakeUpFloor(benchmark::State& state)
{
	const double seconds = secondsFromEnvironment("NB_EDITOR_UNITS_SECONDS", 5.0);
	const double settle = secondsFromEnvironment("NB_EDITOR_UNITS_SETTLE", 5.0);
	int quiet[2];
	if (pipe(quiet) != 0)
	{
		state.SkipWithError("no pipe for the quiet descriptor");
		return;
	}
	VSTGUI::PollLoop loop;
	loop.addDescriptor(quiet[0], [] {});
	loop.addTimer(50, [] {});
	for (auto _ : state)
	{
		loop.run(static_cast<int64_t>(settle * 1000));
		const double before = guiThreadCpuSeconds();
		const auto start = Clock::now();
		loop.run(static_cast<int64_t>(seconds * 1000));
		const double wall = std::chrono::duration<double>(Clock::now() - start).count();
		state.counters["gui_cpu_percent"] = 100 * (guiThreadCpuSeconds() - before) / wall;
	}
	close(quiet[0]);
	close(quiet[1]);
}
BENCHMARK(BM_TickWakeUpFloor)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
