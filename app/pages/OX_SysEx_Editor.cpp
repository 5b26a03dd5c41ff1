/*
 * Lets the user type a short SysEx message as hex and hands it on once it passes the checks.
 * setSysEx() loads a message and shows it as spaced pairs, and typing then only updates the byte
 * counter. Return in the field or the save button runs check(), which turns the text into
 * sysexBytes and sysexLength. Only after that succeeds is the listener called, so it can read the
 * finished message from the page; a failed check shows an error in the counter's place.
 */
#include "app/pages/OX_SysEx_Editor.h"

#include "app/pages/OX_SysEx_TextEdit.h"
#include "app/views/ControlTagsShared.h"

#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

using namespace VSTGUI;

namespace {

// The save button's tag differs from the field's kSysExSave, so valueChanged can accept a click at
// once but ask the field for a pressed Return.
constexpr int32_t kSave = fourCC("save");
// Room for 11 bytes as spaced pairs: 22 digits and 10 spaces make 32 characters.
constexpr int kMaxTyped = 32;

QVBeautyButton* makeButton(const CRect& r, OX_SysEx_Editor* page, int32_t tag, const char* caption, float s)
{
	auto* button = new QVBeautyButton(QVDrawTools::getSmallerPx(r, 2, 2, 3), page, tag, caption, s);
	button->setPushButton(true);
	button->setAlwaysMouseExit(true);
	return button;
}

// The cast is needed because isxdigit is undefined for negative values, which a plain char above
// 0x7F can have.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

} // namespace

OX_SysEx_Editor::OX_SysEx_Editor(const CRect& rect, float scale, VSTGUI::IControlListener* l, QVTipMan* tips)
    : QVContainer(rect, scale, l, tips)
{
	setBackgroundColor(cb(CColor(127, 127, 127, 255), kBlackCColor, 0.5));
}

// zeroPointers() unregisters too and clears textField, so the listener is not removed a second
// time here.
OX_SysEx_Editor::~OX_SysEx_Editor()
{
	if (textField)
		textField->unregisterTextEditListener(this);
}

void OX_SysEx_Editor::addChildren()
{
	const float s = getScaler();
	const CRect R(0, 0, getWidth(), getHeight());
	const CRect A = getSmallerRect(R, 0.85, 0.15, 3);
	const CRect B = getSmallerRect(A, 0.7, 1.0, 0);

	framePanel = new QVRoundPanel(getSmallerPx(B, 2, 2, 3), kBlackCColor, kBlackCColor, 1, 3, s);
	addView(framePanel);

	textField =
	    new OX_SysEx_TextEdit(getSmallerPx(B, 10 * s, 10 * s, 3), this, ControlTag::kSysExSave, s, 10);
	textField->setFontName("Courier New");
	textField->setHoriAlign(kLeftText);
	textField->setBackColor(kBlackCColor);
	textField->setFrameColor(kTransparentCColor);
	textField->setFontColor(kWhiteCColor);
	textField->setMaxChars(kMaxTyped, false);
	textField->addAllowedChars("0123456789abcdefABCDEF");
	textField->setPlaceholderString("Enter Hex String");
	textField->registerTextEditListener(this);
	addView(textField);

	const CRect M = getSmallerRect(A, 0.28, 1.0, 5);
	const CRect half = getSmallerRect(M, 0.5, 1.0, 0);
	saveButton = makeButton(half, this, kSave, "save", s);
	addView(saveButton);
	cancelButton =
	    makeButton(CRect(half).offset(half.getWidth(), 0), this, ControlTag::kSysExCancel, "cancel", s);
	addView(cancelButton);

	helpLabel =
	    new QVMultiLineTextLabel(getSmallerPx(CRect(B).offset(0, -B.getHeight()), 4, 4, 3), s, "Arial", 8);
	helpLabel->setText(kHelpText);
	helpLabel->setBackColor(kTransparentCColor);
	helpLabel->setFrameColor(kTransparentCColor);
	helpLabel->setFontColor(kWhiteCColor);
	addView(helpLabel);

	const CRect below = getSmallerPx(CRect(B).offset(0, B.getHeight()), 4, 4, 3);
	counterLabel = new QVTextLabel(below, "11 of 11 bytes remaining", 9, s, false, kWhiteCColor);
	addView(counterLabel);

	errorLabel = new QVTextLabel(getSmallerPx(below, 2, 2, 3), "", 10, s, false,
	                             cb(cb(kRedCColor, kYellowCColor, 0.6), kWhiteCColor, 0.5));
	// The error label lies over the counter's area, so it starts hidden; showCount() and
	// showError() show one and hide the other.
	errorLabel->setCanSee(false);
	addView(errorLabel);
}

