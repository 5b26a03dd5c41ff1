// The editor made by the controller, as a host shows it: four simulated
// units (OXQ current, OXIO, OXIOB4, OX) found and opened by the USB worker,
// the window at 1000 x 600, the 50 ms tick and a paint of whatever the tick
// invalidated. Argument: 0 with the units idle, 3 with three pedals of the
// current unit moving (the jack page shows one of them). The CPU of the GUI
// thread (ticks and paints) and of the USB worker are reported apart, in
// percent of one core over the span (NB_EDITOR_UNITS_SECONDS, 2 s by
// default). Target while three pedals stream: GUI and worker together under
// 3 % of a core.
#include "app/editor/Editor.h"
#include "app/views/OndixSelector.h"
#include "core/hid/HID_Platform.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"
#include "module/AGainController.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "sim/SimPedalPlayer.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"
#include "tests/app/editor/HeadlessEditor.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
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

// CPU seconds of one thread of this process, from /proc (utime + stime).
double threadCpuSeconds(int tid)
{
	std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	const auto close = text.rfind(')');
	if (close == std::string::npos)
		return 0;
	// Fields after the name: state is field 3; utime and stime are 14 and 15.
	std::istringstream rest(text.substr(close + 2));
	std::string field;
	double utime = 0, stime = 0;
	for (int i = 3; i <= 15 && rest >> field; ++i)
		if (i == 14)
			utime = std::atof(field.c_str());
		else if (i == 15)
			stime = std::atof(field.c_str());
	return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double guiThreadCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_EditorWithUnits(benchmark::State& state)
{
	const int moving = static_cast<int>(state.range(0));
	const char* env = std::getenv("NB_EDITOR_UNITS_SECONDS");
	const double seconds = env ? std::max(0.2, std::atof(env)) : 2.0;

	char pattern[] = "/tmp/nb-editor-units-XXXXXX";
	const std::string home = mkdtemp(pattern);
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();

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
	view->setFrame(host.get());
	bool ok = view->attached(nullptr, kPlatformTypeX11EmbedWindowID) == kResultOk;
	std::vector<int> worker;
	for (int id : threadIds())
		if (!before.count(id))
			worker.push_back(id);

	VSTGUI::CFrame* frame = ok ? e->getFrame() : nullptr;
	auto tickAndPaint = [&] {
		e->notify(e->getIdleTimer(), VSTGUI::kMsgTimer);
		frame->idle();
		context->beginDraw();
		for (const VSTGUI::CRect& r : frame->takeInvalidRects())
			frame->platformDrawRect(context, r);
		context->endDraw();
	};
	if (ok)
	{
		ViewRect size(0, 0, 1000, 600);
		view->onSize(&size);
		// Served as the host does until every unit is open and answered.
		const auto deadline = Clock::now() + std::chrono::seconds(30);
		while (!(e->connectedState && oxuf.numOpened == 4 && e->deviceSelector->headerKnown[3]) &&
		       Clock::now() < deadline)
		{
			tickAndPaint();
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
		}
		ok = e->connectedState && oxuf.numOpened == 4;
	}
	if (!ok)
		state.SkipWithError("the editor did not open the four units");
	else
		for (auto _ : state)
		{
			// Settled: the pictures built and shown once.
			for (int i = 0; i < 20; ++i)
			{
				tickAndPaint();
				std::this_thread::sleep_for(std::chrono::milliseconds(50));
			}
			double workerBefore = 0;
			for (int id : worker)
				workerBefore += threadCpuSeconds(id);
			const double guiBefore = guiThreadCpuSeconds();
			const auto start = Clock::now();
			auto next = start;
			int ticks = 0;
			while (Clock::now() - start < std::chrono::duration<double>(seconds))
			{
				next += std::chrono::milliseconds(50);
				std::this_thread::sleep_until(next);
				tickAndPaint();
				++ticks;
			}
			const double wall = std::chrono::duration<double>(Clock::now() - start).count();
			double workerCpu = -workerBefore;
			for (int id : worker)
				workerCpu += threadCpuSeconds(id);
			state.counters["gui_cpu_percent"] = 100 * (guiThreadCpuSeconds() - guiBefore) / wall;
			state.counters["worker_cpu_percent"] = 100 * workerCpu / wall;
			state.counters["ticks"] = ticks;
			state.counters["worker_threads"] = static_cast<double>(worker.size());
		}
	if (ok)
		view->removed();
	view->setFrame(nullptr);
	view->release();
	controller->terminate();
	controller->release();
	HID_Platform::Get().stopWorkerAndJoin();
	pedals.clear();
	nbsim::unplugAll();
	VSTGUI::RunLoop::release(&loop);
	std::error_code ec;
	std::filesystem::remove_all(home, ec);
}
BENCHMARK(BM_EditorWithUnits)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
