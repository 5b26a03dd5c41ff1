/*
 * Lays out the page that edits a unit's MIDI transform rules and keeps it in step with that unit.
 * An edit arrives in valueChanged, is stored in the selected slot's record, is shown again and
 * goes out when the send timer fires, so a burst of edits gives one report. News from the unit
 * comes in through rulesArrived, sendSwitchesArrived and takeUnitSetting, which do not start that
 * timer themselves. The rules stay bound to one unit, so followCurrentUnit sends a pending edit
 * before it moves them to another. Views are null before layout and after zeroPointers, which is
 * why the helpers test for it.
 */
#include "app/pages/OXC_Transformer.h"

#include "app/pages/OX_DeviceRoutingView.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/OverlayOwner.h"

#include "artwork/SVGPathView.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitCommands.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/editing/ShownValues.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"

#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

// The tabs take consecutive tags from here, so valueChanged gets the slot by subtracting this one;
// other tags must stay out of that range.
const int32_t kTabTag = fourCC("inst"); // 'inst', 'insu', 'insv'
const int32_t kOperationTags[3] = {fourCC("TRNS"), fourCC("DUPL"), fourCC("DEL")};
constexpr int32_t kPowerTag = fourCC("pwr");
// The rule editors: what a rule catches, then what it changes to.
constexpr int32_t kSourceTypeTag = fourCC("otfs");
constexpr int32_t kSourceChannelTag = fourCC("cCha");
constexpr int32_t kSourceValueTag = fourCC("cVal");
constexpr int32_t kTargetTypeTag = fourCC("setT");
constexpr int32_t kTargetChannelTag = fourCC("sCha");
constexpr int32_t kValue1Tag = fourCC("sTra");
constexpr int32_t kValue2Tag = fourCC("sVel");
const CColor kGreenFace(0, 255, 0, 127);

// One tile of a type selector. The value is the MIDI status byte with its channel bits zero, and
// is what handleSelector writes into the record: byte 0 for the source, byte 4 for the target.
struct Choice
{
	const char* name;
	uint8_t value;
	const char* code; // null: no icon
	int column;
};

// 0xFF is no channel message status, so it can stand for a rule that catches every type;
// handleSelector leaves the selector without its green face for it.
const Choice kSourceChoices[TransformerRules::kSourceChoices] = {
    {"Any Type", 0xFF, nullptr, 0},   {"Control Change", 0xB0, "CC", 0},
    {"Note On / Off", 0x90, "NT", 0}, {"Program Change", 0xC0, "PC", 1},
    {"Aftertouch", 0xA0, "AT", 1},    {"Channel Pressure", 0xD0, "AT", 1}};
// Here 0x00 is the neutral entry, unlike the 0xFF of the source table, so the two selectors need
// different tests for their green face.
const Choice kTargetChoices[TransformerRules::kTargetChoices] = {
    {"Off", 0x00, nullptr, 0},         {"Control Change", 0xB0, "CC", 0}, {"Note On / Off", 0x90, "NT", 0},
    {"Program Change", 0xC0, "PC", 0}, {"Aftertouch", 0xA0, "AT", 1},     {"Channel Pressure", 0xD0, "AT", 1},
    {"Pitch Bend", 0xE0, "PB", 1}};

void setButton(QVButton* b, bool on)
{
	if (!b)
		return;
	b->setValue(on ? 1.f : 0.f);
	b->invalid();
}

void dim(QVExt* view, bool flag)
{
	if (view)
		view->setDimmed(flag);
}

// An editor of the change side takes input, or none at all.
void enableEditor(QVCheckBoxEditorBase* e, bool on)
{
	// The two directions differ. Switching off reaches every part whatever the box says, while
	// switching on enables only the title here and lets setChecked decide the rest, so an unticked
	// editor does not get a live field.
	if (!e)
		return;
	auto set = [on](auto* v) {
		if (!v)
			return;
		v->setEnabled(on);
		v->setMouseEnabled(on);
		v->invalid();
	};
	set(e->title);
	if (!on)
	{
		set(e->field);
		set(e->downArrow);
		set(e->upArrow);
		if (auto* withOption = dynamic_cast<QVCheckBoxNumericTextEditWithOption*>(e))
			set(withOption->optionSwitch);
	}
	else if (e->title)
		e->setChecked(e->title->getValue() > 0.5f); // field, arrows and option follow the box
}

// Puts a computed field state into an editor: range first, then the tick, then the number. It
// reads field->enabled but does not change it, so enabling the change side stays with
// setEnableTransform.
void showField(QVCheckBoxEditorBase* e, const TransformerRules::Field& f)
{
	if (!e)
		return;
	e->min = static_cast<float>(f.minimum);
	e->max = static_cast<float>(f.maximum);
	e->setChecked(f.ticked);
	if (QVBasicNumbericTextEdit* field = e->field)
	{
		// The shown range; the value is applied again for it.
		field->min = e->min;
		field->max = e->max;
		field->setValue(f.value);
		std::snprintf(field->overrideText, sizeof field->overrideText, "%s", f.numberOff ? "Inv" : "");
		// The number can be edited only if it has a meaning, its box is ticked and the field
		// itself is enabled; an inverted value fails the first test even when ticked.
		field->setMouseEnabled(!f.numberOff && f.ticked && field->enabled);
		field->invalid();
	}
	// Must come after setChecked above, which sets the arrows by the box alone and would make them
	// live again for a value without a number.
	if (f.numberOff)
		for (QVControlArrow* a : {e->downArrow, e->upArrow})
			if (a)
				a->setMouseEnabled(false);
}