void OX_SysEx_Editor::zeroPointers()
{
	if (textField)
		textField->unregisterTextEditListener(this);
	textField = nullptr;
	framePanel = nullptr;
	errorLabel = nullptr;
	saveButton = nullptr;
	cancelButton = nullptr;
	counterLabel = nullptr;
	helpLabel = nullptr;
}

// Counts a byte as three characters, two digits and a space, and leaves out the frame bytes F0 and
// F7. "F0 43 10 F7" has length 11, which drops to 8 and then 5, and (5 + 2) / 3 = 2 bytes. The
// division rounds up, so a half-typed "43 1" already counts as 2, while "F0" alone gives 0.
void OX_SysEx_Editor::counterText(const char* text, char* out, std::size_t size)
{
	const std::size_t length = std::strlen(text);
	int L = static_cast<int>(length);
	if (L > 1)
	{
		const bool endsF7 = length >= 2 && std::strcmp(text + length - 2, "F7") == 0;
		if (endsF7)
			L -= 3;
		if ((L > 1 || !endsF7) && std::strncmp(text, "F0", 2) == 0)
			L -= 3;
	}
	const int n = (L + 2) / 3;
	const int most = static_cast<int>(kMaxBytes);
	std::snprintf(out, size, "%d of %d bytes -- %d bytes remaining", n, most, most - n);
}

void OX_SysEx_Editor::spacedText(char* out, std::size_t size) const
{
	std::size_t used = 0;
	out[0] = 0;
	for (const char* p = sysexText; *p && used + 1 < size; ++p)
	{
		// A space goes before each even offset but the first: "F04310" becomes "F0 43 10". The
		// size tests keep room for the terminator, so a small buffer cuts the text short.
		if (p != sysexText && (p - sysexText) % 2 == 0 && used + 2 < size)
			out[used++] = ' ';
		out[used++] = *p;
	}
	out[used] = 0;
}

void OX_SysEx_Editor::showCount(const char* text)
{
	if (errorLabel)
		errorLabel->setCanSee(false);
	if (!counterLabel)
		return;
	char line[64];
	counterText(text, line, sizeof line);
	counterLabel->setText(line, true);
	counterLabel->setCanSee(true);
}

void OX_SysEx_Editor::showError(const char* message)
{
	if (counterLabel)
		counterLabel->setCanSee(false);
	if (!errorLabel)
		return;
	errorLabel->setText(message, true);
	errorLabel->setCanSee(true);
}

void OX_SysEx_Editor::setSysEx(const unsigned char* bytes, unsigned long n)
{
	edited = false;
	if (n <= kMaxBytes)
		setMessage(bytes, n);
	else if (bytes)
	{
		// Only a frame may make a longer message fit.
		std::size_t first = bytes[0] == 0xF0 ? 1 : 0;
		// Up to 11 bytes are kept with their frame. Of 13 bytes from F0 to F7, first = 1 and end =
		// 12 leave 11, which fit. If the message is still too long, the one held before stays and
		// is shown.
		std::size_t end = bytes[n - 1] == 0xF7 ? n - 1 : n;
		if (end - first <= kMaxBytes)
		{
			// Clearing first keeps the tail of a longer earlier message out of the array.
			std::memset(sysexBytes, 0, sizeof sysexBytes);
			std::memcpy(sysexBytes, bytes + first, end - first);
			sysexLength = end - first;
			writeText(false);
		}
	}
	char shown[96];
	spacedText(shown, sizeof shown);
	if (textField)
		textField->setText(shown);
	showCount(shown);
}

