/*
 * Builds a column of check boxes from a constant table and writes their state to the shared
 * `monitorFilterMask`. The table ties a mask bit to its caption, its artwork layer and the member
 * that holds the box, so creation, lookup and clearing all loop over it. A click arrives in
 * valueChanged(), which changes that one bit of the mask. An incoming event goes through
 * monitorClass() and boxOf() to the box that has to flash.
 */
#include "app/pages/QV_Filter_Options.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;

namespace {

struct FilterBox
{
	uint32_t bit;
	const char* caption;
	const char* layer;
	// A pointer to member, so that the loops can reach the named field of whichever panel they run
	// on.
	QVSVG_OptionCheckBox* QV_Filter_Options::*member;
};

// Rows 1 to 11, top to bottom.
const FilterBox kFilterBoxes[QV_Filter_Options::kBoxes] = {
    {1, "Active Sensing", "SENSE", &QV_Filter_Options::sensingBox},
    {2, "MIDI Clock", "CLOCK", &QV_Filter_Options::clockBox},
    {4, "Note Off", "NT", &QV_Filter_Options::noteOffBox},
    {8, "Control Change", "CC", &QV_Filter_Options::controlChangeBox},
    {16, "Program Change", "PC", &QV_Filter_Options::programChangeBox},
    {32, "After Touch", "AT", &QV_Filter_Options::afterTouchBox},
    {64, "Channel Pressure", "AT", &QV_Filter_Options::channelPressureBox},
    {128, "Pitch Bend", "PB", &QV_Filter_Options::pitchBendBox},
    {256, "Note On", "NT", &QV_Filter_Options::noteOnBox},
    {512, "System Exclusive", "SYSEX", &QV_Filter_Options::sysExBox},
    {1024, "System Realtime", "REAL", &QV_Filter_Options::realtimeBox},
};

} // namespace

QV_Filter_Options::QV_Filter_Options(const CRect& rect, float scale, VSTGUI::IControlListener* l,
                                     QVTipMan* tips, SVGPathView* store)
    : QVContainer(rect, scale, l, tips), artworkStore(store)
{}

void QV_Filter_Options::addChildren()
{
	const float s = getScaler();
	const CRect inner = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.98, 0.95, 3);
	// Twelve equal rows: the title and the eleven boxes.
	CRect row = getSmallerRect(inner, 1.0, 1.0 / 12, 0);
	const double step = row.getHeight();

	titleLabel = new QVTextLabel(row, "Messages to filter", 9, s, true, kWhiteCColor);
	titleLabel->setBackColor(alpha(kWhiteCColor, 0.1));
	titleLabel->setFrameColor(alpha(kWhiteCColor, 0));
	addView(titleLabel);

	const uint32_t mask = static_cast<uint32_t>(oxuf.monitorFilterMask.load());
	for (const FilterBox& entry : kFilterBoxes)
	{
		row.offset(0, step);
		auto* box = new QVSVG_OptionCheckBox(getSmallerPx(row, 2, 2, 3), this, entry.bit, entry.caption,
		                                     artworkStore ? &artworkStore->mSVG_MIDI_MODES : nullptr, s,
		                                     tipMan, entry.caption, nullptr, nullptr, 1.f);
		box->setLayerId(entry.layer);
		box->textColor = kWhiteCColor;
		box->setFontSize(9);
		box->setOnColor(CColor(0, 255, 0, 255));
		box->setOffColor(CColor(127, 127, 127, 255));
		// The value passed is the masked bit itself, 8 for a set Control Change and not 1, so a
		// set box is recognised by a value above zero.
		box->setValue(static_cast<float>(mask & entry.bit));
		this->*entry.member = box;
		addView(box);
	}
}

void QV_Filter_Options::zeroPointers()
{
	titleLabel = nullptr;
	for (const FilterBox& entry : kFilterBoxes)
		this->*entry.member = nullptr;
}

void QV_Filter_Options::valueChanged(CControl* control)
{
	const auto bit = static_cast<uint32_t>(control->getTag());
	// A tag that is no class bit, or a box not yet created, leaves the mask alone.
	if (!boxOf(bit))
		return;
	uint32_t mask = static_cast<uint32_t>(oxuf.monitorFilterMask.load());
	// Other classes keep their bits: with mask 5, unticking Note Off (4) stores 1, and ticking
	// Control Change (8) stores 13.
	mask = control->getValue() > 0 ? mask | bit : mask & ~bit;
	oxuf.monitorFilterMask = static_cast<int32_t>(mask);
}

QVSVG_OptionCheckBox* QV_Filter_Options::boxOf(uint32_t bit) const
{
	for (const FilterBox& entry : kFilterBoxes)
		if (entry.bit == bit)
			return this->*entry.member;
	return nullptr;
}

void QV_Filter_Options::processActivity(MIDIEvent& event)
{
	if (auto* box = boxOf(monitorClass(event)))
	{
		box->flashTimer->arm();
		box->setDirty(true);
	}
}