float fieldValue(const QVCheckBoxEditorBase* e) { return e && e->field ? e->field->getValue() : 0.f; }
bool boxTicked(const QVCheckBoxEditorBase* e) { return e && e->title && e->title->getValue() > 0.5f; }

// A value field whose box is ticked shows a change from the unit: its text
// in the colour, and its highlight from `level`.
void lightValueField(QVCheckBoxEditorBase* edit, CColor colour, float level)
{
	// An unticked box means the rule does not use this value, so there is no change worth
	// lighting.
	if (!boxTicked(edit) || !edit->field)
		return;
	edit->field->setNormalColor(colour);
	highlight(edit, level);
}

// The part from `from` to `to` (fractions of the width) of the panel's upper
// nine tenths.
CRect columnOf(const CRect& r, double from, double to)
{
	// With a width of 300, the fractions 1/3 and 2/3 give the part from 100 to 200 right of the
	// left edge.
	const CRect top = QVDrawTools::getSmallerRect(r, 1.0, 0.9, 0);
	return CRect(top.left + from * top.getWidth(), top.top, top.left + to * top.getWidth(), top.bottom);
}

// Where the operation row's four columns start and end: the value editors
// hold an option switch beside their caption and get the room the type and
// channel columns leave.
constexpr double kOperationColumns[5] = {0.0, 0.2, 0.44, 0.72, 1.0};
CRect operationColumn(const CRect& r, int i)
{
	// Takes i from 0 to 3, since the entry after it is read as the right edge. In a panel 500
	// wide, column 1 runs from 0.2 to 0.44, that is from 100 to 220.
	return columnOf(r, kOperationColumns[i], kOperationColumns[i + 1]);
}

// The option switches' labels a size below the switch's own, so that "+/-"
// keeps a margin in its narrow button.
constexpr float kOptionFontSize = 8.f;

// A selector of message types in two columns, one tile per choice, none
// selected, for the page to add; tip: its tool tip, if any.
template <std::size_t N>
QVOpenTileSelector* makeTypeSelector(OXC_Transformer& page, const CRect& r, int32_t tag,
                                     const Choice (&choices)[N], const char* tip)
{
	SVGPathView* artwork = page.artwork;
	auto* sel =
	    new QVOpenTileSelector(r, &page, tag, artwork, page.getScaler(), tip ? page.tipMan : nullptr, tip);
	for (const Choice& c : choices)
	{
		// Entries without a code, such as "Any Type" and "Off", get no artwork, and neither does
		// any tile while the page has none.
		QV_SVG_BaseObject* art = c.code && artwork ? &artwork->mSVG_MIDI_MODES : nullptr;
		QVTileChoice* choice = sel->addTile(c.name, "", art, c.value, kTransparentCColor, 1.f, 0, c.column);
		if (c.code)
			std::snprintf(choice->layerCode, sizeof choice->layerCode, "%s", c.code);
	}
	sel->setColumns(2);
	sel->selectChoice(0xFF);
	return sel;
}

} // namespace

OXC_Transformer::OXC_Transformer(const CRect& rect, float scale, VSTGUI::IControlListener* listener,
                                 QVTipMan* tipMan, OverlayOwner& overlays)
    : QVContainer(rect, scale, listener, tipMan), overlays(overlays)
{
	// Binds the rules to a unit from the start, so followCurrentUnit has a key to compare with and
	// sendRules a unit to address.
	rules.rulesUnit = BoundUnit(currentUnitKey());
	setBackgroundColor(cb(CColor(127, 127, 127, 255), CColor(0, 0, 0, 255), 0.3));
}

OXC_Transformer::~OXC_Transformer()
{
	// A running timer means an edit has not gone out yet. It is sent now, because nobody will be
	// left to receive the timer's message.
	if (sendTimer && sendTimer->isRunning())
	{
		sendTimer->stop();
		sendRules();
	}
	sendTimer = nullptr;
}

