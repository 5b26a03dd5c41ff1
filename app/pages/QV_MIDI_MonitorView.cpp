/*
 * Keeps the latest events in a ring of `kCapacity` slots and draws `kRows` of them at a time as a
 * coloured table with a scroll thumb. addEvent() writes the ring and marks the view dirty;
 * drawView() then starts the highlight timer, fetches the visible events through eventAt() and has
 * drawItem() paint what describe() prepared. Mouse and wheel input move `topRow` and turn
 * following off, and clear() turns it on again. drawView() also leaves the thumb's rectangle
 * behind, which the mouse methods use for their hit test.
 */
#include "app/pages/QV_MIDI_MonitorView.h"

#include "artwork/SVGPathView.h"

#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cstdio>

using namespace VSTGUI;

namespace {

const CColor kListBack(76, 76, 76, 255);
const CColor kText(191, 191, 191, 255);
const CColor kIcon(204, 204, 204, 255);
const CColor kThumb(127, 127, 127, 255);

// The statuses whose channel, value 1 or value 2 column shows "---".
bool noChannel(uint8_t s)
{
	switch (s)
	{
	case 0xF0:
	case 0xF1:
	case 0xF2:
	case 0xF3:
	case 0xF6:
	case 0xF8:
	case 0xFA:
	case 0xFB:
	case 0xFC:
	case 0xFE:
	case 0xFF:
		return true;
	default:
		return false;
	}
}

// Narrower than noChannel(): 0xF1, 0xF2, 0xF3, 0xF6 and 0xFF have no channel but still show their
// values.
bool noData(uint8_t s) { return s == 0xF0 || s == 0xF8 || s == 0xFA || s == 0xFB || s == 0xFC || s == 0xFE; }

// Returns null for a status it does not list; describe() then prints the number in hexadecimal.
const char* typeName(const MIDIEvent& e)
{
	switch (e.status)
	{
	case 0x80:
		return "Note Off";
	case 0x90:
		// In MIDI a Note On with velocity 0 acts as a Note Off, so the row names both.
		return e.value2 != 0 ? "Note On" : "Note On (Note Off)";
	case 0xA0:
		return "Poly Aftertouch";
	case 0xB0:
		// Bit 15 of `value2` is a marker and not part of the value: describe() masks it off, so
		// 0x812C is listed as 300.
		return (e.value2 & 0x8000) ? "Control Change (14 bit)" : "Control Change";
	case 0xC0:
		return "Program Change";
	case 0xD0:
		return "Channel Aftertouch";
	case 0xE0:
		return "Pitch Bend";
	case 0xF0:
		return "System Exclusive";
	case 0xF1:
		return "Tempo";
	case 0xF2:
		return "Song Position";
	case 0xF3:
		return "Song Select";
	case 0xF6:
		return "Tune Request";
	case 0xF8:
		return "SRT - Clock";
	case 0xFA:
		return "SRT - Start";
	case 0xFB:
		return "SRT - Continue";
	case 0xFC:
		return "SRT - Stop";
	case 0xFD:
		return "NRPN";
	case 0xFE:
		return "Active Sensing";
	case 0xFF:
		return "System Reset";
	case 0x00:
		return "Invalid Type";
	default:
		return nullptr;
	}
}

} // namespace

QV_MIDI_MonitorView::QV_MIDI_MonitorView(const CRect& rect, float scale, SVGPathView* store, const char* name,
                                         double size, CControl* scroll)
    : QVView(rect, scale), artworkStore(store), scrollButton(scroll)
{
	useFont(name, size, &scaler);
	labelOwner = this;
}

QV_MIDI_MonitorView::~QV_MIDI_MonitorView()
{
	// The timer reports to this view, so it must not fire once the view is going.
	if (highlightTimer)
		highlightTimer->stop();
	releaseCache();
}

