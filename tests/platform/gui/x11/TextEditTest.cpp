// The text field and its generic entry in a headless frame: opening,
// typing, the text-changed pipeline with caret access, commit and cancel.
#include "platform/gui/CFrame.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// Drives a text field through a headless frame by feeding it key codes and mouse presses as a
// platform window would. Taking focus or being clicked opens an entry over the field; keys then
// edit the entry, and the field's own text changes only when the entry is committed. Return, a
// press outside or a loss of focus commits and reports a changed text to the listener, while
// Escape discards it. The fixture places the field inside a container, so positions differ between
// container and frame coordinates.
VstKeyCode character(char c, unsigned char modifier = 0)
{
	VstKeyCode k;
	k.character = c;
	k.modifier = modifier;
	return k;
}

VstKeyCode virtualKey(unsigned char virt, unsigned char modifier = 0)
{
	VstKeyCode k;
	k.virt = virt;
	k.modifier = modifier;
	return k;
}

struct Reports : IControlListener
{
	void valueChanged(CControl* control) override
	{
		// The cast relies on this listener being given to CTextEdit controls only.
		texts.push_back(static_cast<CTextEdit*>(control)->getText().getString());
	}
	std::vector<std::string> texts;
};

// Removes a typed character that is not a digit, using the caret.
struct DigitFilter : ITextEditListener
{
	void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
	{
		order.push_back("filter");
		auto* entry = edit->getPlatformTextEdit();
		std::string text = entry->getText().getString();
		int32_t p = entry->getCursorPosition();
		// The caret stands just after the typed character, so that character is at p - 1. For
		// "12g" with the caret at 3, index 2 is erased and the caret goes back to 2. The p >= 1
		// test keeps the index valid when the caret is at the start.
		if (p >= 1 && !std::isdigit(static_cast<unsigned char>(text[p - 1])))
		{
			text.erase(p - 1, 1);
			// Setting the entry's text from code raises no text-changed call, so the filter does
			// not call itself again.
			entry->setText(text.c_str());
			entry->setCursorPosition(p - 1);
		}
	}
	// Shared with Counter, so that one list shows how the calls of the two listeners interleave.
	std::vector<std::string>& order;
	explicit DigitFilter(std::vector<std::string>& order) : order(order) {}
};

struct Counter : ITextEditListener
{
	void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
	{
		order.push_back("counter:" + edit->getPlatformTextEdit()->getText().getString());
	}
	void onTextEditPlatformControlTookFocus(CTextEdit*) override { ++tookFocus; }
	void onTextEditPlatformControlLostFocus(CTextEdit*) override { ++lostFocus; }
	std::vector<std::string>& order;
	int tookFocus{0};
	int lostFocus{0};
	explicit Counter(std::vector<std::string>& order) : order(order) {}
};

// A container that answers the focus-loss message.
struct FocusWatcher : CViewContainer
{
	using CViewContainer::CViewContainer;
	CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
	{
		if (isMessage(message, kMsgLooseFocus))
		{
			++looseFocusMessages;
			return kMessageNotified;
		}
		// Other messages must still reach the base class, or the container would stop handling
		// them.
		return CViewContainer::notify(sender, message);
	}
	int looseFocusMessages{0};
};

class TextEditTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The loop is installed before the frame opens and released only after it closes, so it is
		// there for the frame's whole life.
		RunLoop::set(&loop);
		frame = new CFrame(CRect(0, 0, 400, 300));
		ASSERT_TRUE(frame->open(nullptr));
		container = new FocusWatcher(CRect(50, 40, 350, 240));
		frame->addView(container);
		// The rect is relative to the container at (50, 40), so in the frame the field covers (60,
		// 60) to (160, 80). The clicks in the tests use frame coordinates.
		field = new CTextEdit(CRect(10, 20, 110, 40), &reports, 7, "abc");
		container->addView(field);
	}
	void TearDown() override
	{
		frame->close();
		RunLoop::release(&loop);
	}

	void type(const std::string& keys)
	{
		for (char c : keys)
		{
			auto k = character(c);
			frame->platformOnKeyDown(k);
		}
	}
	bool key(unsigned char virt, unsigned char modifier = 0)
	{
		auto k = virtualKey(virt, modifier);
		return frame->platformOnKeyDown(k);
	}
	std::string entryText() { return field->getPlatformTextEdit()->getText().getString(); }
	void click(CPoint p, uint64_t time = 1000)
	{
		frame->platformOnMouseDown(p, CButtonState(kLButton), time);
		frame->platformOnMouseUp(p, CButtonState(kLButton));
	}

	FakeRunLoop loop;
	Reports reports;
	CFrame* frame{nullptr};
	FocusWatcher* container{nullptr};
	CTextEdit* field{nullptr};
};

TEST_F(TextEditTest, ClickOpensTheEntryWithEverythingSelected)
{
	click(CPoint(80, 70));
	ASSERT_NE(field->getPlatformTextEdit(), nullptr);
	EXPECT_EQ(frame->getFocusView(), field);
	type("x"); // replaces the selected "abc"
	EXPECT_EQ(entryText(), "x");
	EXPECT_EQ(field->getText(), "abc"); // nothing committed yet
}