void OXC_Transformer::addChildren()
{
	const float s = getScaler();
	const CRect p(0, 0, getWidth(), getHeight());
	model = curDevMem.load().modelType();
	layoutClass = familyOfType(model);
	// The pointer belongs to the previous layout; keeping it would make the next selector click
	// try to close that grid instead of opening one.
	openSelector = nullptr;

	panels[0] = new QVMovablePanel(p, kTransparentCColor, alpha(CColor(0, 0, 0, 255), 0.5), 1, 2, s);
	addView(panels[0]);

	const CRect a = getSmallerRect(p, 1.0, 0.45, 0);
	CRect b = a;
	b.inset(8 * s, 8 * s);
	CRect t = getSmallerRect(b, 0.35, 0.2, 0);
	t.offset(0.01 * t.getWidth(), -0.1 * t.getHeight());
	titleLabel = new MovableTextLabel(t, "TRANSFORMER", 11, s, false, kWhiteCColor);
	titleLabel->setHoriAlign(kLeftText);
	addView(titleLabel);

	CRect u = getSmallerRect(p, 0.6, 0.32, 1);
	u.offset(0, 0.13 * u.getHeight());
	routingView = new OX_DeviceRoutingView(getSmallerRect(u, 1.0, 0.8, 1), s, artwork);
	// The routing view gets its model, family and anchor slots before addPortButtons asks it for
	// the port places.
	routingView->model = model;
	routingView->family = layoutClass;
	routingView->familySlot = routingView->findAnchors(layoutClass);
	routingView->modelSlot = routingView->findAnchors(model);
	addView(routingView);
	addPortButtons();

	CRect ta = getSmallerRect(a, 0.05, 0.25, 9);
	ta.inset(5 * s, 5 * s);
	// For other families the tabs are still created but hidden and closed to the mouse, so code
	// that goes through slotTabs needs no special case.
	const bool tabs = layoutClass == 1 || layoutClass == 2 || layoutClass == 8;
	for (int k = 0; k < TransformerRules::kSlots; ++k)
	{
		CRect r = ta;
		// Tabs sit side by side: k = 2 starts two tab widths right of the first. The inset that
		// follows leaves a gap between neighbours.
		r.offset(k * ta.getWidth(), 0);
		r.inset(s, s);
		const char caption[2] = {static_cast<char>('1' + k), 0};
		auto* tab = new QVTextButton(r, this, kTabTag + k, caption, s, kWhiteCColor, kTransparentCColor,
		                             CColor(255, 255, 0, 255), 10, nullptr, nullptr, nullptr, nullptr, 4);
		tab->setStyle(4);
		tab->setRadio(true);
		tab->textOffColor = alpha(kWhiteCColor, 0.5);
		tab->textColor = alpha(kWhiteCColor, 0.5);
		tab->setValue(k == currentSlot ? 1.f : 0.f);
		tab->setCanSee(tabs);
		tab->setMouseEnabled(tabs);
		slotTabs[k] = tab;
		addView(tab);
	}

	const CRect e = getSmallerRect(p, 0.98, 0.55, 10);
	panels[1] = new QVMovablePanel(e, CColor(89, 89, 89, 255), CColor(51, 51, 51, 255), 1, 2, s);
	addView(panels[1]);
	addEditors(e);

	// Gives the new views a defined, dimmed state; loadTransformation below replaces it with the
	// record's own power state.
	setPower(false);
	// Laid out again for the current unit's header: the page is that unit's.
	followCurrentUnit();
	// Shows what the rules hold now, so the page is filled before the unit answers the request on
	// the next line.
	loadTransformation();
	requestRules();
}

void OXC_Transformer::requestRules() const
{
	// Both requests go to the unit the rules are bound to, not to whichever is current, so
	// followCurrentUnit has to run before this.
	rules.rulesUnit.send(UnitCommand::kRulesRequest, 1.f, 0);
	rules.rulesUnit.send(UnitCommand::kSummaryRequest, 1.f, 0);
}

bool OXC_Transformer::followCurrentUnit()
{
	const UnitKey unit = currentUnitKey();
	// Returning false for the same unit spares unitChanged a needless request and leaves a running
	// send timer alone.
	if (unit == rules.rulesUnit.key())
		return false;
	// A pending edit belongs to the unit the rules came from.
	if (sendTimer && sendTimer->isRunning())
	{
		// The order matters: sendRules takes both the report and its destination from rules, so
		// after unitChanged below the edit could no longer be sent to the unit it was made for.
		sendTimer->stop();
		sendRules();
	}
	rules.unitChanged(unit);
	return true;
}

void OXC_Transformer::addPortButtons()
{
	const float s = getScaler();
	const CRect pic = routingView->getViewSize();
	const OX_DeviceRoutingView::PortPlaces places = routingView->portPlaces(pic);
	// The button side is 35% of the picture's shorter side: a picture of 200 by 100 gives 35.
	const double side = 0.35 * std::min(pic.getWidth(), pic.getHeight());
	// A family with fewer ports (none for an unknown one) leaves the rest empty.
	for (int i = places.count; i < kPorts; ++i)
		portButtons[i] = nullptr;
	for (int i = 0; i < places.count; ++i)
	{
		// The centre lies 0.6 of a side under the picture and the button reaches half a side up,
		// which leaves a gap of 0.1. With a side of 35 the centre is 21 below and the gap 3.5.
		const CPoint centre(places.x[i], places.picture.bottom + 0.6 * side);
		// These buttons report to the page's listener, not to the page as the other buttons do, so
		// their clicks do not pass through valueChanged here. The tag offset i tells the listener
		// which port was meant.
		auto* b =
		    new QVSVG_Button(setCenterOnPoint(CRect(0, 0, side, side), centre), listener,
		                     ControlTag::kSendToTransformer + i, artwork ? &artwork->mSVG_WAND : nullptr,
		                     QVSVG_Common::kUnset, s, tipMan, "Send To Transformer", "On", "Off", 1.f);
		b->setOverlayRect(0.7, 0.2, 0, 0.2, 0);
		b->setOffColor(alpha(kWhiteCColor, 0.4));
		b->setOnColor(kWhiteCColor);
		portButtons[i] = b;
		addView(b);
	}
}

