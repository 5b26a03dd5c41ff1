/*
 * Lays out the filter's check boxes from one table and turns each click into a command to the
 * unit. addChildren creates the title and boxes, then ticks them from mask, so a mask set
 * beforehand is shown at once. updateFilter only changes what the boxes show. A click runs
 * valueChanged, which sends the command and updates mask before telling the listener, because the
 * listener reads the new mask from this object.
 */
#include "app/pages/QV_Routing_Filter.h"

#include "artwork/SVGPathView.h"
#include "core/link/UnitCommands.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;

namespace {

struct Kind
{
	// The bit serves three uses: it is the box's tag, the position in the mask and the number sent
	// with the command.
	int bit;
	const char* caption;
	const char* layer;
	int slot;   // index in QV_Routing_Filter::box
	int column; // 0 to 2
	int row;    // 1 to 4, under the title
};

// In the order the boxes are laid out, column by column.
constexpr Kind kKinds[QV_Routing_Filter::kBoxes] = {
    {0, "Active Sensing", "SENSE", 1, 0, 1},   {1, "MIDI Clock", "CLOCK", 0, 0, 2},
    {14, "Note On / Off", "NT", 4, 0, 3},      {10, "Control Change", "CC", 2, 0, 4},
    {9, "Program Change", "PC", 3, 1, 1},      {11, "After Touch", "AT", 6, 1, 2},
    {12, "Channel Pressure", "AT", 7, 1, 3},   {8, "Pitch Bend", "PB", 8, 1, 4},
    {3, "System Exclusive", "SYSEX", 9, 2, 1}, {2, "System Realtime", "REAL", 5, 2, 2}};

} // namespace

QV_Routing_Filter::QV_Routing_Filter(const CRect& rect, float scale, VSTGUI::IControlListener* listener,
                                     QVTipMan* tipMan, SVGPathView* artwork)
    : QVContainer(rect, scale, listener, tipMan), artwork(artwork)
{}

void QV_Routing_Filter::addChildren()
{
	const float s = getScaler();
	const int cols = columns > 0 ? columns : 1;
	// One row for the title plus the boxes divided by the columns, rounded up: three columns give
	// 3 + 2 = 5 rows, two give 5 + 1 = 6.
	const int rows = kBoxes / cols + (kBoxes % cols ? 2 : 1);
	const CRect inner = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.98, 0.95, 3);
	const double rowHeight = inner.getHeight() / rows;
	const double colWidth = inner.getWidth() / cols;

	title = new QVTextLabel(getSmallerRect(inner, 1.0, 1.0 / rows, 0), "Messages to filter", 9, s, true,
	                        CColor(255, 255, 255, 255));
	title->setBackColor(CColor(255, 255, 255, 25));
	title->setFrameColor(CColor(255, 255, 255, 0));
	addView(title);

	for (const Kind& k : kKinds)
	{
		// Boxes of columns that are not shown are never created and their slots stay null, which
		// updateFilter allows for. With one column only the four boxes of column 0 appear.
		if (k.column >= cols)
			continue;
		const CRect cell(inner.left + k.column * colWidth, inner.top + k.row * rowHeight,
		                 inner.left + (k.column + 1) * colWidth, inner.top + (k.row + 1) * rowHeight);
		auto* b = new QVSVG_OptionCheckBox(getSmallerPx(cell, 2, 2, 3), this, k.bit, k.caption,
		                                   artwork ? &artwork->mSVG_MIDI_MODES : nullptr, s, nullptr, nullptr,
		                                   nullptr, nullptr, 1.f);
		b->setLayerId(k.layer);
		b->setFontSize(9);
		b->setOnColor(CColor(0, 255, 0, 255));
		b->setOffColor(CColor(127, 127, 127, 255));
		box[k.slot] = b;
		addView(b);
	}
	updateFilter(mask);
}

void QV_Routing_Filter::zeroPointers()
{
	title = nullptr;
	for (auto*& b : box)
		b = nullptr;
}

void QV_Routing_Filter::updateFilter(uint32_t shownMask)
{
	for (const Kind& k : kKinds)
		if (QVSVG_OptionCheckBox* b = box[k.slot])
		{
			b->setValue((shownMask >> k.bit) & 1 ? 1.f : 0.f);
			b->invalid();
		}
}

void QV_Routing_Filter::setTitle(const char* text)
{
	if (title)
		title->setText(text, true);
}

void QV_Routing_Filter::valueChanged(CControl* control)
{
	// The tag's low byte is the bit number. Above 31 the shift of the 32-bit mask below would be
	// undefined.
	const int bit = control->getTag() & 0xFF;
	if (bit > 31)
		return;
	const bool ticked = control->getValue() > 0.f;
	unit.send(UnitCommand::kFilter, ticked ? 1.f : 0.f, port, static_cast<unsigned char>(bit));
	if (ticked)
		mask |= 1u << bit;
	else
		mask &= ~(1u << bit);
	if (listener)
		listener->valueChanged(control);
}