void QV_MIDI_MonitorView::addEvent(MIDIEvent event)
{
	// The count stops at the capacity while the write index goes on round, so a full ring
	// overwrites its oldest event.
	if (eventCount < kCapacity)
		++eventCount;
	events[writeIndex] = event;
	writeIndex = (writeIndex + 1) % kCapacity;
	// Keeps the newest event on the last row: if 20 rows fit, 25 events put `topRow` at 5.
	if (autoScroll && eventCount > kRows)
		topRow = eventCount - kRows;
	// The timer is started by the next draw and not here, so the highlight's time runs from when
	// the row is painted.
	newData = true;
	highlightNewest = true;
	setDirty(true);
}

void QV_MIDI_MonitorView::clear()
{
	// The slots keep their old contents; with a count of 0 the drawing loop reaches none of them.
	eventCount = 0;
	writeIndex = 0;
	topRow = 0;
	autoScroll = true;
	setDirty(true);
}

// Position 0 is the oldest event kept and eventCount - 1 the newest; `p` has to lie in that range.
// With a full ring of 100 and write index 3, position 0 gives -97, wrapped to slot 3, and position
// 99 gives slot 2, the one written last.
const MIDIEvent& QV_MIDI_MonitorView::eventAt(int32_t p) const
{
	int32_t slot = p + writeIndex - eventCount;
	if (slot < 0)
		slot += kCapacity;
	return events[slot];
}

QV_MIDI_MonitorView::Row QV_MIDI_MonitorView::describe(const MIDIEvent& e)
{
	Row row;
	const uint8_t s = e.status;
	if (const char* name = typeName(e))
		std::snprintf(row.type, sizeof row.type, "%s", name);
	else
		std::snprintf(row.type, sizeof row.type, "Status 0x%02X", s);

	// The top bit is ignored: 0x85 is listed as 5 and 0x91 as "ALL", since 17 is above 16.
	const int channel = e.channel & 0x7F;
	if (noChannel(s))
		std::snprintf(row.channel, sizeof row.channel, "---");
	else if (channel > 16)
		std::snprintf(row.channel, sizeof row.channel, "ALL");
	else
		std::snprintf(row.channel, sizeof row.channel, "%d", channel);

	// For these statuses only the low seven bits of `value1` are shown; others, such as Pitch
	// Bend, print it whole.
	const bool sevenBit = s == 0x80 || s == 0x90 || s == 0xA0 || s == 0xB0;
	if (noData(s))
		std::snprintf(row.value1, sizeof row.value1, "---");
	else
		std::snprintf(row.value1, sizeof row.value1, "%d", sevenBit ? e.value1 & 0x7F : e.value1);
	if (noData(s) || s == 0xC0)
		std::snprintf(row.value2, sizeof row.value2, "---");
	else
		std::snprintf(row.value2, sizeof row.value2, "%d", e.value2 & 0x3FFF);

	// The low four bits of `route` name the source: 0 to 9 are listed as 1 to 10, 12 and 13 as P1
	// and P2, 14 as "!", and 10, 11 and 15 get an icon.
	const int source = e.route & 0x0F;
	if (source <= 9)
		std::snprintf(row.source, sizeof row.source, "%d", source + 1);
	else if (source == 12 || source == 13)
		std::snprintf(row.source, sizeof row.source, "P%d", source - 11);
	else if (source == 14)
		std::snprintf(row.source, sizeof row.source, "!");
	else
	{
		row.sourceIcon = source == 10 ? kUSBTypeB : source == 11 ? kMIDIPort : kUSBPort;
		row.sourceIconSize = source == 15 ? 0.3f : 0.6f;
	}

	// Bits 4 to 6 of `route` are the outputs, packed from the front because drawItem() stops at
	// the first empty entry. Route 0x3A is source 10 with the USB type B and MIDI port icons as
	// outputs.
	int d = 0;
	if (e.route & 0x10)
		row.destinations[d++] = kUSBTypeB;
	if (e.route & 0x20)
		row.destinations[d++] = kMIDIPort;
	if (e.route & 0x40)
		row.destinations[d++] = kUSBPort;

	// `value1` of a System Exclusive message is its byte count, shown here because its value
	// columns read "---". For other statuses the texts are strung together: flags 0x28 gives
	// "Duplicated Transformed ".
	if (s == 0xF0)
	{
		if (e.value1 == 1)
			std::snprintf(row.flags, sizeof row.flags, "1 byte");
		else
			std::snprintf(row.flags, sizeof row.flags, "%d bytes", e.value1);
	}
	else
		std::snprintf(row.flags, sizeof row.flags, "%s%s%s%s", (e.flags & 0x20) ? "Duplicated " : "",
		              (e.flags & 0x08) ? "Transformed " : "", (e.flags & 0x40) ? "Deleted " : "",
		              (e.flags & 0x80) ? "Filtered " : "");
	return row;
}