void OXC_Transformer::addEditors(const CRect& e)
{
	const CRect p(0, 0, getWidth(), getHeight());
	const CRect t = getSmallerRect(e, 1.0, 0.15, 0);
	// The strip's height is used for the width too, which makes the power button's area square.
	addPowerAndOperations(CRect(t.left, t.top, t.left + t.getHeight(), t.bottom));

	// The catching band and panel, then the changing ones 0.2 of the page lower.
	CRect c(t.left, t.top + 1.2 * t.getHeight(), t.right, t.top + 1.2 * t.getHeight() + 0.08 * p.getHeight());
	c = getSmallerRect(c, 0.98, 1.0, 3);
	// The panel starts where its band ends and takes a tenth of the page's height. Both rectangles
	// are moved by the same amount below, so the two groups keep the same shape.
	CRect d(c.left, c.bottom, c.right, c.bottom + 0.1 * p.getHeight());
	messagesCaption = addBand(2, c, d, "MIDI Messages to Transform");
	CRect c2 = c, d2 = d;
	c2.offset(0, 0.2 * p.getHeight());
	d2.offset(0, 0.2 * p.getHeight());
	operationCaption = addBand(4, c2, d2, "Operation");

	// The editors are added after both panels because later views are drawn over earlier ones.
	addSourceEditors(d);
	addTargetEditors(d2);
}

// The power button in the square q, the three operations beside it.
void OXC_Transformer::addPowerAndOperations(const CRect& q)
{
	const float s = getScaler();
	CRect power = q;
	power.inset(2 * s, 2 * s);
	powerButton = new QVSVG_Button(power, this, kPowerTag, artwork ? &artwork->mSVG_POWER_ICON : nullptr,
	                               QVSVG_Common::kUnset, s, nullptr, nullptr, nullptr, nullptr, 0.6f);
	powerButton->setOffColor(alpha(CColor(0, 0, 0, 255), 0.5));
	powerButton->setOnColor(cb(kWhiteCColor, CColor(255, 255, 0, 255), 0.05));
	addView(powerButton);

	// The first button starts 110 scaled pixels right of the square and is 2.5 squares wide; the
	// loop moves the next ones by 12% of the page's width, which is 96 on a page 800 wide.
	CRect op(q.right + 110 * s, q.top + 1.5 * s, q.left + 3.5 * q.getWidth() + 110 * s, q.bottom + 1.5 * s);
	static const char* const kOps[3] = {"Transform", "Duplicate", "Delete"};
	// Pointers to the members let one loop create the buttons and store each in its own member.
	// The order must match kOps and kOperationTags.
	QVTextButton** opButtons[3] = {&transformButton, &duplicateButton, &deleteButton};
	for (int k = 0; k < 3; ++k)
	{
		CRect r = op;
		r.offset(0.12 * k * getWidth(), 0);
		auto* b = new QVTextButton(r, this, kOperationTags[k], kOps[k], s, kWhiteCColor, kTransparentCColor,
		                           CColor(255, 255, 0, 255), 10, nullptr, nullptr, nullptr, nullptr, 4);
		b->setRadio(true);
		*opButtons[k] = b;
		addView(b);
	}
}

// A band with its caption over the panel that holds its editors; the two
// are panels[index] and panels[index + 1].
MovableTextLabel* OXC_Transformer::addBand(int index, const CRect& band, const CRect& panel, const char* text)
{
	const float s = getScaler();
	panels[index] = new QVMovablePanel(band, kTransparentCColor, alpha(CColor(0, 0, 0, 255), 0.7), 1, 2, s);
	addView(panels[index]);
	panels[index + 1] = new QVMovablePanel(panel, CColor(51, 51, 51, 255), CColor(51, 51, 51, 255), 1, 2, s);
	addView(panels[index + 1]);
	// The caption starts 2% of the page's width inside the band and takes half the band's width.
	const CRect lr(band.left + 0.02 * getWidth(), band.top,
	               band.left + 0.02 * getWidth() + band.getWidth() / 2, band.bottom);
	auto* label = new MovableTextLabel(lr, text, 10, s, false, alpha(kWhiteCColor, 0.7));
	label->setHoriAlign(kLeftText);
	addView(label);
	return label;
}

// The message type, channel and note or controller a rule catches.
void OXC_Transformer::addSourceEditors(const CRect& d)
{
	const float s = getScaler();
	// The catching side uses three equal columns; the changing side has uneven ones from
	// kOperationColumns.
	sourceTypeSelector = makeTypeSelector(*this, getSmallerRect(columnOf(d, 0, 1 / 3.), 0.98, 1.0, 3),
	                                      kSourceTypeTag, kSourceChoices, nullptr);
	addView(sourceTypeSelector);
	sourceChannelEdit =
	    new QVCheckBoxNumericTextEdit(getSmallerPx(columnOf(d, 1 / 3., 2 / 3.), 2 * s, 0, 3), s, this);
	addRuleEditor(sourceChannelEdit, kSourceChannelTag, "Channel", 1, 16, "Any");
	sourceValueEdit =
	    new QVCheckBoxNumericTextEdit(getSmallerPx(columnOf(d, 2 / 3., 1), 2 * s, 0, 3), s, this);
	addRuleEditor(sourceValueEdit, kSourceValueTag, "Note / CC", 0, 127, "Any");
}

