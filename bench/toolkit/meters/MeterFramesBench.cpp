// A frame of a meter knob that was given a new meter level (the meter
// segment is remade, the rest reused), and a frame of a stereo VU meter
// that rose and falls (two bitmap copies), each in a 120 x 120 window.

#include "toolkit/knobs/QVMeterKnob.h"
#include "toolkit/meters/QVVuMeter.h"

#include "bench/support/BenchWindow.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

void BM_KnobFrameWithNewMeterLevel(benchmark::State& state)
{
	BenchWindow window(120, 120);
	auto* knob = new QVMeterKnob(CRect(0, 0, 120, 120), nullptr, 1, "Gain", "Gain", "dB", -60, 6, 1, 0, 1.f,
	                             nullptr, nullptr);
	window.frame->addView(knob);
	knob->setValue(0.5f);
	knob->setControlStyle(1);
	window.draw();
	int i = 0;
	for (auto _ : state)
	{
		knob->setMeter(0.2f + 0.001f * (++i % 500));
		window.draw();
	}
}
BENCHMARK(BM_KnobFrameWithNewMeterLevel)->Unit(benchmark::kMicrosecond);

void BM_StereoVuFrame(benchmark::State& state)
{
	BenchWindow window(120, 120);
	auto* meter = new QVVuMeter(CRect(0, 0, 120, 120));
	window.frame->addView(meter);
	meter->setStereo(true);
	meter->setHoldPeek(true);
	meter->setBackColor(CColor(20, 20, 20, 255));
	window.draw();
	int i = 0;
	for (auto _ : state)
	{
		if (++i % 30 == 0)
			meter->setValue(0.9f, 0.7f);
		window.draw();
	}
}
BENCHMARK(BM_StereoVuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
