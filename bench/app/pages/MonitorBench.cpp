// The monitor page open with its filter options: one report 0x99 of seven
// events, each read, shown on its class's lamp, tested against the filter
// and added to the list (target: under 50 us, no allocation); and one draw
// of the list with fifteen rows and the scroll bar (target: under 2 ms),
// alone (argument 0) and under the open filter options, which are drawn
// again with it (argument 1).

#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"

#include "bench/support/BenchWindow.h"
#include "bench/support/CountedNew.h"

#include <benchmark/benchmark.h>

using namespace VSTGUI;

namespace {

struct OpenMonitor
{
	OpenMonitor() : window(700, 400), store(CRect(0, 0, 1, 1), 1.f)
	{
		auto build = COffscreenContext::create(CPoint(4, 4));
		for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
		         &store.mSVG_FILTER, &store.mSVG_COG2, &store.mSVG_MIDI_MODES, &store.mSVG_USB_PORT,
		         &store.mSVG_MIDI_PORT, &store.mSVG_USB_B_PORT})
			art->buildGuarded(build);
		page = new QV_MIDI_Monitor(CRect(0, 0, 700, 400), 1.f, nullptr, nullptr, &store);
		window.frame->addView(page);
		window.draw();
		page->configureButton->setValue(1.f);
		page->valueChanged(page->configureButton);
		window.draw();
	}
	BenchWindow window;
	SVGPathView store;
	QV_MIDI_Monitor* page;
};

// Seven events of a report 0x99: notes, controllers, clock, a whole SysEx.
void fillReport(uint8_t* report)
{
	const uint8_t events[7][8] = {{0x90, 1, 0x12, 0, 60, 0, 100, 0}, {0x80, 1, 0x12, 0, 60, 0, 0, 0},
	                              {0xB0, 2, 0x3B, 8, 7, 0, 64, 0},   {0xF8, 0, 0x2F, 0, 0, 0, 0, 0},
	                              {0xE0, 3, 0x40, 0, 0, 0, 0, 32},   {0xF0, 0, 0x1A, 0, 9, 0, 0, 0},
	                              {0xC0, 16, 0x10, 0, 5, 0, 0, 0}};
	report[0] = 0x99;
	report[2] = 7;
	for (int i = 0; i < 7; ++i)
		for (int b = 0; b < 8; ++b)
			report[4 + 8 * i + b] = events[i][b];
}

void BM_MonitorReportOfSevenEvents(benchmark::State& state)
{
	OpenMonitor monitor;
	QV_MIDI_Monitor* page = monitor.page;
	uint8_t report[64] = {};
	fillReport(report);
	oxuf.monitorFilterMask = 7;
	const long before = countedAllocations.load();
	for (auto _ : state)
	{
		const int count = report[2] < 7 ? report[2] : 7;
		for (int i = 0; i < count; ++i)
		{
			MIDIEvent e = MIDIEvent::read(report + 4 + MIDIEvent::kSize * i);
			if (page->filterOptions)
				page->filterOptions->processActivity(e);
			if (page->filterButton->getValue() != 0 && (monitorClass(e) & oxuf.monitorFilterMask))
				continue;
			page->eventList->addEvent(e);
		}
		benchmark::ClobberMemory();
	}
	state.counters["allocations"] = benchmark::Counter(
	    static_cast<double>(countedAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MonitorReportOfSevenEvents);

void BM_MonitorListDrawFifteenRows(benchmark::State& state)
{
	OpenMonitor monitor;
	if (state.range(0) == 0)
	{
		monitor.page->configureButton->setValue(0.f);
		monitor.page->valueChanged(monitor.page->configureButton);
	}
	QV_MIDI_MonitorView* list = monitor.page->eventList;
	uint8_t report[64] = {};
	fillReport(report);
	for (int n = 0; n < 5; ++n)
		for (int i = 0; i < 7; ++i)
			list->addEvent(MIDIEvent::read(report + 4 + MIDIEvent::kSize * i));
	monitor.window.draw();
	for (auto _ : state)
	{
		list->setDirty(true);
		monitor.window.draw(list->getViewSize());
	}
}
BENCHMARK(BM_MonitorListDrawFifteenRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