// The message type, channel and two values a rule changes to.
void OXC_Transformer::addTargetEditors(const CRect& d2)
{
	const float s = getScaler();
	targetTypeSelector = makeTypeSelector(*this, getSmallerPx(operationColumn(d2, 0), 2 * s, 0, 3),
	                                      kTargetTypeTag, kTargetChoices, "Set Message Type");
	addView(targetTypeSelector);
	targetChannelEdit =
	    new QVCheckBoxNumericTextEdit(getSmallerPx(operationColumn(d2, 1), 2 * s, 0, 3), s, this);
	addRuleEditor(targetChannelEdit, kTargetChannelTag, "Channel", 1, 16, "off");
	value1Edit =
	    new QVCheckBoxNumericTextEditWithOption(getSmallerPx(operationColumn(d2, 2), 2 * s, 0, 3), s, this);
	// These limits, 128 values from -60 to 67, hold only until a rule is shown: showField then
	// sets the range that the rules give for the chosen option.
	addRuleEditor(value1Edit, kValue1Tag, "Value 1", -60, 67, "off");
	value2Edit =
	    new QVCheckBoxNumericTextEditWithOption(getSmallerPx(operationColumn(d2, 3), 2 * s, 0, 3), s, this);
	addRuleEditor(value2Edit, kValue2Tag, "Value 2", 0, 127, "off");
	// Replaces the fainter panel colour that addRuleEditor gave these three, so it has to come
	// after those calls.
	for (QVCheckBoxEditorBase* ed :
	     std::initializer_list<QVCheckBoxEditorBase*>{targetChannelEdit, value1Edit, value2Edit})
		ed->panelColor = alpha(CColor(127, 127, 127, 255), 0.15);
	for (QVCheckBoxNumericTextEditWithOption* ed : {value1Edit, value2Edit})
		if (ed->optionSwitch)
			ed->optionSwitch->fontSize = kOptionFontSize;
	// The order of the states matters, because the selected index goes to rules.setValue1 as the
	// option and loadTransformation sets the switch from the same number.
	if (value1Edit->optionSwitch)
	{
		value1Edit->optionSwitch->addState("+/-", "Transpose");
		value1Edit->optionSwitch->addState("=", "Set equal to");
	}
	if (value2Edit->optionSwitch)
	{
		// This order differs from that of Value 1: "=" comes first here. The index is exchanged
		// with the rules as an option number, so moving a state would change what a choice means.
		value2Edit->optionSwitch->addState("=", "Set equal to");
		value2Edit->optionSwitch->addState("inv", "Invert");
		value2Edit->optionSwitch->addState("+/-", "Offset");
	}
}

void OXC_Transformer::addRuleEditor(QVCheckBoxEditorBase* made, int32_t tag, const char* title, float minimum,
                                    float maximum, const char* off)
{
	// The box and the field of an editor reach valueChanged under this one tag, which is why the
	// source branches there compare the control with title to tell them apart.
	made->tag = tag;
	made->setTitleText(title);
	made->min = minimum;
	made->max = maximum;
	made->decimals = 0;
	made->fontSize = made->titleFontSize = 10;
	made->panelColor = alpha(kWhiteCColor, 0.01);
	made->setAltCaption(off);
	addView(made);
}

// Only view pointers are cleared. The rules and the send timer stay, so an edit still waiting to
// go out survives a new layout.
void OXC_Transformer::zeroPointers()
{
	titleLabel = nullptr;
	routingView = nullptr;
	for (auto*& b : portButtons)
		b = nullptr;
	for (auto*& b : slotTabs)
		b = nullptr;
	powerButton = nullptr;
	transformButton = duplicateButton = deleteButton = nullptr;
	messagesCaption = operationCaption = nullptr;
	sourceTypeSelector = targetTypeSelector = nullptr;
	sourceChannelEdit = sourceValueEdit = targetChannelEdit = nullptr;
	value1Edit = value2Edit = nullptr;
	for (auto*& panel : panels)
		panel = nullptr;
	openSelector = nullptr;
}

