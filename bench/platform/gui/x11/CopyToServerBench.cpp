// The copy of a paint's changed rects to the X server, in a real window
// served by our host's run loop (needs an X server: bench/README.md). A 1000 x 600
// frame painted in the shape of the jack page's streaming paints (a 440 x
// 230 box and three read-outs), each rect a plain fill, so that the copy,
// the wait for the server and the loop's wake-ups are most of what is
// measured. Argument: 1 through the shared memory segment where the server
// offers MIT-SHM, 0 through the socket (as with NOTABOARD_X11_NO_MITSHM).
// Reported: the GUI thread's CPU per paint, from its own CPU clock.
#include "host/EditorHost.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/x11/X11SharedImage.h"
#include "tests/platform/gui/editor/TestEditor.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <vector>

using namespace VSTGUI;
using TestSupport::TestController;
using TestSupport::TestEditor;

namespace {

// Fills what it is asked to draw, in a colour that changes every paint.
class FillView : public CView
{
public:
	using CView::CView;
	void draw(CDrawContext* context) override
	{
		context->setFillColor(CColor(shade, 120, 255 - shade, 255));
		context->drawRect(getViewSize(), kDrawFilled);
		setDirty(false);
	}
	uint8_t shade{0};
};

double threadCpuSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_PaintCopyToServer(benchmark::State& state)
{
	if (!std::getenv("DISPLAY"))
	{
		state.SkipWithError("needs an X server (run under tests/support/own-x-server.sh)");
		return;
	}
	const bool sharedMemory = state.range(0) != 0;
	if (sharedMemory)
		unsetenv(X11::SharedImage::kDisableVariable);
	else
		setenv(X11::SharedImage::kDisableVariable, "1", 1);
	const std::vector<CRect> rects{CRect(500, 300, 940, 530), CRect(60, 40, 150, 62), CRect(60, 80, 150, 102),
	                               CRect(60, 120, 150, 142)};
	auto* controller = new TestController;
	auto* editor = new TestEditor(controller, 1000, 600);
	FillView* view = nullptr;
	editor->build = [&](CFrame* frame) {
		view = new FillView(CRect(0, 0, 1000, 600));
		frame->addView(view);
	};
	{
		NotaboardHost::EditorWindow host(editor, true);
		if (!host.valid())
			state.SkipWithError(host.error().c_str());
		else if (host.attach() != Steinberg::kResultOk)
			state.SkipWithError("the window did not open");
		else
		{
			host.run(300); // the first paint
			const double cpuBefore = threadCpuSeconds();
			int paints = 0;
			for (auto _ : state)
			{
				const int before = editor->paints;
				view->shade = static_cast<uint8_t>(view->shade + 7);
				for (const CRect& r : rects)
					view->invalidRect(r);
				while (editor->paints == before)
					host.runOnce(100);
				++paints;
			}
			const double cpu = threadCpuSeconds() - cpuBefore;
			state.counters["gui_cpu_us_per_paint"] = 1e6 * cpu / paints;
			host.remove();
		}
	}
	editor->release();
	controller->release();
	unsetenv(X11::SharedImage::kDisableVariable);
}

BENCHMARK(BM_PaintCopyToServer)->ArgName("shm")->Arg(0)->Arg(1)->Iterations(300)->UseRealTime();

} // namespace