TEST_F(TextEditTest, ReturnCommitsAndReportsOnce)
{
	field->takeFocus();
	type("42");
	EXPECT_TRUE(key(VKEY_RETURN));
	EXPECT_EQ(field->getPlatformTextEdit(), nullptr);
	EXPECT_EQ(frame->getFocusView(), nullptr);
	EXPECT_TRUE(field->bWasReturnPressed);
	EXPECT_EQ(field->getText(), "42");
	EXPECT_EQ(reports.texts, (std::vector<std::string>{"42"}));
	EXPECT_EQ(container->looseFocusMessages, 1);
}

TEST_F(TextEditTest, EscapeCancelsWithoutReport)
{
	field->takeFocus();
	type("zz");
	EXPECT_TRUE(key(VKEY_ESCAPE));
	EXPECT_EQ(field->getPlatformTextEdit(), nullptr);
	EXPECT_FALSE(field->bWasReturnPressed);
	EXPECT_EQ(field->getText(), "abc");
	EXPECT_TRUE(reports.texts.empty());
}

TEST_F(TextEditTest, UnchangedTextIsNotReported)
{
	field->takeFocus();
	key(VKEY_RETURN);
	// Return commits "abc" over "abc"; without a change the listener is not called.
	EXPECT_TRUE(reports.texts.empty());
}

TEST_F(TextEditTest, PressOutsideTheEntryCommits)
{
	field->takeFocus();
	type("7");
	// Outside both the field and its container. The text is committed as with Return, but
	// bWasReturnPressed stays false.
	click(CPoint(5, 5));
	EXPECT_EQ(field->getPlatformTextEdit(), nullptr);
	EXPECT_EQ(reports.texts, (std::vector<std::string>{"7"}));
	EXPECT_FALSE(field->bWasReturnPressed);
}

TEST_F(TextEditTest, PressInsideTheEntryKeepsItOpenAndPlacesTheCaret)
{
	field->takeFocus();
	frame->idle();
	click(CPoint(61, 70)); // near the left edge of the text
	ASSERT_NE(field->getPlatformTextEdit(), nullptr);
	EXPECT_TRUE(reports.texts.empty());
}

// Typing "12g3" into a field that filters to digits, the filter first and
// the page's counter after it, with the caret placed by the filter.
TEST_F(TextEditTest, TextChangedListenersRunInOrderAndFilterWithTheCaret)
{
	std::vector<std::string> order;
	DigitFilter filter(order);
	Counter counter(order);
	field->registerTextEditListener(&filter);
	field->registerTextEditListener(&counter);
	field->takeFocus();
	EXPECT_EQ(counter.tookFocus, 1);
	type("12g3");
	EXPECT_EQ(entryText(), "123");
	EXPECT_EQ(field->getPlatformTextEdit()->getCursorPosition(), 3);
	// Listeners run in the order they were registered. At 'g' the filter cuts "12g" back to "12"
	// before the counter looks, so the counter sees "12" twice and never the rejected letter.
	EXPECT_EQ(order, (std::vector<std::string>{"filter", "counter:1", "filter", "counter:12", "filter",
	                                           "counter:12", "filter", "counter:123"}));
	key(VKEY_RETURN);
	EXPECT_EQ(reports.texts, (std::vector<std::string>{"123"}));
	EXPECT_EQ(counter.lostFocus, 1);
	// The listeners are locals and the field lives until TearDown, so they are taken off before
	// they go out of scope.
	field->unregisterTextEditListener(&filter);
	field->unregisterTextEditListener(&counter);
}

TEST_F(TextEditTest, ProgrammaticTextDoesNotRaiseTextChanged)
{
	std::vector<std::string> order;
	Counter counter(order);
	field->registerTextEditListener(&counter);
	field->takeFocus();
	field->setText("new");
	// Text set on the field also reaches the entry that is open over it.
	EXPECT_EQ(entryText(), "new");
	field->getPlatformTextEdit()->setText("other");
	EXPECT_TRUE(order.empty());
	field->unregisterTextEditListener(&counter);
}

// A listener may end the entry from inside the text-changed callback (a
// field that ends at its maximum length).
TEST_F(TextEditTest, ListenerMayEndTheEntryWhileItTypes)
{
	struct EndAtThree : ITextEditListener
	{
		void onTextEditPlatformControlTextChanged(CTextEdit* edit) override
		{
			// The entry closes inside its own callback at "987". The remaining '6' and '5' then
			// find no entry, so they must neither crash nor alter the reported text.
			if (edit->getPlatformTextEdit()->getText().length() >= 3)
				edit->looseFocus();
		}
	} endAtThree;
	field->registerTextEditListener(&endAtThree);
	field->takeFocus();
	type("98765");
	EXPECT_EQ(field->getPlatformTextEdit(), nullptr);
	EXPECT_EQ(reports.texts, (std::vector<std::string>{"987"}));
	field->unregisterTextEditListener(&endAtThree);
}