void OXC_Transformer::valueChanged(CControl* control)
{
	// Points into the record of the selected slot, so later reads through it see what the rules
	// have just stored. Without a record the control has nothing to edit.
	Transformation* r = rules.current();
	if (!control || !r)
		return;
	const int32_t tag = control->getTag();
	if (tag >= kTabTag && tag < kTabTag + TransformerRules::kSlots)
	{
		// Choosing a slot edits nothing, so this branch returns before the send timer is
		// restarted.
		rules.selectSlot(tag - kTabTag);
		for (int k = 0; k < TransformerRules::kSlots; ++k)
			setButton(slotTabs[k], k == currentSlot);
		loadTransformation();
		invalid();
		return;
	}
	const float v = control->getValue();
	if (tag == kPowerTag)
	{
		// The record is written before the page is redrawn, since the display call reads the rules
		// again for the tab captions and the operation.
		rules.setPower(v > 0.5f);
		setPower(v > 0.5f);
		invalid();
	}
	else if (tag == kOperationTags[0] || tag == kOperationTags[1] || tag == kOperationTags[2])
	{
		const int op = tag == kOperationTags[0] ? 0 : tag == kOperationTags[1] ? 1 : 2;
		rules.setOperation(op);
		showPowerAndOperation();
		// A deleted message has nothing to change to, so the whole change side is switched off for
		// that operation.
		setEnableTransform(op != TransformerRules::kDelete);
	}
	else if (tag == kSourceTypeTag || tag == kTargetTypeTag)
		handleSelector(control, *r);
	else if (tag == kSourceChannelTag && sourceChannelEdit)
	{
		// A click on the box stores the tick together with the number in the field and then opens
		// or closes the field; typing a number stores only the number.
		if (control == sourceChannelEdit->title)
		{
			rules.setSourceChannelBox(boxTicked(sourceChannelEdit), fieldValue(sourceChannelEdit));
			sourceChannelEdit->setChecked(boxTicked(sourceChannelEdit));
			sourceChannelEdit->invalid();
		}
		else
			rules.setSourceChannel(v);
	}
	else if (tag == kSourceValueTag && sourceValueEdit)
	{
		if (control == sourceValueEdit->title)
		{
			// Only the tick is passed here, unlike for the channel; the number is stored by the
			// branch for the field.
			rules.setSourceValueBox(boxTicked(sourceValueEdit));
			sourceValueEdit->setChecked(boxTicked(sourceValueEdit));
			sourceValueEdit->invalid();
		}
		else
			rules.setSourceValue(v);
	}
	else if (tag == kTargetChannelTag && targetChannelEdit)
	{
		// Box and field are not told apart on this side: both are read and stored together
		// whichever of them changed.
		rules.setTargetChannel(fieldValue(targetChannelEdit), boxTicked(targetChannelEdit));
		targetChannelEdit->setChecked(boxTicked(targetChannelEdit));
		targetChannelEdit->invalid();
	}
	else if (tag == kValue1Tag && value1Edit)
	{
		const int option = value1Edit->optionSwitch ? value1Edit->optionSwitch->getSelected() : 0;
		rules.setValue1(fieldValue(value1Edit), boxTicked(value1Edit), option);
		// Shown from the rules and not from the control, because a new option can bring another
		// range and another number.
		showField(value1Edit, rules.load().value1);
		value1Edit->invalid();
	}
	else if (tag == kValue2Tag && value2Edit)
	{
		const int option = value2Edit->optionSwitch ? value2Edit->optionSwitch->getSelected() : -1;
		rules.setValue2(fieldValue(value2Edit), boxTicked(value2Edit), option);
		// Byte 3 is read after setValue2 has stored the edit, so the option and the field are
		// shown as the record now has them.
		setVelocityMode(r->bytes[3]);
		value2Edit->invalid();
	}
	// Every other tag too: the unchanged rules go out again.
	restartSendTimer();
}

void OXC_Transformer::handleSelector(CControl* control, Transformation& record)
{
	auto* opener = dynamic_cast<QVOpenTileSelector*>(control);
	if (!opener)
		return;
	// A grid is already open. If its own opener reports, this is a pick or a second click and the
	// grid just closes; if the other selector reports, the grid closes and a new one opens below.
	if (openSelector)
	{
		const bool same = openSelector->opener == opener;
		// A pick acts for the unit the grid was opened for while the window
		// shows it; otherwise the selector shows the rule's own type again.
		const bool picked = same && openSelector->chosen;
		// An empty key means the grid's unit can no longer be acted for. The pick is dropped and
		// the opener goes back to the record's type.
		if (picked && overlays.actFor(openSelector).key().empty())
			opener->selectChoice(record.bytes[opener == sourceTypeSelector ? 0 : 4]);
		else if (picked)
		{
			const uint8_t value = static_cast<uint8_t>(opener->selectedValue);
			const bool source = opener == sourceTypeSelector;
			record.bytes[source ? 0 : 4] = value;
			// A type gets the green face only if it narrows or changes something: 0xB0 does on
			// both sides, 0xFF does not for the source, and 0x00 does not for the target.
			const bool highlight = source ? value != 0xFF : value >= 1 && value <= 254;
			opener->setFillColor(highlight ? kGreenFace : kTransparentCColor);
		}
		overlays.remove(openSelector);
		openSelector = nullptr;
		setButton(opener, false);
		if (same)
			return;
	}
	const CRect p(0, 0, getWidth(), getHeight());
	CRect r = getSmallerRect(p, 0.96, 0.28, 10);
	// The target selector's grid is raised by nine tenths of its own height: on a page 500 high
	// the grid is 140 high and moves up by 126.
	if (opener == targetTypeSelector)
		r.offset(0, -0.9 * r.getHeight());
	auto* grid = new QVTileSelector(r, getScaler(), this, nullptr);
	grid->setOpener(opener);
	grid->setBackgroundColor(opener->popupBackground);
	// Over this page, for the unit its rules are for: it goes with either.
	Overlay menu;
	menu.unit = rules.rulesUnit;
	menu.page = this;
	// The comparison keeps a late close of this grid from clearing the pointer to another one
	// opened since.
	menu.closed = [this, grid] {
		if (openSelector == grid)
			openSelector = nullptr;
	};
	// The grid is remembered only if the overlay really opened; otherwise the next click would try
	// to close a grid that is not there.
	if (overlays.open(this, grid, std::move(menu)))
		openSelector = grid;
}

