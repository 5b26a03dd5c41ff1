// The GUI layer's own idle cost: a window of twenty labels with the editor
// base's 50 ms timer and nothing dirty, served by our host's run loop for
// 10 s: the process's CPU time over that span. Target: under 1 % of one
// core. The real editor idling with units is app_editor_units_bench.
#include "host/EditorHost.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CTextLabel.h"
#include "platform/gui/editor/VSTGUIEditor.h"
#include "platform/vst3/sdk/editcontroller.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

using namespace Steinberg;
using namespace VSTGUI;

namespace {

class IdleController : public Vst::EditController
{};

// A frame with a few views and the editor's idle pass on every tick.
class IdleEditor : public Vst::VSTGUIEditor
{
public:
	explicit IdleEditor(Vst::EditController* controller) : VSTGUIEditor(controller)
	{
		rect = ViewRect(0, 0, 500, 300);
		setIdleRate(50);
	}
	bool open(void* parent, const PlatformType& type) override
	{
		frame = new CFrame(CRect(0, 0, 500, 300), this);
		auto config = makeFrameConfig(plugFrame);
		if (!frame->open(parent, type, &config))
		{
			frame->forget();
			frame = nullptr;
			return false;
		}
		for (int i = 0; i < 20; ++i)
			frame->addView(new CTextLabel(CRect(10 + 20 * i, 10, 30 + 20 * i, 30), "x"));
		return true;
	}
	void close() override
	{
		if (frame)
			frame->close();
		frame = nullptr;
	}
	CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
	{
		if (sender == getIdleTimer())
			++ticks;
		return VSTGUIEditor::notify(sender, message);
	}
	int ticks{0};
};

double processCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
	return t.tv_sec + t.tv_nsec * 1e-9;
}

void IdleLabelWindowCpu(benchmark::State& state)
{
	if (!std::getenv("DISPLAY"))
	{
		state.SkipWithError("needs an X server (run under tests/support/own-x-server.sh)");
		return;
	}
	auto* controller = new IdleController;
	auto* editor = new IdleEditor(controller);
	{
		NotaboardHost::EditorWindow host(editor, true);
		if (!host.valid())
			state.SkipWithError(host.error().c_str());
		else if (host.attach() != kResultOk)
			state.SkipWithError("the window did not open");
		else
		{
			host.run(500); // first paint
			for (auto _ : state)
			{
				const int ticksBefore = editor->ticks;
				const double cpuBefore = processCpuSeconds();
				const auto wallBefore = std::chrono::steady_clock::now();
				host.run(10000);
				const double cpu = processCpuSeconds() - cpuBefore;
				const double wall =
				    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
				state.counters["cpu_percent_of_one_core"] = 100. * cpu / wall;
				state.counters["ticks"] = editor->ticks - ticksBefore;
			}
			host.remove();
		}
	}
	editor->release();
	controller->release();
}

BENCHMARK(IdleLabelWindowCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