void OX_SysEx_Editor::onTextEditPlatformControlTextChanged(CTextEdit* field)
{
	edited = true;
	// While the field is being edited, the platform control holds what is typed; the field's own
	// text serves when there is no such control.
	IPlatformTextEdit* entry = field->getPlatformTextEdit();
	const std::string text = entry ? entry->getText().getString() : field->getText().getString();
	showCount(text.c_str());
}

// Returns null on success, otherwise the message to show. sysexText is overwritten in either case,
// but sysexBytes and sysexLength change only when the text is accepted. Empty text is accepted as
// a message of length 0.
const char* OX_SysEx_Editor::check(const char* fieldText)
{
	std::size_t n = 0;
	for (const char* p = fieldText; *p && n + 1 < sizeof sysexText; ++p)
		if (*p != ' ')
			sysexText[n++] = *p;
	sysexText[n] = 0;
	if (n == 0)
	{
		sysexLength = 0;
		return nullptr;
	}
	if (n % 2 != 0)
		return "Error: Number of characters must be even";
	for (std::size_t i = 0; i < n; ++i)
		if (!isHexDigit(sysexText[i]))
		{
			// The position counts from 0 in the text without spaces: in "F0 4G" the G is at
			// position 3.
			std::snprintf(errorText, sizeof errorText, "Error at position %d: Invalid character",
			              static_cast<int>(i));
			return errorText;
		}
	const std::size_t pairs = n / 2;
	if (pairs > kMaxBytes)
		return "Error: At most 11 bytes";
	// Decoding goes into a local array so that a message rejected further down leaves the held one
	// untouched.
	uint8_t bytes[kMaxBytes] = {};
	for (std::size_t i = 0; i < pairs; ++i)
	{
		unsigned value = 0;
		std::sscanf(sysexText + 2 * i, "%2x", &value);
		bytes[i] = static_cast<uint8_t>(value);
	}
	// Bytes below 0x80 may stand anywhere. Above that, the first may only be F0, the last F7, and
	// those between D0 or D1: "F0 43 F7" passes, "43 90 10" does not. A single byte is both first
	// and last, so F0 or F7 alone fails.
	bool valid =
	    !(bytes[0] >= 0x80 && bytes[0] != 0xF0) && !(bytes[pairs - 1] >= 0x80 && bytes[pairs - 1] != 0xF7);
	for (std::size_t i = 1; i + 1 < pairs; ++i)
		if (bytes[i] >= 0x80 && bytes[i] != 0xD0 && bytes[i] != 0xD1)
			valid = false;
	if (!valid)
		return "Error: Invalid hexidecimal";
	std::memset(sysexBytes, 0, sizeof sysexBytes);
	std::memcpy(sysexBytes, bytes, pairs);
	sysexLength = pairs;
	return nullptr;
}

void OX_SysEx_Editor::valueChanged(CControl* control)
{
	const int32_t tag = control->getTag();
	if (tag == ControlTag::kSysExCancel)
	{
		if (listener)
			listener->valueChanged(control);
		return;
	}
	// The field also reports when no Return was pressed; such a report is no commit and is
	// dropped.
	const bool commit =
	    (tag == ControlTag::kSysExSave && textField && textField->bWasReturnPressed) || tag == kSave;
	if (!commit || !textField)
		return;
	// The field reports a commit twice; the message goes on once.
	textField->bWasReturnPressed = false;
	// A click on save can come while the field is still being edited, so the text is taken from
	// the platform control first, as in the typing handler.
	IPlatformTextEdit* entry = textField->getPlatformTextEdit();
	const std::string text = entry ? entry->getText().getString() : textField->getText().getString();
	if (const char* error = check(text.c_str()))
	{
		showError(error);
		return;
	}
	if (errorLabel)
		errorLabel->setCanSee(false);
	// The field is passed on even when the save button was clicked, so the listener sees the tag
	// kSysExSave for both ways of saving.
	if (listener)
		listener->valueChanged(textField);
}
