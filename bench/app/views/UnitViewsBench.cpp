// A flashing jack redraws every 20 ms: the unit picture of a four-jack unit
// with a pedal in each jack, drawn as the flash draws it (socket face from
// its kept bitmap), and the same with the face made again at every draw.

#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "artwork/SVGPathView.h"

#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

// The store is declared first so that it outlives the window's views.
struct UnitWindow
{
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	BenchWindow window{600, 120};
	OndixDevice* device;

	UnitWindow()
	{
		auto build = COffscreenContext::create(CPoint(4, 4));
		for (const SVGPathView::Member& m : store.members())
			m.artwork->buildPaths(build);
		oxuf.numOpened = 1;
		device = new OndixDevice(CRect(0, 0, 600, 120), nullptr, 106, 1.f);
		device->artwork = &store;
		device->placeOnFrame = [this](CView* view) { window.frame->addView(view); };
		window.frame->addView(device);
		OndixDevMem h{};
		h.layoutVersion = 10;
		h.typeColour = 8;
		device->setType(h);
		const int kinds[] = {DrawPedals::kExpression, DrawPedals::kHiHat, DrawPedals::kEncoder,
		                     DrawPedals::kThreeButton};
		for (int i = 0; i < 4; ++i)
		{
			device->jacks[i]->pedalPresent = true;
			device->jacks[i]->pedalType = static_cast<uint8_t>(kinds[i]);
			device->jacks[i]->positions[0] = 0.5f;
		}
		window.draw();
	}
	~UnitWindow() { oxuf.numOpened = 0; }
	void draw() { window.draw(); }
};

void BM_FlashingJacksKeptSocket(benchmark::State& state)
{
	UnitWindow window;
	for (auto _ : state)
	{
		for (OndixJack* jack : window.device->jacks)
			jack->flashLevel = 0.6f;
		window.draw();
	}
}
BENCHMARK(BM_FlashingJacksKeptSocket);

void BM_FlashingJacksSocketRemade(benchmark::State& state)
{
	UnitWindow window;
	for (auto _ : state)
	{
		for (OndixJack* jack : window.device->jacks)
		{
			jack->flashLevel = 0.6f;
			jack->clearCache();
		}
		window.draw();
	}
}
BENCHMARK(BM_FlashingJacksSocketRemade);

} // namespace
