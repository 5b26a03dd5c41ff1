/*
 * Lays out the monitor page and decides what becomes of each reported event. The controls report
 * to valueChanged() by tag, which clears or scrolls the list, writes `filterMIDI` to the shared
 * state, or opens and closes the filter panel. takeEvent() serves the open panel first, then
 * either drops the event or passes it to the list. addChildren() has to create the scroll button
 * before the list, which is given a pointer to it.
 */
#include "app/pages/QV_MIDI_Monitor.h"

#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_MonitorView.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/views/QVTextLabel.h"

using namespace VSTGUI;

namespace {

constexpr int32_t kClear = fourCC("clr");
constexpr int32_t kScroll = fourCC("flw");
constexpr int32_t kFilter = fourCC("flt");
constexpr int32_t kConfigure = fourCC("cf");
constexpr int kManualPage = 40;

// The column headings and where each starts, as a share of the strip's width.
struct Heading
{
	const char* text;
	double offset;
};
const Heading kHeadings[6] = {{"Type", 0.01}, {"Chan", 0.30}, {"V1", 0.39},
                              {"V2", 0.47},   {"In", 0.59},   {"Out", 0.65}};

// The common look of the filter and configure buttons. `page` serves as their listener and
// supplies the tip manager; `art` is null when the page has no artwork store.
QVSVG_Button* makeIconButton(const CRect& r, QV_MIDI_Monitor* page, int32_t tag, QV_SVG_BaseObject* art,
                             const char* title, float s)
{
	auto* button =
	    new QVSVG_Button(r, page, tag, art, kWhiteCColor, s, page->tipMan, title, nullptr, nullptr, 1.f);
	button->setLatchButton(true);
	button->setOverlayRect(0.7, 0.2, 0, 0.2, 0);
	button->setOverlayColor(kGreenCColor);
	button->cornerRadius = 2.f;
	return button;
}

} // namespace

QV_MIDI_Monitor::QV_MIDI_Monitor(const CRect& rect, float scale, VSTGUI::IControlListener* l, QVTipMan* tips,
                                 SVGPathView* store)
    : QVContainer(rect, scale, l, tips), artworkStore(store)
{
	setBackgroundColor(cb(kBlackCColor, kWhiteCColor, 0.1));
}

void QV_MIDI_Monitor::addChildren()
{
	const float s = getScaler();
	const CRect R = CRect(0, 0, getWidth(), getHeight());
	const CRect T = getSmallerPx(getSmallerRect(R, 1.0, 0.08, 11), s, s, 11);
	CRect L = getSmallerPx(getSmallerRect(R, 1.0, 0.92, 8), s, s, 8);
	// A margin under the last row, which sat on the window's bottom edge.
	L.bottom -= 8 * s;

	const CRect clearRect = getSmallerRect(T, 0.1, 1.0, 11);
	clearButton = new QVNewTextButton(clearRect, this, kClear, "Clear", s);
	clearButton->setPushButton(true);
	clearButton->setOffColor(alpha(kWhiteCColor, 0));
	clearButton->setOnColor(alpha(CColor(255, 0, 0, 255), 0.2));
	addView(clearButton);

	scrollButton =
	    new QVNewTextButton(CRect(clearRect).offset(-clearRect.getWidth(), 0), this, kScroll, "Scroll", s);
	scrollButton->setLatchButton(true);
	scrollButton->setTipTexts("Auto-scroll", nullptr, nullptr);
	scrollButton->setOffColor(alpha(kWhiteCColor, 0));
	scrollButton->setOnColor(alpha(kWhiteCColor, 0.2));
	scrollButton->setValue(1.f);
	addView(scrollButton);

	eventList = new QV_MIDI_MonitorView(L, s, artworkStore, "Arial", 10, scrollButton);
	addView(eventList);

	const CRect filterRect = getSmallerRect(T, 0.05, 0.8, 9);
	filterButton = makeIconButton(filterRect, this, kFilter,
	                              artworkStore ? &artworkStore->mSVG_FILTER : nullptr, "Filter MIDI", s);
	// Taken from the shared state, so that a rebuilt page shows the filter as it was left.
	filterButton->setValue(oxuf.filterMIDI ? 1.f : 0.f);
	addView(filterButton);

	configureButton =
	    makeIconButton(CRect(filterRect).offset(filterRect.getWidth(), 0), this, kConfigure,
	                   artworkStore ? &artworkStore->mSVG_COG2 : nullptr, "Configure Filter", s);
	configureButton->setTipTexts("Configure Filter", "---", "---");
	addView(configureButton);

	const double W = T.getWidth();
	const CRect headingRect = getSmallerRect(T, 0.15, 0.8, 9);
	for (int i = 0; i < 6; ++i)
	{
		// "Type" also has to clear the two icon buttons at the strip's left end. In a strip 400
		// wide each button takes 20, so "Type" moves by 4 + 40 = 44, while "Chan" moves by 120.
		double dx = kHeadings[i].offset * W;
		if (i == 0)
			dx += 2 * filterRect.getWidth();
		headerLabels[i] = new QVTextLabel2(CRect(headingRect).offset(dx, 0), kHeadings[i].text, 10, s);
		addView(headerLabels[i]);
	}
}