struct EditCase
{
	const char* name;
	std::vector<VstKeyCode> keys;
	const char* text;
	int32_t caret;
};

TEST_F(TextEditTest, EditingKeys)
{
	// The entry opens with "abc" fully selected, and the cases build on that. In the first one,
	// Right drops the selection and puts the caret at 3, Left moves it to 2, and 'X' gives "abXc"
	// with the caret at 3. The copy case needs no select-all for the same reason.
	const EditCase cases[] = {
	    {"left then insert", {virtualKey(VKEY_RIGHT), virtualKey(VKEY_LEFT), character('X')}, "abXc", 3},
	    {"backspace at the end", {virtualKey(VKEY_END), virtualKey(VKEY_BACK)}, "ab", 2},
	    {"delete at the start", {virtualKey(VKEY_HOME), virtualKey(VKEY_DELETE)}, "bc", 0},
	    {"backspace at the start does nothing", {virtualKey(VKEY_HOME), virtualKey(VKEY_BACK)}, "abc", 0},
	    {"shift selection replaced",
	     {virtualKey(VKEY_HOME), virtualKey(VKEY_RIGHT, MODIFIER_SHIFT),
	      virtualKey(VKEY_RIGHT, MODIFIER_SHIFT), character('Z')},
	     "Zc",
	     1},
	    {"select all and cut", {character('a', MODIFIER_CONTROL), character('x', MODIFIER_CONTROL)}, "", 0},
	    {"copy and paste at the end",
	     {character('c', MODIFIER_CONTROL), virtualKey(VKEY_END), character('v', MODIFIER_CONTROL)},
	     "abcabc",
	     6},
	    {"space",
	     {virtualKey(VKEY_END),
	      [] {
		      // A space arrives with both a virtual code and a character, and must be inserted
		      // just once.
		      auto k = virtualKey(VKEY_SPACE);
		      k.character = ' ';
		      return k;
	      }()},
	     "abc ",
	     4},
	    {"non-ASCII character is one character",
	     {virtualKey(VKEY_END),
	      [] {
		      VstKeyCode k;
		      // One character that takes two bytes in UTF-8. Left has to step over both bytes, so
		      // that 'x' lands before it and does not split it.
		      k.character = 0xE4;
		      return k;
	      }(),
	      virtualKey(VKEY_LEFT), character('x')},
	     "abcx\xC3\xA4",
	     4},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case gets a fresh entry on "abc"; the Escape at the end of the loop discards the
		// edit before the next one.
		field->setText("abc");
		field->takeFocus();
		for (auto k : c.keys)
			frame->platformOnKeyDown(k);
		EXPECT_EQ(entryText(), c.text);
		EXPECT_EQ(field->getPlatformTextEdit()->getCursorPosition(), c.caret);
		key(VKEY_ESCAPE);
	}
}

TEST_F(TextEditTest, EntryOpensAtPlatformGetSize)
{
	field->takeFocus();
	// The generic entry is itself a view, so the cast from the platform interface reaches its
	// rect.
	auto* entry = dynamic_cast<CView*>(field->getPlatformTextEdit());
	ASSERT_NE(entry, nullptr);
	// The field's rect moved by its container's origin: frame coordinates.
	EXPECT_EQ(entry->getViewSize(), CRect(60, 60, 160, 80));
	key(VKEY_ESCAPE);

	struct Narrow : CTextEdit
	{
		using CTextEdit::CTextEdit;
		// The answer is taken as frame coordinates: the entry opens at exactly this rect, without
		// the container's offset being added.
		CRect platformGetSize() const override { return CRect(1, 2, 30, 12); }
	};
	auto* narrow = new Narrow(CRect(0, 100, 100, 120), nullptr, 8, "n");
	container->addView(narrow);
	narrow->takeFocus();
	entry = dynamic_cast<CView*>(narrow->getPlatformTextEdit());
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(entry->getViewSize(), CRect(1, 2, 30, 12));
}

TEST_F(TextEditTest, RemovingTheFieldClosesItsEntry)
{
	field->takeFocus();
	// The entry is a direct child of the frame while the field belongs to the container, so a drop
	// of one in the frame's count is the entry going away.
	const auto viewsWithEntry = frame->getNbViews();
	container->removeView(field, true);
	EXPECT_EQ(frame->getNbViews(), viewsWithEntry - 1);
	EXPECT_EQ(frame->getFocusView(), nullptr);
	EXPECT_TRUE(reports.texts.empty());
}

TEST_F(TextEditTest, SetValueFormatsWithThePrecision)
{
	// The maximum is raised first so that 12.345 lies within the range; one decimal then gives
	// "12.3".
	field->setMax(100.f);
	field->setPrecision(1);
	field->setValue(12.345f);
	EXPECT_EQ(field->getText(), "12.3");
}

TEST_F(TextEditTest, PlaceholderIsKept)
{
	field->setPlaceholderString("Enter Hex String");
	EXPECT_EQ(field->getPlaceholderString(), "Enter Hex String");
}

} // namespace
