/*
 * Filters typed text and decides how an open entry ends. Each text change is cut to length,
 * stripped of added characters that are not allowed, offered to the subclass hook and remembered
 * in acceptedText, the base for the next comparison. A loss of focus commits a changed text
 * through looseFocus(); a pending value found by draw() makes abandon() close the entry with the
 * listener detached. The drag helpers close the entry at the first step, so that typing and
 * dragging do not overlap.
 */
#include "toolkit/editing/QVTextEdit.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

using namespace VSTGUI;

namespace {

// UTF-8 bytes after the first of a character have the top bits 10: in C3 A9, A9 & C0 gives 80 and
// counts, C3 & C0 gives C0 and does not.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the character starting at text[i].
size_t characterLength(const std::string& text, size_t i)
{
	// Starts at one byte, so a loop stepping by this length always advances, even from a stray
	// continuation byte.
	size_t n = 1;
	while (i + n < text.size() && isContinuation(text[i + n]))
		++n;
	return n;
}

// The first `count` characters of text (whole characters only).
void cutToCharacters(std::string& text, int32_t count)
{
	size_t i = 0;
	for (int32_t n = 0; n < count && i < text.size(); ++n)
		i += characterLength(text, i);
	text.resize(i);
}

int32_t characterCount(const std::string& text)
{
	return static_cast<int32_t>(
	    std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

// At most `bytes` bytes of text, cut at a character boundary.
void fitBytes(std::string& text, size_t bytes)
{
	if (text.size() <= bytes)
		return;
	// With a limit of 255 and a two-byte character at 254 and 255, text[255] is a continuation
	// byte, so the cut moves back to 254 and drops the whole character.
	size_t end = bytes;
	while (end > 0 && isContinuation(text[end]))
		--end;
	text.resize(end);
}

// The bytes [from, to) of `now` that are not in `before`: what a key or a
// paste added, between the longest common start and end of the two texts.
std::pair<size_t, size_t> addedRange(const std::string& before, const std::string& now)
{
	const size_t shorter = std::min(before.size(), now.size());
	size_t start = 0;
	while (start < shorter && before[start] == now[start])
		++start;
	// The common end may not overlap the common start: from "11" to "111" start is 2, which leaves
	// 0 bytes for the end, and the added range is 2 to 3.
	size_t end = 0;
	while (end < shorter - start && before[before.size() - 1 - end] == now[now.size() - 1 - end])
		++end;
	// Whole characters only.
	while (start > 0 && isContinuation(now[start]))
		--start;
	size_t to = now.size() - end;
	while (to < now.size() && isContinuation(now[to]))
		++to;
	return {start, to};
}

} // namespace

QVTextEdit::QVTextEdit(const CRect& rect, IControlListener* listener, long tag, float scaler, float fontSize)
    : CTextEdit(rect, listener, static_cast<int32_t>(tag), nullptr, nullptr, 0), QVExt(this, rect, scaler)
{
	useFont("Arial", fontSize, &this->scaler);
	// The field listens to its own entry, which is how the filter below gets called; the
	// destructor undoes this.
	registerTextEditListener(this);
}

QVTextEdit::~QVTextEdit()
{
	unregisterTextEditListener(this);
	releaseCache();
}

void QVTextEdit::takeDragStep(QVVerticalDrag& drag, bool& stepped, float value)
{
	if (!stepped)
	{
		// The entry closes before the drag's value is set, so the dragged value replaces whatever
		// a typed text commits here.
		stepped = true;
		looseFocus();
	}
	setValue(value);
	drag.lastValue = value;
	valueChanged();
}

void QVTextEdit::endDragSteps(bool& stepped)
{
	// A press and release without a step leaves the focus as it was.
	if (!stepped)
		return;
	stepped = false;
	if (getFrame())
		getFrame()->setFocusView(nullptr);
}

void QVTextEdit::copyEntryRulesTo(QVTextEdit& copy) const
{
	copy.maxChars = maxChars;
	copy.endAtMax = endAtMax;
	copy.allowedChars = allowedChars;
	copy.setHoriAlign(getHoriAlign());
}

void QVTextEdit::setMaxChars(int count, bool atMax)
{
	endAtMax = atMax;
	setDrawn(maxChars, count);
}

void QVTextEdit::addAllowedChars(const char* chars)
{
	for (; chars && *chars; ++chars)
		allowedChars.push_back(*chars);
}

// False for every character while the list is empty; the filter checks for an empty list first and
// then lets everything pass.
bool QVTextEdit::isAllowed(char c) const
{
	return std::find(allowedChars.begin(), allowedChars.end(), c) != allowedChars.end();
}

void QVTextEdit::onTextEditPlatformControlTextChanged(CTextEdit* edit)
{
	IPlatformTextEdit* entry = edit->getPlatformTextEdit();
	std::string text = entry ? entry->getText().getString() : edit->getText().getString();
	fitBytes(text, kMaxText);
	bool changed = false;
	int cursor = -1;
	bool end = false;
	bool runHook = true;
	if (!text.empty())
	{
		// Reaching the limit is enough: with maxChars 3 and endAtMax set, the third character
		// already closes the entry. A negative maxChars means no limit.
		if (maxChars >= 0 && characterCount(text) >= maxChars)
		{
			cutToCharacters(text, maxChars);
			changed = true;
			end = endAtMax;
		}
		// Every character outside the allowed set goes, not only the one just
		// typed: a paste brings many at once. Only what the user added is
		// checked, so what the field placed itself (a formatter's blanks)
		// stays. The caret keeps its place among the characters that stay.
		if (!allowedChars.empty() && !text.empty())
		{
			const int32_t caret = entry ? entry->getCursorPosition() : characterCount(text);
			const auto [from, to] = addedRange(acceptedText, text);
			std::string kept;
			int32_t removedBeforeCaret = 0;
			int32_t index = 0;
			for (size_t i = 0; i < text.size(); ++index)
			{
				const size_t n = characterLength(text, i);
				// The allowed list holds single bytes, so a longer character that the user added
				// is dropped.
				if ((i < from || i >= to) || (n == 1 && isAllowed(text[i])))
					kept.append(text, i, n);
				else if (index < caret)
					++removedBeforeCaret;
				i += n;
			}
			if (kept.size() != text.size())
			{
				text = kept;
				changed = true;
				// Pasting "a3b" after "12" when only digits are allowed gives "12a3b" with the
				// caret at 5; two characters before it go, leaving "123" and the caret at 3.
				cursor = std::max(0, caret - removedBeforeCaret);
				runHook = false;
			}
		}
	}
	if (runHook)
	{
		char work[kMaxText + 1] = {};
		std::memcpy(work, text.data(), std::min(text.size(), kMaxText));
		extraAfterTextChanged(edit, work, changed, cursor);
		// Ends the text again in case the hook wrote over the last byte of the buffer.
		work[kMaxText] = 0;
		text = work;
	}
	// Stored even when nothing was altered, because the next change is compared with it.
	acceptedText = text;
	if (!changed || !entry)
		return;
	// The cut text must be in the entry before it closes, since looseFocus() reads the text to
	// commit from there.
	entry->setText(UTF8String(text));
	if (end)
		looseFocus();
	else
		entry->setCursorPosition(cursor < 0 ? characterCount(text) : cursor);
}

void QVTextEdit::looseFocus()
{
	IPlatformTextEdit* entry = getPlatformTextEdit();
	if (!entry)
		return;
	if (skipNextFocusLoss)
	{
		skipNextFocusLoss = false;
		// The typed text still becomes the field's text, but neither afterFinishedEditing() nor
		// the listener runs.
		CTextEdit::setText(UTF8String(closeQuietly()));
		return;
	}
	std::string typed = entry->getText().getString();
	if (typed == getText().getString())
	{
		CTextEdit::looseFocus();
		return;
	}
	fitBytes(typed, kMaxText);
	// The listener may drop this field from its parent: keep it until the end.
	const auto keepAlive = shared(this);
	CTextEdit::looseFocus();
	// The subclass gets to turn the text into a value before the listener is told, all within one
	// begin and end of an edit.
	beginEdit();
	CTextEdit::setText(UTF8String(typed));
	afterFinishedEditing();
	if (getListener())
		getListener()->valueChanged(this);
	endEdit();
}

// Needs an open entry, which both callers check. The listener is detached only while the base
// class closes the entry, then put back.
std::string QVTextEdit::closeQuietly()
{
	std::string typed = getPlatformTextEdit()->getText().getString();
	fitBytes(typed, kMaxText);
	IControlListener* keep = getListener();
	setListener(nullptr);
	CTextEdit::looseFocus();
	setListener(keep);
	return typed;
}

void QVTextEdit::abandon()
{
	if (!getPlatformTextEdit())
		return;
	const std::string typed = closeQuietly();
	setValue(pendingValue);
	CTextEdit::setText(UTF8String(typed));
	afterFinishedEditing();
}

void QVTextEdit::draw(CDrawContext* context)
{
	if (valuePending)
	{
		valuePending = false;
		abandon();
		// abandon() ends in afterFinishedEditing(), where a subclass may derive a value from the
		// typed text; setting the pending value again makes it win.
		setValue(pendingValue);
	}
	QVExt::draw(context);
}

void QVTextEdit::drawImage(CDrawContext* context)
{
	// While the entry is open the platform control shows the text, so only the background is drawn
	// and drawExtra() is skipped.
	if (entryOpen())
	{
		drawBack(context, nullptr);
		setDirty(false);
		return;
	}
	setupFont();
	CParamDisplay::setFont(font);
	CTextLabel::draw(context);
	drawExtra(context);
}

void QVTextEdit::setupFont() { QVFontExt::setupFont(); }

void QVTextEdit::afterResize()
{
	setupFont();
	// Closing commits what was typed so far; the entry is then asked to open again for the new
	// size and font.
	if (entryOpen())
	{
		looseFocus();
		takeFocus();
	}
}

CMouseEventResult QVTextEdit::onMouseDown(CPoint&, const CButtonState&) { return kMouseEventHandled; }

int32_t QVTextEdit::onKeyDown(VstKeyCode& key)
{
	IPlatformTextEdit* entry = getPlatformTextEdit();
	// Read before the base class handles the key, which may move the caret.
	keyCaret = entry ? entry->getCursorPosition() : -1;
	return CTextEdit::onKeyDown(key);
}

void QVTextEdit::setText(const UTF8String& text)
{
	CTextEdit::setText(text);
	if (entryOpen())
		acceptedText = text.getString();
}

void QVTextEdit::onTextEditPlatformControlTookFocus(CTextEdit* edit)
{
	IPlatformTextEdit* entry = edit->getPlatformTextEdit();
	// The text present at the start counts as accepted, so the filter leaves it alone and checks
	// only later additions.
	acceptedText = entry ? entry->getText().getString() : edit->getText().getString();
	keyCaret = -1;
}

bool QVTextEdit::attached(CView* parent)
{
	setupFont();
	CParamDisplay::setFont(font);
	return QVExt::attached(parent);
}
