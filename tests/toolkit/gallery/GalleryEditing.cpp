// The text and numeric fields and the compound numeric editors.

#include "tests/toolkit/gallery/Gallery.h"

#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/editing/QVNumericTextEdit.h"
#include "toolkit/editing/QVStackedNumericTextEditNoArrows.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/views/QVPanels.h"

using namespace VSTGUI;
using gallery::add;

namespace {

// Builds the gallery cells for text fields, numeric fields and compound editors, each with a fixed
// value or state. Two helpers do the repeated work: numberField makes a centred field on a dark
// backdrop, and compound makes a titled editor of any type with the needed members. Each builder
// then applies its own options and returns the widget, not the backdrop. Values passed to setValue
// are fractions from 0 to 1, not numbers in the field's own range.
const CColor kEditorBack(60, 66, 78, 255);

// The numeric fields and the stacked editor draw no face of their own: their
// owners put them on a dark panel.
void backdrop(CFrame* f, const CRect& r, float s)
{
	// Must be called before the widget is added, since later views draw on top; in the other order
	// the panel would cover the field.
	add(f, new QVRoundPanel(r, CColor(0, 0, 0, 255), kEditorBack, 1, 4, s));
}

// Leaves the value to the caller, so options such as allowMax or noteMode can be set before
// setValue.
QVBasicNumbericTextEdit* numberField(CFrame* f, const CRect& r, float s, float min, float max)
{
	backdrop(f, r, s);
	auto* field = add(f, new QVBasicNumbericTextEdit(r, nullptr, 1, min, max, 0, nullptr, s, 12, 30,
	                                                 CColor(0, 0, 0, 255), CColor(255, 255, 255, 255),
	                                                 nullptr, nullptr));
	field->setHoriAlign(kCenterText);
	return field;
}

// Editor must have a constructor taking a rectangle, scale and pointer, plus setTitleText,
// panelColor and cornerRadius. These are set before the editor joins the frame, so they are in
// place when it is attached.
template <class Editor>
Editor* compound(CFrame* f, const CRect& r, float s, const char* caption)
{
	auto* editor = new Editor(r, s, nullptr);
	editor->setTitleText(caption);
	editor->panelColor = kEditorBack;
	editor->cornerRadius = 4;
	return add(f, editor);
}

const gallery::Family
    editing("Editing",
            {
                {"QVTextEdit",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* field = add(f, new QVTextEdit(r, nullptr, 1, s, 12));
	                 field->setBackColor(CColor(20, 20, 24, 255));
	                 field->setFontColor(kWhiteCColor);
	                 field->setText("Snapshot 1");
	                 return field;
                 }},
                {"QVBasicNumbericTextEdit",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* field = numberField(f, r, s, 1, 16);
	                 field->setValue(0.5f);
	                 return field;
                 }},
                {"QVBasicNumbericTextEdit ALL",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* field = numberField(f, r, s, 1, 16);
	                 field->allowMax = true;
	                 // 1 is the top end of the range, here 16, the position that allowMax
	                 // concerns.
	                 field->setValue(1.f);
	                 return field;
                 }},
                {"QVBasicNumbericTextEdit note",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* field = numberField(f, r, s, 0, 127);
	                 field->noteMode = true;
	                 field->setMaxChars(4, true);
	                 // Dividing by the width of the range turns a number into a fraction: 61 of 0
	                 // to 127. The mode and the length limit are already set, so any text made
	                 // from the value follows them.
	                 field->setValue(61.f / 127.f);
	                 return field;
                 }},
                {"QVBasicNumbericTextEdit glow",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* field = numberField(f, r, s, 0, 127);
	                 field->setValue(0.5f);
	                 // The glow is set by hand through both members, so no meter has to feed the
	                 // field.
	                 field->meterValue = 1.0;
	                 field->level = 1.0;
	                 return field;
                 }},
                {"QVStackedNumericTextEdit",
                 [](CFrame* f, const CRect& r, float s) {
	                 backdrop(f, r, s);
	                 auto* editor = compound<QVStackedNumericTextEdit>(f, r, s, "Channel");
	                 // Set after compound has already added the editor to the frame, unlike the
	                 // title and colours.
	                 editor->fontSize = 14;
	                 return editor;
                 }},
                {"QVStackedNumericTextEditNoArrows",
                 [](CFrame* f, const CRect& r, float s) {
	                 backdrop(f, r, s);
	                 // Built without compound so that the range and font size are set before the
	                 // editor is added; the value follows, once the range is known.
	                 auto* editor = new QVStackedNumericTextEditNoArrows(r, s, nullptr);
	                 editor->setTitleText("Velocity");
	                 editor->min = 0;
	                 editor->max = 127;
	                 editor->fontSize = 14;
	                 add(f, editor);
	                 editor->setValue(0.6f);
	                 return editor;
                 }},
                {"QVCheckBoxNumericTextEdit on",
                 [](CFrame* f, const CRect& r, float s) {
	                 // No backdrop here: the panel colour and corner radius from compound provide
	                 // the face.
	                 auto* editor = compound<QVCheckBoxNumericTextEdit>(f, r, s, "Split");
	                 editor->setChecked(true);
	                 return editor;
                 }},
                {"QVCheckBoxNumericTextEdit off",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* editor = compound<QVCheckBoxNumericTextEdit>(f, r, s, "Split");
	                 editor->setChecked(false);
	                 return editor;
                 }},
                {"QVCheckBoxNumericTextEditWithOption",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* editor = compound<QVCheckBoxNumericTextEditWithOption>(f, r, s, "Velocity");
	                 editor->setChecked(true);
	                 return editor;
                 }},
                {"QVNumericTextEdit",
                 [](CFrame* f, const CRect& r, float s) {
	                 auto* field = add(f, new QVNumericTextEdit(r, nullptr, 1, -60, 67, 0, "Transpose", s, 12,
	                                                            30, 5, kWhiteCColor, CColor(20, 20, 24, 255),
	                                                            CColor(255, 200, 80, 255)));
	                 // The range from -60 to 67 is 127 wide, so 60/127 lies 60 steps above the
	                 // minimum: -60 + 60 = 0, no transposition.
	                 field->setValue(60.f / 127.f);
	                 return field;
                 }},
            });

} // namespace