CColor QV_MIDI_MonitorView::rowColour(int source, bool highlight)
{
	CColor port(127, 127, 127, 255);
	if (source == 10)
		port = cb(CColor(255, 0, 0, 255), CColor(255, 255, 0, 255), 0.5);
	else if (source == 11)
		port = cb(CColor(255, 0, 0, 255), CColor(0, 0, 255, 255), 0.5);
	else if (source == 12 || source == 13)
		port = cb(CColor(0, 0, 255, 255), kWhiteCColor, 0.5);
	else if (source == 14 || source == 15)
		port = cb(CColor(0, 255, 0, 255), kWhiteCColor, 0.5);
	// The highlight mixes in white with weight 0.4 and raises the last factor from 0.5 to 0.6;
	// without it the white has weight 0.
	const double h = highlight ? 1.0 : 0.0;
	return alpha(cb(alpha(port, 0.1), kWhiteCColor, 0.4 * h), 0.5 + 0.1 * h);
}

CMessageResult QV_MIDI_MonitorView::notify(CBaseObject* sender, IdStringPtr)
{
	if (highlightTimer && sender == highlightTimer.get())
	{
		// The first tick ends the highlight; the timer would keep firing if it were not stopped.
		highlightNewest = false;
		highlightTimer->stop();
		setDirty(true);
	}
	return kMessageNotified;
}

void QV_MIDI_MonitorView::hoverThumb(const CPoint& where)
{
	// This is also set by mere hovering and takes effect in onMouseMoved() only while `dragging`
	// is on. With no scroll bar there is nothing to grab.
	thumbDrag = eventCount > kRows && where.x >= thumbRect.left && where.x < thumbRect.right &&
	            where.y >= thumbRect.top && where.y < thumbRect.bottom;
}

void QV_MIDI_MonitorView::scrollTo(int32_t row)
{
	if (row == topRow)
		return;
	topRow = row;
	setDirty(true);
}

void QV_MIDI_MonitorView::stopFollowing()
{
	// The flag and the button change together, or the button would show a following that has
	// ended. The button is optional.
	autoScroll = false;
	if (scrollButton)
		scrollButton->setValue(0.f);
	if (scrollButton)
		scrollButton->setDirty(true);
}

CMouseEventResult QV_MIDI_MonitorView::onMouseDown(CPoint& where, const CButtonState&)
{
	hoverThumb(where);
	// The whole drag is measured from this row and point, not from the previous move, so that
	// cut-off fractions of a row do not add up.
	topAtDown = topRow;
	dragging = true;
	downPoint = where;
	stopFollowing();
	return kMouseEventHandled;
}

CMouseEventResult QV_MIDI_MonitorView::onMouseUp(CPoint&, const CButtonState&)
{
	dragging = false;
	thumbDrag = false;
	return kMouseEventHandled;
}