void OXC_Transformer::loadTransformation()
{
	const TransformerRules::Shown shown = rules.load();
	Transformation* r = rules.current();
	if (!r)
		return;
	if (sourceTypeSelector)
	{
		sourceTypeSelector->selectChoice(r->bytes[0]);
		sourceTypeSelector->setFillColor(shown.sourceHighlighted ? kGreenFace : kTransparentCColor);
	}
	if (targetTypeSelector)
	{
		targetTypeSelector->selectChoice(r->bytes[4]);
		targetTypeSelector->setFillColor(shown.targetHighlighted ? kGreenFace : kTransparentCColor);
	}
	showField(sourceChannelEdit, shown.sourceChannel);
	showField(sourceValueEdit, shown.sourceValue);
	// Sets the second value's option switch as well as its field, which is why only the first
	// value's switch is set by hand below.
	setVelocityMode(r->bytes[3]);
	if (value1Edit && value1Edit->optionSwitch)
		value1Edit->optionSwitch->setSelected(shown.value1.option);
	// The boxes before the enabling: a ticked box would enable its field.
	showField(targetChannelEdit, shown.targetChannel);
	showField(value1Edit, shown.value1);
	showField(value2Edit, shown.value2);
	showPowerAndOperation();
	// Has to precede setPower, which enables the change side again when the power is on but leaves
	// it alone for Delete.
	setEnableTransform(shown.operation != TransformerRules::kDelete);
	setButton(powerButton, shown.power);
	setPower(shown.power);
	setTabCaptions();
}

// Sets the three buttons from the stored operation, so exactly the matching one is lit whichever
// was clicked, and takes the caption from the same state.
void OXC_Transformer::showPowerAndOperation()
{
	const TransformerRules::Shown shown = rules.load();
	setButton(transformButton, shown.operation == TransformerRules::kTransform);
	setButton(duplicateButton, shown.operation == TransformerRules::kDuplicate);
	setButton(deleteButton, shown.operation == TransformerRules::kDelete);
	if (messagesCaption)
		messagesCaption->setText(shown.caption, true);
}

void OXC_Transformer::setTabCaptions()
{
	const TransformerRules::Shown shown = rules.load();
	for (int k = 0; k < TransformerRules::kSlots; ++k)
		if (QVTextButton* tab = slotTabs[k])
		{
			// The on and off colours are kept equal, so a tab's caption tells the state of its
			// rule and not whether the tab is selected.
			tab->textColor = tab->textOffColor = alpha(kWhiteCColor, shown.tabAlpha[k]);
			tab->invalid();
		}
}

void OXC_Transformer::setPower(bool on)
{
	// Shows the state only: the power switch and the editor's report
	// handlers write the record themselves.
	setButton(powerButton, on);
	setTabCaptions();
	for (QVExt* v : std::initializer_list<QVExt*>{transformButton, duplicateButton, deleteButton,
	                                              sourceTypeSelector, targetTypeSelector, messagesCaption})
		dim(v, !on);
	if (sourceChannelEdit)
		sourceChannelEdit->setDimmed(!on);
	if (sourceValueEdit)
		sourceValueEdit->setDimmed(!on);
	// Delete keeps the change side disabled. Going on would reach setEnableTransform(true) below
	// and open its editors.
	if (rules.load().operation == TransformerRules::kDelete)
		return;
	dim(operationCaption, !on);
	for (QVCheckBoxEditorBase* e :
	     std::initializer_list<QVCheckBoxEditorBase*>{targetChannelEdit, value1Edit, value2Edit})
		if (e)
			e->setDimmed(!on);
	if (on)
		setEnableTransform(true);
}

void OXC_Transformer::setEnableTransform(bool enable)
{
	if (operationCaption)
	{
		operationCaption->setEnabled(enable);
		operationCaption->invalid();
	}
	enableEditor(targetChannelEdit, enable);
	enableEditor(value1Edit, enable);
	enableEditor(value2Edit, enable);
	// Enabling the editors makes the second value's field and arrows follow its box alone, so its
	// mode is applied once more to lock them again for an inverted value.
	if (enable && rules.current())
		setVelocityMode(rules.current()->bytes[3]);
}

void OXC_Transformer::setVelocityMode(uint8_t flags)
{
	if (!value2Edit)
		return;
	// Works on a copy, so the given flags can be tried without writing to the record. With no
	// current record the other bytes count as zero.
	Transformation probe{};
	if (const Transformation* r = rules.current())
		probe = *r;
	probe.bytes[3] = flags;
	const TransformerRules::Field f = TransformerRules::value2Of(probe);
	if (value2Edit->optionSwitch)
		value2Edit->optionSwitch->setSelected(f.option);
	showField(value2Edit, f);
}

CMessageResult OXC_Transformer::notify(CBaseObject* sender, IdStringPtr message)
{
	if (sendTimer && sender == sendTimer && message && std::strcmp(message, CVSTGUITimer::kMsgTimer) == 0)
	{
		// The timer repeats until it is stopped, so this makes it fire once for each restart.
		sendTimer->stop();
		sendRules();
	}
	return kMessageNotified;
}

