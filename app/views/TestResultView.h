#pragma once
// The unit's self-test results over the whole window: a black sheet with a
// grid of cells, one per row received, grey while its test runs, green when
// it passed, red when it failed. Rows arrive as the unit's 60-byte records;
// a click anywhere asks the editor tick to remove the view.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"

#include "platform/gui/CButtonState.h"

#include <cstddef>
#include <cstdint>

// One self-test row as the unit sends it (little-endian fields).
struct TestResult
{
	static constexpr std::size_t kSize = 60;
	static constexpr std::size_t kNameSize = 32;
	static constexpr uint8_t kFailed = 0x01;
	static constexpr uint8_t kFinished = 0x02;
	static constexpr uint8_t kShown = 0x04;

	// Up to 32 characters, terminated here even when the unit's are not.
	char name[kNameSize + 1] = {};
	uint32_t value = 0;
	float average = 0;
	float limit = 0;
	// Non-zero: the condition is "<", else ">".
	uint8_t condition = 0;
	uint8_t flags = 0;
	// 1: a single value; else an average, and above 1 a dimmed range line.
	uint16_t kind = 0;
	uint16_t minimum = 0;
	uint16_t maximum = 0;
	// Non-zero: the average and the limit with two decimals.
	uint8_t decimals = 0;

	// The record from the first `length` bytes of `bytes`; missing bytes
	// read as zero.
	static TestResult read(const uint8_t* bytes, std::size_t length);
};

class TestResultView : public QVControl, public QVFontExt
{
public:
	static constexpr int kMaxResults = 40;

	TestResultView(const CRect& rect, IControlListener* listener, long tag, float scale);
	TestResultView(const TestResultView&) = delete;

	TestResult results[kMaxResults];
	int numResults = 0;

	// Appends one row while fewer than kMaxResults are held; redraws in
	// every case.
	void addResult(const uint8_t* bytes, std::size_t length);

	// What one cell shows.
	struct Cell
	{
		bool shown = false;
		CColor background;
		CColor nameColour;
		// Sized for the longest texts: a float of 3.4e38 with two decimals.
		char line2[64] = {};
		char line3[64] = {};
		CColor rangeColour;
		char minimum[16] = {};
		char maximum[16] = {};
		char range[24] = {};
	};
	static Cell describe(const TestResult& row);

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	void setupFont() override { QVFontExt::setupFont(); }
	void drawView(CDrawContext* context, CRect rect) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	void drawResult(CDrawContext* context, const TestResult& row, const CRect& rect);
};
