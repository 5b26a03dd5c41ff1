// The SysEx editor: the field formats, counts and marks what the keys bring
// (typed blanks, pastes, the caret in the middle), the commit check turns a
// text into bytes or an error line, a slot's message loads into the field,
// and only Return or "save" hands a message on.
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/OX_SysEx_TextEdit.h"

#include "tests/toolkit/ToolkitTestSupport.h"
#include "tests/toolkit/editing/EditingTestSupport.h"

#include "platform/gui/VstKeyCode.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/views/QVTextLabel.h"

#include <string>
#include <vector>

using namespace editing_test;

namespace {

// Tables of cases drive a SysEx page in a headless frame and compare the entry text, the labels,
// the stored bytes and the drawn pixels with what each row expects. The page suites build on one
// fixture whose `editor` is the page's listener, so a message counts as handed on when a report
// turns up there. Typing goes through the focused field, while the commit, load and button tests
// call the page directly. SlotText needs no page and tests the slot's own conversion to text.
std::string shown(QVTextLabel* label)
{
	return label->pendingText[0] ? label->pendingText : label->getText().getString();
}

// Lists marks in the order `marks` returns them, which the cases expect from right to left: "F0 43
// D0 D1 F7" gives "9:2g 6:2g ", start and length of D1 and then of D0.
std::string marksOf(const char* text)
{
	OX_SysEx_TextEdit::Mark found[32];
	const int n = OX_SysEx_TextEdit::marks(text, found, 32);
	std::string out;
	for (int i = 0; i < n; ++i)
		out += std::to_string(found[i].start) + ":" + std::to_string(found[i].length) +
		       (found[i].valueSlot ? "g " : "r ");
	return out;
}

class SysExEditor : public ::testing::Test
{
protected:
	void SetUp() override
	{
		page = new OX_SysEx_Editor(CRect(0, 0, 800, 400), 1.f, &editor, nullptr);
		ui.frame->addView(page);
		field = page->textField;
		ASSERT_NE(field, nullptr);
	}
	// Keys: '<' left, '#' backspace, '^' paste; anything else is typed.
	void keys(const std::string& script)
	{
		// One key event per character, so the field reformats after each one and the next key acts
		// on the formatted text and caret. Hence "f0123#" deletes the 3 of "F0 12 3", not a digit
		// of the raw input.
		for (char c : script)
			if (c == '<')
				ui.key(VKEY_LEFT);
			else if (c == '#')
				ui.key(VKEY_BACK);
			else if (c == '^')
				ui.key(0, MODIFIER_CONTROL, 'v');
			else
				ui.type(std::string(1, c));
	}
	std::string entryText() { return field->getPlatformTextEdit()->getText().getString(); }
	int caret() { return field->getPlatformTextEdit()->getCursorPosition(); }
	// The red and green marks the frame shows under the open entry's text, as
	// "r" and "g" from the right, like marksOf.
	std::string drawnMarks()
	{
		auto image = toolkit_test::renderFrame(ui.frame);
		// A text of its own for a failed render: an empty result would pass in the cases that
		// expect no marks.
		if (!image || !field->getFont())
			return "no picture";
		const CRect r = field->platformGetSize();
		// The text is taken as centred in the field, so its lower edge lies half the spare height
		// above the bottom. The marks are looked for on that row and its two neighbours.
		const double y = r.bottom - (r.getHeight() - field->getFont()->getSize()) / 2;
		// A run goes on over a gap narrower than a blank (where the caret
		// crosses it).
		std::string out;
		char run = 0;
		int runEnd = 0;
		// Going from right to left gives the colours in the same order as marksOf, so the two can
		// be compared letter by letter.
		for (int x = int(r.right) - 1; x >= int(r.left); --x)
		{
			// A line between two pixel rows shares itself between them.
			char here = 0;
			for (int dy = -1; dy <= 1 && !here; ++dy)
			{
				const CColor c = toolkit_test::pixelAt(image, x, int(y) + dy);
				if (c.red > 100 && c.green < 60 && c.blue < 60)
					here = 'r';
				else if (c.green > 100 && c.red < 60 && c.blue < 60)
					here = 'g';
			}
			if (!here)
				continue;
			// A new letter starts on a change of colour or after three or more unmarked pixels.
			// Marked pixels at x 50 and 47 belong to one run, those at 50 and 46 to two, which
			// keeps neighbouring marks of one colour apart.
			if (here != run || runEnd - x > 3)
				out += here;
			run = here;
			runEnd = x;
		}
		return out;
	}

