/*
 * Keeps self-test rows and paints them as a grid of cells. Raw records enter through addResult,
 * which has TestResult::read decode them into the next free slot. On drawing, drawView lays out
 * the grid and drawResult asks describe for the texts and colours of each row, so what a cell says
 * is decided apart from how it is painted. A press only leaves a request in the shared state oxuf;
 * the view does not remove itself.
 */
#include "app/views/TestResultView.h"

#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

// 7 rows of 6 make 42 cells for at most 40 results, so the last two stay black.
constexpr int kRows = 7;
constexpr int kColumns = 6;

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t u32(const uint8_t* p)
{
	// Each byte is widened before its shift: a top byte of 0x80 or more shifted by 24 would not
	// fit a signed int.
	return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

float f32(const uint8_t* p)
{
	const uint32_t bits = u32(p);
	float f;
	// Copying the bits avoids an aliased or misaligned float read: bytes 00 00 80 3F give
	// 0x3F800000, which is 1.0.
	std::memcpy(&f, &bits, sizeof f);
	return f;
}

// A number with "%.2f" or "%.0f", or "0" for zero (also for -0).
template <std::size_t N>
void printFloat(char (&out)[N], const char* prefix, float v, bool decimals)
{
	if (v == 0)
		std::snprintf(out, N, "%s0", prefix);
	else
		std::snprintf(out, N, decimals ? "%s%.2f" : "%s%.0f", prefix, static_cast<double>(v));
}

} // namespace

TestResult TestResult::read(const uint8_t* bytes, std::size_t length)
{
	uint8_t b[kSize] = {};
	if (bytes)
		std::memcpy(b, bytes, std::min(length, kSize));
	TestResult r;
	// Copies 32 of the 33 characters; the last keeps its zero and ends the text.
	std::memcpy(r.name, b, kNameSize);
	r.value = u32(b + 32);
	r.average = f32(b + 36);
	r.limit = f32(b + 40);
	r.condition = b[44];
	r.flags = b[45];
	r.kind = u16(b + 48);
	r.minimum = u16(b + 50);
	r.maximum = u16(b + 52);
	r.decimals = b[54];
	return r;
}

TestResultView::TestResultView(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	useFont("Arial", 7.0, &scaler);
}

void TestResultView::addResult(const uint8_t* bytes, std::size_t length)
{
	// A 41st row is dropped; the rows already held stay.
	if (numResults < kMaxResults)
		results[numResults++] = TestResult::read(bytes, length);
	setDirty(true);
}

TestResultView::Cell TestResultView::describe(const TestResult& row)
{
	Cell c;
	c.shown = (row.flags & TestResult::kShown) != 0;
	const bool failed = (row.flags & TestResult::kFailed) != 0;
	// An unfinished row is grey even with the failed bit set: flags 0x05 give grey with a white
	// name, 0x06 green, 0x07 red.
	if (!(row.flags & TestResult::kFinished))
		c.background = kGreyCColor;
	else
		c.background = failed ? kRedCColor : kGreenCColor;
	c.background = alpha(c.background, 0.5);
	c.nameColour = failed ? kWhiteCColor : kBlackCColor;

	const bool decimals = row.decimals != 0;
	if (row.kind == 1)
		std::snprintf(c.line2, sizeof c.line2, "Val: %u", static_cast<unsigned>(row.value));
	else
		printFloat(c.line2, "Avg: ", row.average, decimals);
	printFloat(c.line3, row.condition ? "Cond: < " : "Cond: > ", row.limit, decimals);

	c.rangeColour = row.kind > 1 ? cb(kGreyCColor, kWhiteCColor, 0.3) : kWhiteCColor;
	std::snprintf(c.minimum, sizeof c.minimum, "%d", int(row.minimum));
	std::snprintf(c.maximum, sizeof c.maximum, "%d", int(row.maximum));
	// Subtracted as int, so a minimum of 500 and a maximum of 200 print -300 instead of wrapping.
	std::snprintf(c.range, sizeof c.range, "RNG: %d", int(row.maximum) - int(row.minimum));
	return c;
}

CMouseEventResult TestResultView::onMouseDown(CPoint&, const CButtonState&)
{
	oxuf.testResultRequest = -1;
	return kMouseEventHandled;
}

void TestResultView::drawView(CDrawContext* context, CRect rect)
{
	const double s = getScaler();
	if (font)
		context->setFont(font);
	context->setFillColor(kBlackCColor);
	context->drawRect(rect, kDrawFilled);

	const CRect grid = getSmallerPx(rect, s, s, 3);
	const double rowHeight = grid.getHeight() / kRows;
	const double cellWidth = grid.getWidth() / kColumns;
	// Walks every slot, not just numResults: an unfilled one has flags 0 and is skipped as not
	// shown.
	for (int k = 0; k < kMaxResults; ++k)
	{
		const double left = grid.left + (k % kColumns) * cellWidth;
		const double top = grid.top + (k / kColumns) * rowHeight;
		const CRect cell(left, top, left + cellWidth, top + rowHeight);
		drawResult(context, results[k], getSmallerPx(cell, s, s, 3));
	}
}

void TestResultView::drawResult(CDrawContext* context, const TestResult& row, const CRect& rect)
{
	const Cell c = describe(row);
	if (!c.shown)
		return;
	context->setFillColor(c.background);
	context->drawRect(rect, kDrawFilled);

	const double h = rect.getHeight() / 4;
	const auto line = [&](int n) {
		return CRect(rect.left, rect.top + n * h, rect.right, rect.top + (n + 1) * h);
	};
	const auto write = [&](const char* text, const CRect& r, const CColor& colour) {
		context->setFontColor(colour);
		context->drawString(text, r, kCenterText);
	};

	// The fill colour is still the half-transparent background, so this second coat makes the
	// name's band denser.
	context->drawRect(line(0), kDrawFilled);
	write(row.name, line(0), c.nameColour);
	write(c.line2, line(1), kWhiteCColor);
	write(c.line3, line(2), kWhiteCColor);

	const CRect last = line(3);
	const double third = last.getWidth() / 3;
	write(c.minimum, CRect(last.left, last.top, last.left + third, last.bottom), c.rangeColour);
	write(c.maximum, CRect(last.right - third, last.top, last.right, last.bottom), c.rangeColour);
	write(c.range, last, kWhiteCColor);
}