CMouseEventResult QV_MIDI_MonitorView::onMouseMoved(CPoint& where, const CButtonState&)
{
	if (!dragging)
	{
		hoverThumb(where);
		return kMouseEventHandled;
	}
	const CRect v = getViewSize();
	if (thumbDrag)
	{
		// A view no taller than its thumb has no track to drag along.
		const double divisor = v.getHeight() - thumbRect.getHeight();
		if (divisor <= 0)
			return kMouseEventHandled;
		// The pointer's height in the track sets the row, wherever the thumb was gripped. In a
		// view 400 high with a thumb of 20, a pointer 95 below the top gives 95 / 380 = 0.25; with
		// 80 rows out of view that is row 20.
		const double m = std::clamp((where.y - v.top) / divisor, 0.0, 1.0);
		scrollTo(static_cast<int32_t>((eventCount - kRows) * m + 0.5));
		return kMouseEventHandled;
	}
	const double rowHeight = v.getHeight() / kRows;
	if (rowHeight <= 0)
		return kMouseEventHandled;
	// Rows moved, kept within the ring before the integer conversion.
	const double moved = std::clamp((downPoint.y - where.y) / rowHeight, -2.0 * kCapacity, 2.0 * kCapacity);
	// Dragging up moves towards newer events, in whole rows: with rows 20 high, 50 upwards is 2.5,
	// cut to 2, so row 10 becomes 12.
	int32_t row = static_cast<int32_t>(moved) + topAtDown;
	// The test against the end comes first: with fewer events than rows it gives a negative row,
	// which the next test lifts to 0.
	if (row >= eventCount - (kRows - 1))
		row = eventCount - kRows;
	if (row < 0)
		row = 0;
	scrollTo(row);
	return kMouseEventHandled;
}

bool QV_MIDI_MonitorView::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                                  const CButtonState&)
{
	// A wheel far beyond the list stops at its ends, never at an overflowed int.
	const double wanted = std::clamp(static_cast<double>(topRow) - distance, -1.0, double(kCapacity));
	// A positive distance moves towards older events: from row 10, a distance of 3 gives row 7.
	int32_t row = static_cast<int32_t>(wanted);
	if (row + kRows >= eventCount)
		row = eventCount - kRows;
	if (row < 0)
		row = 0;
	scrollTo(row);
	stopFollowing();
	return true;
}

void QV_MIDI_MonitorView::setupFont() { QVFontExt::setupFont(); }

QV_SVG_BaseObject* QV_MIDI_MonitorView::icon(Icon which) const
{
	if (!artworkStore)
		return nullptr;
	switch (which)
	{
	case kUSBTypeB:
		return &artworkStore->mSVG_USB_B_PORT;
	case kMIDIPort:
		return &artworkStore->mSVG_MIDI_PORT;
	case kUSBPort:
		return &artworkStore->mSVG_USB_PORT;
	default:
		return nullptr;
	}
}

void QV_MIDI_MonitorView::drawIcon(CDrawContext* context, Icon which, const CRect& cell, float share,
                                   int colourMode, size_t slot)
{
	// Without artwork nothing is drawn and no part is recorded, though the caller has still used
	// up the slot.
	if (auto* art = icon(which))
	{
		// The shown part is where the icon lands, fitted by its own shape.
		CRect box = getSmallerRect(cell, share, share, 3);
		art->draw(context, box, 3, alpha(kIcon, 0.5 + 0.5 * (active ? 1 : 0)), false, colourMode, CRect(), 0,
		          CPoint(), 0, &box);
		setPicturePart(slot, box);
	}
}

void QV_MIDI_MonitorView::drawText(CDrawContext* context, const char* text, const CRect& cell,
                                   CHoriTxtAlign align, size_t slot)
{
	context->drawString(text, cell, align);
	setTextPart(slot, context, cell, align, text);
}