void OXC_Transformer::restartSendTimer()
{
	// Created on the first edit and not started by its constructor; the calls below start it.
	if (!sendTimer)
		sendTimer = owned(new CVSTGUITimer(this, kSendDelayMs, false));
	// Stopping first begins the delay anew, so while a control is being dragged the rules go out
	// only after kSendDelayMs without a change.
	sendTimer->stop();
	sendTimer->start();
}

void OXC_Transformer::sendRules()
{
	// Only to the unit the rules came from, wherever the list has put it.
	const auto report = rules.report();
	sendDataToUnit(rules.reportUnit(), report.data(), TransformerRules::kReportLength);
}

void OXC_Transformer::unitChanged()
{
	// A changed unit gets only a request here; the fields are filled again when rulesArrived
	// receives the answer.
	if (followCurrentUnit())
		requestRules();
}

void OXC_Transformer::rulesArrived(const ReportCode::ServedReport& report)
{
	// The report is judged against the unit that is current now. The page is then redrawn from
	// whatever the rules hold.
	rules.loadRules(report, currentUnitKey());
	loadTransformation();
}

void OXC_Transformer::sendSwitchesArrived(uint8_t bits)
{
	for (int i = 0; i < kPorts; ++i)
		if (portButtons[i])
		{
			// Bit i belongs to port i: for bits = 5 (binary 101) the buttons of ports 0 and 2 are
			// on and that of port 1 is off.
			portButtons[i]->setValue((bits >> i) & 1 ? 1.f : 0.f);
			portButtons[i]->invalid();
		}
}

// Takes one setting made on the unit itself. The record of the named slot is written even if
// another slot is shown; the editors and the power display change only for the selected one.
void OXC_Transformer::takeUnitSetting(TransformerRules::TransformerCode code, int slot, int port, int v)
{
	if (slot < 0 || slot >= TransformerRules::kSlots)
		return;
	std::uint8_t* record = transformations[slot].bytes;
	const bool selected = slot == currentSlot;
	const std::uint8_t vb = v & 0xFF;
	// The value field that a value names, and what it shows.
	QVCheckBoxEditorBase* named = nullptr;
	float shown = 0;
	switch (code)
	{
	case TransformerRules::kTransformerPower:
		// Only the top bit of byte 3 is the power; the other seven must survive. 0x05 becomes 0x85
		// when switched on and 0x05 again when switched off.
		record[3] = static_cast<std::uint8_t>(v != 0 ? record[3] | 0x80 : record[3] & 0x7F);
		if (selected)
			setPower(v != 0);
		break;
	case TransformerRules::kTransformerValue2:
	{
		// Zero is raised to 1, so a reported 0 is stored as 0x81 and shown as 1/127. A value of
		// 100 is stored as 0xE4 and shown as 100/127, about 0.79.
		const std::uint8_t w = vb == 0 ? 1 : vb;
		record[7] = w | 0x80;
		named = value2Edit;
		shown = w / 127.f;
		break;
	}
	case TransformerRules::kTransformerChannel:
		// Channels count from 1: channel 10 is stored as 0x8A and shown as 9/15 = 0.6, so channels
		// 1 to 16 cover 0 to 1. The top bit marks the value as used, in line with the box ticked
		// below.
		record[5] = vb | 0x80;
		named = targetChannelEdit;
		shown = (vb - 1) / 15.f;
		break;
	case TransformerRules::kTransformerValue1:
		// A value of 64 is stored as 0xC0 and shown as 64/127, about 0.5.
		record[6] = vb | 0x80;
		named = value1Edit;
		shown = vb / 127.f;
		break;
	}
	if (code != TransformerRules::kTransformerPower)
	{
		// Setting a value also switches its rule on, through the same bit that the power case
		// writes.
		record[3] |= 0x80;
		if (selected && named)
		{
			showField(named, shown);
			named->setChecked(true);
		}
		// Comes after the box has been ticked, because enabling the editors reads the box to
		// decide whether the field opens.
		if (selected)
			setPower(true);
	}

	QVTextButton* tab = slotTabs[slot];
	if (tab)
	{
		// The caption is dimmed only by a report that the power is off; a value report has just
		// switched the rule on, so it gets full white.
		const CColor white =
		    code == TransformerRules::kTransformerPower && v == 0 ? alpha(kWhiteCColor, 0.5) : kWhiteCColor;
		if (tab->textColor != white || tab->textOffColor != white)
		{
			tab->textColor = tab->textOffColor = white;
			tab->invalid();
		}
	}
	// A port outside the range picks no button, but the tab still flashes to show which slot was
	// changed.
	flashGreen(port >= 0 && port < kPorts ? portButtons[port] : nullptr);
	flashGreen(tab);

	if (!selected)
		return;
	// Power concerns the whole rule, so every ticked value on the change side lights up in yellow;
	// a value setting lights only its own field, in green.
	if (code == TransformerRules::kTransformerPower)
	{
		for (QVCheckBoxEditorBase* edit :
		     {static_cast<QVCheckBoxEditorBase*>(targetChannelEdit),
		      static_cast<QVCheckBoxEditorBase*>(value1Edit), static_cast<QVCheckBoxEditorBase*>(value2Edit)})
			lightValueField(edit, CColor(255, 255, 0, 255), 0.2f);
	}
	else
		lightValueField(named, kGreenCColor, 0.1f);
}
