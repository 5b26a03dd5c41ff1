// The text field's typing filter, commit and drop in a headless frame with
// the generic entry: a maximum length that may end the entry, allowed
// characters (every disallowed character of a paste goes), the double
// report of a commit and the silent drop of a pending value.
#include "tests/toolkit/editing/EditingTestSupport.h"

#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVTextEdit.h"

using namespace editing_test;

namespace {

struct FilterCase
{
	const char* name;
	int maxChars;
	bool endAtMax;
	const char* allowed;
	const char* typed;
	const char* pasted; // pasted after typing, when given
	bool open;          // the entry is still open afterwards
	const char* text;   // entry text when open, committed text otherwise
	int caret;          // when open
};

class Filter : public ::testing::TestWithParam<FilterCase>
{
protected:
	void SetUp() override
	{
		field = new QVTextEdit(CRect(10, 10, 210, 30), &recorder, 5, 1.f, 12);
		ui.frame->addView(field);
	}
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	QVTextEdit* field;
};

TEST_P(Filter, TypedAndPastedText)
{
	const auto& c = GetParam();
	if (c.pasted)
		ui.copy(c.pasted);
	field->setMaxChars(c.maxChars, c.endAtMax);
	if (c.allowed)
		field->addAllowedChars(c.allowed);
	field->takeFocus();
	ui.type(c.typed);
	if (c.pasted)
		ui.key(0, MODIFIER_CONTROL, 'v');
	auto* entry = field->getPlatformTextEdit();
	ASSERT_EQ(entry != nullptr, c.open);
	if (c.open)
	{
		EXPECT_EQ(entry->getText().getString(), c.text);
		EXPECT_EQ(entry->getCursorPosition(), c.caret);
	}
	else
		EXPECT_EQ(field->getText().getString(), c.text);
}

const char* const kHex = "0123456789abcdefABCDEF";
const std::string kThirtyThree(33, 'x');
const std::string kThirtyTwo(32, 'x');

INSTANTIATE_TEST_SUITE_P(
    TextEdit, Filter,
    ::testing::Values(FilterCase{"third_character_ends", 3, true, nullptr, "abc", nullptr, false, "abc", 0},
                      FilterCase{"paste_cut_and_ends", 3, true, nullptr, "", "12345", false, "123", 0},
                      FilterCase{"beyond_max_cut_stays_open", 32, false, nullptr, kThirtyThree.c_str(),
                                 nullptr, true, kThirtyTwo.c_str(), 32},
                      FilterCase{"disallowed_typed", -1, true, kHex, "12g", nullptr, true, "12", 2},
                      FilterCase{"paste_loses_every_disallowed", -1, true, kHex, "", "1g2h3", true, "123", 3},
                      FilterCase{"paste_after_text", 32, false, kHex, "ab", "zz9y", true, "ab9", 3},
                      FilterCase{"no_limit", -1, true, nullptr, "hello", nullptr, true, "hello", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextEdit, DisallowedCharacterAtTheStartLeavesTheCaretAtZero)
{
	Headless ui;
	auto* field = new QVTextEdit(CRect(10, 10, 210, 30), nullptr, 5, 1.f, 12);
	ui.frame->addView(field);
	field->addAllowedChars(kHex);
	field->takeFocus();
	ui.type("12");
	ui.key(VKEY_HOME);
	ui.type("g");
	EXPECT_EQ(field->getPlatformTextEdit()->getText().getString(), "12");
	EXPECT_EQ(field->getPlatformTextEdit()->getCursorPosition(), 0);
}

// A subclass hook sees the work text and may change it.
struct Upper : QVTextEdit
{
	using QVTextEdit::QVTextEdit;
	void extraAfterTextChanged(CTextEdit*, char* text, bool& changed, int& cursor) override
	{
		for (char* p = text; *p; ++p)
			if (*p >= 'a' && *p <= 'z')
			{
				*p = static_cast<char>(*p - 32);
				changed = true;
			}
	}
	void afterFinishedEditing() override { ++finished; }
	int finished = 0;
};

TEST(TextEdit, HookChangesTheTextAndCommitReportsTwice)
{
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	auto* field = new Upper(CRect(10, 10, 210, 30), &recorder, 5, 1.f, 12);
	ui.frame->addView(field);
	field->takeFocus();
	ui.type("ab");
	EXPECT_EQ(field->getPlatformTextEdit()->getText().getString(), "AB");
	ui.key(VKEY_RETURN);
	EXPECT_EQ(field->getText().getString(), "AB");
	EXPECT_EQ(field->finished, 1);
	ASSERT_EQ(recorder.reports.size(), 2u); // the GUI library's report, then the field's
	EXPECT_EQ(recorder.reports[0].control, field);
	EXPECT_EQ(recorder.reports[1].control, field);
}

TEST(TextEdit, UnchangedEntryReportsNothing)
{
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	auto* field = new Upper(CRect(10, 10, 210, 30), &recorder, 5, 1.f, 12);
	ui.frame->addView(field);
	field->takeFocus();
	ui.key(VKEY_RETURN);
	EXPECT_TRUE(recorder.reports.empty());
	EXPECT_EQ(field->finished, 0);
}

// A field told to skip its next loss of focus keeps the typed text and
// reports nothing, once; the loss after it reports again.
TEST(TextEdit, SkippedFocusLossKeepsTheTextQuietlyOnce)
{
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	auto* field = new QVTextEdit(CRect(10, 10, 210, 30), &recorder, 5, 1.f, 12);
	ui.frame->addView(field);
	field->takeFocus();
	ui.type("ab");
	field->skipNextFocusLoss = true;
	ui.frame->setFocusView(nullptr);
	EXPECT_FALSE(field->entryOpen());
	EXPECT_EQ(field->getText().getString(), "ab");
	EXPECT_TRUE(recorder.reports.empty());
	EXPECT_FALSE(field->skipNextFocusLoss);

	field->takeFocus();
	ui.type("c");
	ui.frame->setFocusView(nullptr);
	EXPECT_EQ(recorder.reports.size(), 2u);
	EXPECT_EQ(field->getText().getString(), "c"); // a new entry starts with its text selected
}

TEST(TextEdit, PendingValueDropsTheEntryWithoutReport)
{
	Recorder recorder; // outlives the frame, which commits open entries when it closes
	Headless ui;
	auto* field = new QVBasicNumbericTextEdit(CRect(10, 10, 70, 30), &recorder, 5, 1, 16, 0, nullptr, 1.f, 12,
	                                          30, kBlackCColor, kWhiteCColor, nullptr, nullptr);
	field->needFocus = false;
	ui.frame->addView(field);
	ui.doubleClick(CPoint(40, 20));
	ASSERT_TRUE(field->entryOpen());
	ui.release(CPoint(40, 20));
	ui.type("9");
	recorder.reports.clear();
	field->setValue(0.5f); // from outside while typing: waits
	EXPECT_TRUE(field->valuePending);
	EXPECT_EQ(field->getValue(), 0.f);
	ui.draw();
	EXPECT_FALSE(field->entryOpen());
	EXPECT_FLOAT_EQ(field->getValue(), 0.5f);
	EXPECT_EQ(field->getText().getString(), "8"); // 0.5 of 1..16, not the typed 9
	EXPECT_TRUE(recorder.reports.empty());
}

} // namespace