void QV_MIDI_MonitorView::drawView(CDrawContext* context, CRect v)
{
	if (newData)
	{
		newData = false;
		if (!highlightTimer)
			highlightTimer = owned(new CVSTGUITimer(this, kHighlightMs, false));
		// Stopping before starting gives the newest event the full time even when an earlier
		// highlight is still running.
		highlightTimer->stop();
		highlightTimer->start();
	}
	context->setFillColor(kListBack);
	context->drawRect(v, kDrawFilled);

	setupFont();
	if (font)
		context->setFont(font);
	// The recorded parts belong to the rows as last drawn, and scrolling changes what each row
	// holds, so they are rebuilt on every draw.
	clearParts();
	// While the scroll bar shows, the rows keep their columns but end at its
	// strip, so that the thumb never covers the newest row or a long flags
	// text; without the bar they run the full width.
	const bool barShown = eventCount > kRows;
	const CRect strip = getSmallerRect(v, 0.05, 1.0, 5);
	CRect clip;
	context->getClipRect(clip);
	const CRect outside = clip;
	if (barShown)
		clip.right = std::min(clip.right, strip.left);
	context->setClipRect(clip);
	const double rowHeight = v.getHeight() / kRows;
	for (int32_t i = 0; i < kRows && i < eventCount && topRow + i < eventCount; ++i)
	{
		const int32_t p = topRow + i;
		const CRect row(v.left, v.top + i * rowHeight, v.right, v.top + (i + 1) * rowHeight);
		// Each row owns a block of `kPartsPerRow` slots, the first block starting at 1. drawItem()
		// uses up to nine: type, three values, source, three outputs and flags. A new column has
		// to fit in the block, or it would run into the next row's.
		drawItem(context, eventAt(p), row, highlightNewest && p + 1 == eventCount, 1 + i * kPartsPerRow);
	}
	// The bar lies outside the clip used for the rows, so the earlier clip has to return before it
	// is drawn.
	context->setClipRect(outside);

	if (barShown)
	{
		const CRect track = getSmallerRect(strip, 0.5, 0.95, 4);
		context->setFrameColor(kBlackCColor);
		context->setLineWidth(1);
		context->drawLine(CPoint(track.right, track.top), CPoint(track.right, track.bottom));
		const double side = strip.getWidth();
		// `barShown` guarantees a divisor above zero. With a strip 400 high and 20 wide, row 40 of
		// 80 puts the thumb 380 * 40 / 80 = 190 down.
		const double travel = (strip.getHeight() - side) * topRow / (eventCount - kRows);
		thumbRect = CRect(strip.left, strip.top + travel, strip.right, strip.top + travel + side);
		context->setFillColor(kThumb);
		// The thumb is painted at 0.7 of its square, but the whole square can be grabbed.
		context->drawEllipse(getSmallerRect(thumbRect, 0.7, 0.7, 3), kDrawFilled);
	}
	else
		thumbRect = CRect();
}

// Paints the columns from left to right and takes one part slot after another in the same order,
// so the slot of the flags depends on how many output icons come before it.
void QV_MIDI_MonitorView::drawItem(CDrawContext* context, const MIDIEvent& event, CRect rowRect,
                                   bool highlight, size_t slot)
{
	const CRect r = getSmallerRect(rowRect, 1.0, 0.96, 3);
	const double W = r.getWidth();
	context->setFillColor(rowColour(event.route & 0x0F, highlight));
	context->drawRect(r, kDrawFilled);

	const Row row = describe(event);
	context->setFontColor(kText);
	const CRect typeCell = getSmallerRect(getSmallerRect(r, 0.3, 1, 0), 0.96, 1, 11);
	drawText(context, row.type, typeCell, kLeftText, slot++);

	CRect cell(typeCell.right, r.top, typeCell.right + 0.08 * W, r.bottom);
	for (const char* text : {row.channel, row.value1, row.value2})
	{
		drawText(context, text, cell, kCenterText, slot++);
		cell.offset(cell.getWidth(), 0);
	}
	const double sourceLeft = cell.left + 0.04 * W;
	const CRect source(sourceLeft, r.top, sourceLeft + 0.07 * W, r.bottom);
	if (row.sourceIcon != kNoIcon)
		drawIcon(context, row.sourceIcon, source, row.sourceIconSize, 2, slot++);
	else
		drawText(context, row.source, source, kCenterText, slot++);

	double left = source.right;
	// Indexed by the icon's own value, so the entries have to keep the order of the `Icon`
	// enumeration.
	static constexpr float kShare[] = {0.f, 0.5f, 0.6f, 0.6f};
	for (Icon d : row.destinations)
	{
		if (d == kNoIcon)
			break;
		const CRect destination = getShapedRect(CRect(left, r.top, left + 0.07 * W, r.bottom), 1.2, 3);
		drawIcon(context, d, destination, kShare[d], 0, slot++);
		left = destination.right;
	}
	// The flags start after the outputs' icons: two of them reach into the
	// flags' column.
	CRect flags = getSmallerRect(r, 0.25, 1, 11);
	flags.left = std::max(flags.left, left + 0.01 * W);
	drawText(context, row.flags, flags, kLeftText, slot);
}
