// Arbitrary bytes, by the first byte's low bit, as either a SysEx field text
// with a caret (formatter, marks, counter, commit check and slot loading) or
// a run of a unit's reports 0x99 for the monitor's list, which is then
// scrolled by the wheel and drawn. Nothing is written past a buffer, a
// formatted text stays within the field's work text, an accepted message
// never holds more than 11 bytes, the list never more than 1000. Every input
// starts from a fresh page and list.
//
// Monitor input: byte 0 bit 1 the list drawn, bits 2-7 wheel steps (signed);
// then 64-byte reports (a short last one is filled with zeros).

#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/OX_SysEx_TextEdit.h"
#include "app/pages/QV_MIDI_MonitorView.h"

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/GuiTypes.h"
#include "toolkit/editing/QVTextEdit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void require(bool condition)
{
	if (!condition)
		std::abort();
}

void sysex(const uint8_t* data, size_t size)
{
	const int keyCaret = size > 0 ? static_cast<int>(data[0]) - 1 : -1;
	if (size > 0)
		++data, --size;
	char text[QVTextEdit::kMaxText + 1] = {};
	size_t length = 0;
	for (size_t i = 0; i < size && length < QVTextEdit::kMaxText; ++i)
		if (data[i] != 0)
			text[length++] = static_cast<char>(data[i]);

	bool changed = false;
	int caret = -1;
	OX_SysEx_TextEdit::format(text, sizeof text, keyCaret, changed, caret);
	require(std::strlen(text) <= QVTextEdit::kMaxText);
	require(caret >= -1 && caret <= static_cast<int>(std::strlen(text)));

	OX_SysEx_TextEdit::Mark marks[8];
	const int n = OX_SysEx_TextEdit::marks(text, marks, 8);
	require(n >= 0 && n <= 8);
	for (int i = 0; i < n; ++i)
		require(marks[i].start >= 0 &&
		        marks[i].start + marks[i].length <= static_cast<int>(std::strlen(text)));

	char line[64];
	OX_SysEx_Editor::counterText(text, line, sizeof line);

	const auto page =
	    VSTGUI::owned(new OX_SysEx_Editor(VSTGUI::CRect(0, 0, 100, 100), 1.f, nullptr, nullptr));
	if (page->check(text) == nullptr)
		require(page->sysexLength <= OX_SysEx_Ext::kMaxBytes);
	page->setSysEx(data, size);
	require(page->sysexLength <= OX_SysEx_Ext::kMaxBytes);
	require(std::strlen(page->sysexText) < sizeof page->sysexText);
}

// The monitor's icons, built once so that every input draws the same way.
SVGPathView& artworkStore()
{
	static SVGPathView* store = [] {
		auto* s = new SVGPathView(VSTGUI::CRect(0, 0, 1, 1), 1.f);
		auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(4, 4));
		context->beginDraw();
		for (const SVGPathView::Member& m : s->members())
			m.artwork->buildPaths(context);
		context->endDraw();
		return s;
	}();
	return *store;
}

void monitorReports(std::uint8_t flags, const uint8_t* data, size_t size)
{
	constexpr VSTGUI::CRect kList(0, 0, 300, 150);
	const auto list =
	    VSTGUI::owned(new QV_MIDI_MonitorView(kList, 1.f, &artworkStore(), "Arial", 10, nullptr));
	for (size_t at = 0; at < size; at += 64)
	{
		uint8_t report[64] = {};
		std::memcpy(report, data + at, std::min<size_t>(size - at, sizeof report));
		const int count = std::min<int>(report[2], 7);
		for (int i = 0; i < count; ++i)
		{
			const MIDIEvent e = MIDIEvent::read(report + 4 + MIDIEvent::kSize * i);
			const auto row = QV_MIDI_MonitorView::describe(e);
			require(std::strlen(row.type) < sizeof row.type);
			(void)monitorClass(e);
			list->addEvent(e);
		}
		require(list->eventCount >= 0 && list->eventCount <= QV_MIDI_MonitorView::kCapacity);
		require(list->topRow >= 0 && list->topRow <= list->eventCount);
	}
	if (const int steps = static_cast<int8_t>(flags) >> 2)
	{
		const VSTGUI::CPoint where(10, 10);
		list->onWheel(where, VSTGUI::kMouseWheelAxisY, static_cast<float>(steps), VSTGUI::CButtonState());
		require(list->topRow >= 0 && list->topRow <= list->eventCount);
	}
	if (flags & 2)
	{
		// One surface for every input: a fresh one costs more than the
		// drawing. Its drawing state is taken back after each input, so
		// that every input draws from the same state.
		static const auto context =
		    VSTGUI::COffscreenContext::create(VSTGUI::CPoint(kList.getWidth(), kList.getHeight()));
		context->saveGlobalState();
		context->beginDraw();
		list->drawView(context, kList);
		context->endDraw();
		context->restoreGlobalState();
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	if (data[0] & 1)
		monitorReports(data[0], data + 1, size - 1);
	else
		sysex(data + 1, size - 1);
	return 0;
}