void QV_MIDI_Monitor::takeEvent(MIDIEvent event)
{
	if (filterOptions)
		filterOptions->processActivity(event);
	const auto mask = static_cast<uint32_t>(oxuf.monitorFilterMask.load());
	// With mask 8 a Control Change (8) is hidden and a Note On (256) goes on to the list.
	if (filterButton && filterButton->getValue() != 0.f && (monitorClass(event) & mask))
	{
		filterButton->flashTimer->arm();
		filterButton->setDirty(true);
		// A hidden event is not stored, so clearing its class bit later does not bring it back.
		return;
	}
	if (eventList)
		eventList->addEvent(event);
}

void QV_MIDI_Monitor::setupManualPages()
{
	if (scrollButton)
		scrollButton->helpPage = kManualPage;
	if (filterButton)
		filterButton->helpPage = kManualPage;
}

void QV_MIDI_Monitor::zeroPointers()
{
	// takeEvent() and valueChanged() test these pointers before use, so they have to be null once
	// the children are gone.
	for (auto*& label : headerLabels)
		label = nullptr;
	clearButton = nullptr;
	configureButton = nullptr;
	filterOptions = nullptr;
	scrollButton = nullptr;
	filterButton = nullptr;
	eventList = nullptr;
}

void QV_MIDI_Monitor::openFilterOptions()
{
	// Reads the list's rectangle, so the caller checks `eventList` first. The panel is added after
	// the list and therefore lies on top of it.
	filterOptions = new QV_Filter_Options(getSmallerRect(eventList->getViewSize(), 0.25, 1.0, 0), getScaler(),
	                                      this, tipMan, artworkStore);
	filterOptions->setBackgroundColor(cb(kBlackCColor, kWhiteCColor, 0.15));
	addView(filterOptions);
}

void QV_MIDI_Monitor::closeFilterOptions()
{
	// The `true` also gives up the container's reference to the panel. The pointer is cleared
	// right after, or takeEvent() would call into a removed view.
	removeView(filterOptions, true);
	filterOptions = nullptr;
}

void QV_MIDI_Monitor::valueChanged(CControl* control)
{
	const float value = control->getValue();
	switch (control->getTag())
	{
	case kClear:
		if (eventList)
			eventList->clear();
		// The list's clear() has switched following back on, and the button has to show the same.
		if (scrollButton)
		{
			scrollButton->setValue(1.f);
			scrollButton->setDirty(true);
		}
		oxuf.refreshCountdown = 1;
		break;
	case kScroll:
		if (eventList)
			eventList->setAutoScroll(value > 0.5f);
		break;
	case kFilter:
		oxuf.filterMIDI = value > 0.5f ? 1 : 0;
		break;
	case kConfigure:
		// Both branches also test the panel's pointer, so a repeated value neither opens a second
		// panel nor removes one that is not there.
		if (value > 0.5f && !filterOptions && eventList)
			openFilterOptions();
		else if (value <= 0.5f && filterOptions)
			closeFilterOptions();
		break;
	default:
		break;
	}
}