	Recorder editor;
	Headless ui{800, 400};
	OX_SysEx_Editor* page = nullptr;
	OX_SysEx_TextEdit* field = nullptr;
};

// A null `clipboard` leaves the clipboard alone. `text` and `caret` are the open entry's state
// after the last key, and `marks` is written as marksOf writes it, trailing blank included.
struct KeyCase
{
	const char* name;
	const char* clipboard;
	const char* keys;
	const char* text;
	int caret;
	const char* counter;
	const char* marks;
};

class SysExKeys : public SysExEditor, public ::testing::WithParamInterface<KeyCase>
{};

TEST_P(SysExKeys, TextCaretCounterAndMarks)
{
	const KeyCase& c = GetParam();
	if (c.clipboard)
		ui.copy(c.clipboard);
	field->takeFocus();
	keys(c.keys);
	// entryText and caret go through the platform entry without a check, so an entry that did not
	// open has to end the test here.
	ASSERT_NE(field->getPlatformTextEdit(), nullptr);
	EXPECT_EQ(entryText(), c.text);
	EXPECT_EQ(caret(), c.caret);
	EXPECT_EQ(shown(page->counterLabel), c.counter);
	// Computed from the expected text alone; the pixels below are what show that the field itself
	// applies the marks.
	EXPECT_EQ(marksOf(c.text), c.marks);
	// Shown while the text is typed, not only once the entry has closed.
	std::string colours;
	// Drops positions and lengths, which the picture does not give: "9:2g 6:2g " becomes "gg".
	for (char m : std::string(c.marks))
		if (m == 'r' || m == 'g')
			colours += m;
	EXPECT_EQ(drawnMarks(), colours);
	// Holds even where the last key is ignored, because each case brings in at least one hex
	// digit. A new case with only junk keys would not fit here.
	EXPECT_TRUE(page->edited);
}

// 40 digits, eight more than a paste keeps. The case holds only the pointer from c_str(), so this
// must be a lasting object, not a temporary.
const std::string kForty = "0123456789abcdef0123456789ABCDEF01234567";

// The counter leaves out the F0 and F7 of the frame and takes a lone digit as a byte: "F0 12 3"
// counts 12 and 3, so 2 of 11. It may go negative, as 16 pasted bytes leave -5. Red marks a lone
// digit, an F0 standing alone or a high byte out of place; D0 and D1 inside a frame are green. A
// paste with blanks and junk only loses those characters, and pairs and capitals come with the
// next key.
INSTANTIATE_TEST_SUITE_P(SysEx, SysExKeys,
                         ::testing::Values(KeyCase{"typed_pairs", nullptr, "f0123", "F0 12 3", 7,
                                                   "2 of 11 bytes -- 9 bytes remaining", "6:1r "},
                                           KeyCase{"typed_blank_changes_nothing", nullptr, "f0 ", "F0", 2,
                                                   "0 of 11 bytes -- 11 bytes remaining", "0:2r "},
                                           KeyCase{"letter_g_changes_nothing", nullptr, "1g", "1", 1,
                                                   "1 of 11 bytes -- 10 bytes remaining", "0:1r "},
                                           KeyCase{"value_slots_green_frame_unmarked", nullptr, "f043d0d1f7",
                                                   "F0 43 D0 D1 F7", 14, "3 of 11 bytes -- 8 bytes remaining",
                                                   "9:2g 6:2g "},
                                           KeyCase{"high_data_byte_red", nullptr, "f08012f7", "F0 80 12 F7",
                                                   11, "2 of 11 bytes -- 9 bytes remaining", "3:2r "},
                                           KeyCase{"unframed_high_ends_red", nullptr, "9012", "90 12", 5,
                                                   "2 of 11 bytes -- 9 bytes remaining", "0:2r "},
                                           KeyCase{"backspace_leaves_the_separator", nullptr, "f0123#",
                                                   "F0 12 ", 6, "1 of 11 bytes -- 10 bytes remaining", ""},
                                           KeyCase{"typed_in_the_middle", nullptr, "f01234<<<a", "F0 12 A3 4",
                                                   7, "3 of 11 bytes -- 8 bytes remaining", "9:1r 6:2r "},
                                           KeyCase{"backspace_over_a_middle_blank", nullptr, "f01234<<#",
                                                   "F0 12 34", 7, "2 of 11 bytes -- 9 bytes remaining", ""},
                                           KeyCase{"long_paste_cut_to_32_then_spaced", kForty.c_str(), "^",
                                                   "01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF", 23,
                                                   "16 of 11 bytes -- -5 bytes remaining",
                                                   "45:2r 42:2r 39:2r 36:2r 21:2r 18:2r 15:2r 12:2r "},
                                           KeyCase{"paste_with_blanks_and_junk", "f0 4x3-7", "^", "f0437", 5,
                                                   "2 of 11 bytes -- 9 bytes remaining", ""},
                                           KeyCase{"junk_paste_formatted_by_the_next_key", "f0 4x3-7", "^1",
                                                   "F0 43 71", 1, "2 of 11 bytes -- 9 bytes remaining", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// `bytes` is looked at only when `error` is null, so the refused cases leave it empty.
struct CommitCase
{
	const char* name;
	const char* text;
	const char* error; // null: accepted
	std::vector<uint8_t> bytes;
};

class SysExCommit : public SysExEditor, public ::testing::WithParamInterface<CommitCase>
{};

TEST_P(SysExCommit, TextToErrorOrBytes)
{
	const CommitCase& c = GetParam();
	const char* error = page->check(c.text);
	if (c.error)
	{
		ASSERT_NE(error, nullptr);
		EXPECT_STREQ(error, c.error);
		return;
	}
	ASSERT_EQ(error, nullptr) << error;
	// Compared first, and fatally, because the next line reads as many bytes from the page as the
	// case expects.
	ASSERT_EQ(page->sysexLength, c.bytes.size());
	EXPECT_EQ(std::vector<uint8_t>(page->sysexBytes, page->sysexBytes + c.bytes.size()), c.bytes);
}

// The cases fix the order of the checks. "F0 Z" is both odd and malformed and reports the odd
// length; the sixteen bytes also hold misplaced high bytes but report the size. The position
// counts from zero with blanks removed, so the Z of "F0 1Z" is at 3 in "F01Z". Unlike the counter,
// the limit of 11 includes the frame: F0, nine data bytes and F7 just fit, and one more data byte
// is refused.
INSTANTIATE_TEST_SUITE_P(
    SysEx, SysExCommit,
    ::testing::Values(
        CommitCase{"empty_clears_the_slot", "", nullptr, {}},
        CommitCase{"framed_with_value_slots", "F0 43 D0 D1 F7", nullptr, {0xF0, 0x43, 0xD0, 0xD1, 0xF7}},
        CommitCase{"unframed", "43 12 7F", nullptr, {0x43, 0x12, 0x7F}},
        CommitCase{"lower_case_read", "f0 7d f7", nullptr, {0xF0, 0x7D, 0xF7}},
        CommitCase{"eleven_bytes",
                   "F0 01 02 03 04 05 06 07 08 09 F7",
                   nullptr,
                   {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xF7}},
        CommitCase{"odd_length", "F0 1", "Error: Number of characters must be even", {}},
        CommitCase{
            "bad_character_counted_without_blanks", "F0 1Z", "Error at position 3: Invalid character", {}},
        CommitCase{"odd_before_bad_character", "F0 Z", "Error: Number of characters must be even", {}},
        CommitCase{"end_of_frame_in_the_middle", "43 F7 12", "Error: Invalid hexidecimal", {}},
        CommitCase{"high_first_byte", "90 12", "Error: Invalid hexidecimal", {}},
        CommitCase{"high_last_byte", "12 90", "Error: Invalid hexidecimal", {}},
        CommitCase{"value_slot_at_the_end", "F0 12 D0", "Error: Invalid hexidecimal", {}},
        CommitCase{"single_start_of_frame", "F0", "Error: Invalid hexidecimal", {}},
        CommitCase{"twelve_bytes", "F0 01 02 03 04 05 06 07 08 09 0A F7", "Error: At most 11 bytes", {}},
        CommitCase{"sixteen_bytes",
                   "01 23 45 67 89 AB CD EF 01 23 45 67 89 AB CD EF",
                   "Error: At most 11 bytes",
                   {}}),
    [](const auto& info) { return std::string(info.param.name); });

// `text` and `stored` are separate because the field may show a frame that the stored bytes do not
// have.
struct LoadCase
{
	const char* name;
	std::vector<uint8_t> bytes;
	const char* text;
	std::vector<uint8_t> stored;
	const char* counter;
};

class SysExLoad : public SysExEditor, public ::testing::WithParamInterface<LoadCase>
{};

TEST_P(SysExLoad, SlotMessageIntoTheField)
{
	const LoadCase& c = GetParam();
	// A known earlier message, so a refused load can be told from one that cleared the slot.
	const uint8_t before[] = {0x41, 0x42, 0x43};
	page->setSysEx(before, 3);
	field->takeFocus();
	// Sets `edited` and changes the field, so the load below has something to undo. In the refused
	// case the field must still return to the earlier message, without the typed digit.
	ui.type("1");
	ui.frame->setFocusView(nullptr);
	ASSERT_TRUE(page->edited);
	page->setSysEx(c.bytes.data(), c.bytes.size());
	EXPECT_FALSE(page->edited);
	EXPECT_EQ(field->getText().getString(), c.text);
	ASSERT_EQ(page->sysexLength, c.stored.size());
	EXPECT_EQ(std::vector<uint8_t>(page->sysexBytes, page->sysexBytes + c.stored.size()), c.stored);
	EXPECT_EQ(shown(page->counterLabel), c.counter);
}

std::vector<uint8_t> run(uint8_t from, int n)
{
	std::vector<uint8_t> v;
	for (int i = 0; i < n; ++i)
		v.push_back(static_cast<uint8_t>(from + i));
	return v;
}

// Adds two bytes to the length: framed(run(1, 11)) has thirteen.
std::vector<uint8_t> framed(std::vector<uint8_t> inner)
{
	inner.insert(inner.begin(), 0xF0);
	inner.push_back(0xF7);
	return inner;
}

// Three bytes gain a frame in the text only, and a message with its own F0 and F7 does not get a
// second one. Ten bytes are shown bare, since a frame would make them twelve. Thirteen fit only by
// losing their frame, while fourteen without one are refused and the earlier message stays.
INSTANTIATE_TEST_SUITE_P(
    SysEx, SysExLoad,
    ::testing::Values(LoadCase{"empty", {}, "", {}, "0 of 11 bytes -- 11 bytes remaining"},
                      LoadCase{"three_bytes_framed_for_show",
                               {0x41, 0x42, 0x43},
                               "F0 41 42 43 F7",
                               {0x41, 0x42, 0x43},
                               "3 of 11 bytes -- 8 bytes remaining"},
                      LoadCase{"nine_starting_with_f0", framed(run(1, 7)), "F0 01 02 03 04 05 06 07 F7",
                               framed(run(1, 7)), "7 of 11 bytes -- 4 bytes remaining"},
                      LoadCase{"ten_unframed_as_they_are", run(1, 10), "01 02 03 04 05 06 07 08 09 0A",
                               run(1, 10), "10 of 11 bytes -- 1 bytes remaining"},
                      LoadCase{"thirteen_framed_keep_the_inner_eleven", framed(run(1, 11)),
                               "01 02 03 04 05 06 07 08 09 0A 0B", run(1, 11),
                               "11 of 11 bytes -- 0 bytes remaining"},
                      LoadCase{"fourteen_unframed_leave_the_slot",
                               run(1, 14),
                               "F0 41 42 43 F7",
                               {0x41, 0x42, 0x43},
                               "3 of 11 bytes -- 8 bytes remaining"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused Return swaps the counter for the error line, and the next typed digit swaps them back.
// The accepted message is three bytes long, its F0 included.
TEST_F(SysExEditor, ReturnHandsOnAValidMessage)
{
	field->takeFocus();
	ui.type("f0431");
	ui.key(VKEY_RETURN);
	EXPECT_TRUE(editor.reports.empty());
	EXPECT_TRUE(page->errorLabel->isVisible());
	EXPECT_FALSE(page->counterLabel->isVisible());
	EXPECT_EQ(shown(page->errorLabel), "Error: Number of characters must be even");

	field->takeFocus(); // the entry opens with its text selected
	// Drops the selection; otherwise the 2 would replace the text instead of completing the last
	// pair.
	ui.key(VKEY_END);
	ui.type("2");
	EXPECT_EQ(entryText(), "F0 43 12");
	EXPECT_FALSE(page->errorLabel->isVisible());
	EXPECT_TRUE(page->counterLabel->isVisible());
	ui.key(VKEY_RETURN);
	ASSERT_EQ(editor.reports.size(), 1u);
	EXPECT_EQ(editor.reports[0].control, field);
	EXPECT_EQ(page->sysexLength, 3u);
	EXPECT_EQ(page->sysexBytes[2], 0x12);
	EXPECT_FALSE(page->errorLabel->isVisible());
}

// "4142" is an even, valid message, so the missing reports come from the way the entry closes and
// not from the commit check.
TEST_F(SysExEditor, EscapeOrFocusLossSavesNothing)
{
	field->takeFocus();
	ui.type("4142");
	ui.key(VKEY_ESCAPE);
	field->takeFocus();
	ui.type("4142");
	ui.frame->setFocusView(nullptr);
	EXPECT_TRUE(editor.reports.empty());
	EXPECT_FALSE(page->errorLabel->isVisible());
}

// Save reports the text field and cancel reports its own button, which is how the listener tells
// them apart. Saving an empty field is reported too, with length 0.
TEST_F(SysExEditor, SaveAndCancelGoToTheEditor)
{
	page->valueChanged(page->saveButton);
	ASSERT_EQ(editor.reports.size(), 1u);
	EXPECT_EQ(editor.reports[0].control, field);
	EXPECT_EQ(page->sysexLength, 0u);

	const uint8_t message[] = {0xF0, 0x43, 0xD0, 0xD1, 0xF7};
	page->setSysEx(message, sizeof message);
	page->valueChanged(page->saveButton);
	ASSERT_EQ(editor.reports.size(), 2u);
	EXPECT_EQ(page->sysexLength, 5u);

	page->valueChanged(page->cancelButton);
	ASSERT_EQ(editor.reports.size(), 3u);
	EXPECT_EQ(editor.reports[2].control, page->cancelButton);
}

// The paste is 26 digits, below the cut at 32, so it arrives whole as thirteen bytes and it is the
// commit check that refuses it, on Return and on save alike.
TEST_F(SysExEditor, TwelveBytesAreNeverHandedOn)
{
	ui.copy("F00102030405060708090A0BF7");
	field->takeFocus();
	ui.key(0, MODIFIER_CONTROL, 'v');
	ASSERT_EQ(entryText(), "F0 01 02 03 04 05 06 07 08 09 0A 0B F7");
	ui.key(VKEY_RETURN);
	page->valueChanged(page->saveButton);
	EXPECT_TRUE(editor.reports.empty());
	EXPECT_EQ(shown(page->errorLabel), "Error: At most 11 bytes");
}

} // namespace

namespace {

// When `stored` is false, `text` is that of the message the slot held before.
struct SlotCase
{
	const char* name;
	std::vector<uint8_t> bytes;
	bool stored;
	const char* text;
};

class SlotText : public ::testing::TestWithParam<SlotCase>
{};

TEST_P(SlotText, MessageToText)
{
	const SlotCase& c = GetParam();
	OX_SysEx_Ext slot;
	const uint8_t before[] = {0x7D};
	ASSERT_TRUE(slot.setMessage(before, 1));
	EXPECT_EQ(slot.setMessage(c.bytes.data(), c.bytes.size()), c.stored);
	EXPECT_STREQ(slot.sysexText, c.text);
	// The length counts the bytes handed in, not the frame added to the text; after a refusal it
	// is still the 1 of the first message.
	EXPECT_EQ(slot.sysexLength, c.stored ? c.bytes.size() : 1u);
}

// The slot's text has no blanks, unlike the field's. The data byte 00 must appear as "00" and not
// end the message, and an empty message gives an empty text rather than a bare frame.
INSTANTIATE_TEST_SUITE_P(
    SysEx, SlotText,
    ::testing::Values(SlotCase{"empty", {}, true, ""},
                      SlotCase{"framed_for_show", {0x43, 0x12, 0x00}, true, "F0431200F7"},
                      SlotCase{"own_frame_kept_once", {0xF0, 0x43, 0x12, 0xF7}, true, "F04312F7"},
                      SlotCase{
                          "ten_as_they_are", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true, "0102030405060708090A"},
                      SlotCase{"twelve_refused", std::vector<uint8_t>(12, 1), false, "F07DF7"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
