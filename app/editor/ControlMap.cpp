#include "app/editor/ControlMap.h"

#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetList.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "app/views/InputType.h"
#include "app/views/OXWriring.h"
#include "app/views/PedSelector.h"
#include "artwork/SVGPathView.h"
#include "core/hid/HID_Platform.h"
#include "core/state/Clock.h"
#include "core/state/SharedState.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CTextLabel.h"
#include "toolkit/controls/QVButtonAndText.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/ShownParts.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace VSTGUI;

namespace {

// "VSTGUI::CTextEdit" -> "CTextEdit".
std::string className(const CView& view)
{
	const char* mangled = typeid(view).name();
	int status = 0;
	std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
	                                            std::free);
	std::string text = status == 0 && name ? name.get() : mangled;
	const std::size_t colons = text.rfind("::");
	return colons == std::string::npos ? text : text.substr(colons + 2);
}

// The text the control shows: its caption, text or choice.
std::string captionOf(const CControl& control)
{
	std::string text;
	if (const auto* label = dynamic_cast<const CTextLabel*>(&control))
		text = label->getText().getString();
	else if (const auto* menu = dynamic_cast<const COptionMenu*>(&control))
	{
		if (const CMenuItem* item = menu->getCurrent())
			text = item->getTitle().getString();
	}
	else if (const auto* button = dynamic_cast<const QVButtonAndText*>(&control))
		text = button->text;
	else if (const auto* textButton = dynamic_cast<const QVNewTextButton*>(&control))
		text = textButton->caption;
	else if (const auto* list = dynamic_cast<const PresetList*>(&control))
	{
		// The selected snapshot's name, once the list has read its folder.
		const int32_t i = list->selectedIndex;
		if (i >= 0 && i < static_cast<int32_t>(list->entries.size()))
			text = PresetList::shownName(list->entries[static_cast<size_t>(i)]);
	}
	// The switch-type button draws a picture; its tooltip names the state.
	else if (const auto* type = dynamic_cast<const InputType*>(&control))
		text = control.getValue() > 0.5f ? type->onText : type->offText;
	return text;
}

void addLine(std::string& out, long tag, int sub, const CRect& r, const std::string& cls, bool shown,
             double value, std::string caption)
{
	for (char& c : caption)
		if (c == '\n' || c == '\r' || c == '\t')
			c = ' ';
	char line[96];
	std::snprintf(line, sizeof line, "%ld %d %d %d %d %d ", tag, sub, static_cast<int>(r.left),
	              static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom));
	out += line;
	out += cls;
	std::snprintf(line, sizeof line, " %d %g ", shown ? 1 : 0, value);
	out += line;
	out += caption;
	out += '\n';
}

// The pages the editor shows over the jack page: what lies under one is
// not seen (the main container keeps its controls visible, or draws them
// nearly transparent).
bool isPage(const CView* view)
{
	return dynamic_cast<const OXC_Routing*>(view) || dynamic_cast<const OXC_Transformer*>(view) ||
	       dynamic_cast<const PresetManager*>(view) || dynamic_cast<const QV_MIDI_Monitor*>(view) ||
	       dynamic_cast<const FirmwareUpdater*>(view) || dynamic_cast<const OX_Options*>(view);
}

// The window's area and the pages' rectangles over the views being listed.
struct Screen
{
	CRect window;
	std::vector<CRect> covers;

	// Drawn, with an area, and not under a page.
	bool seen(bool visible, const CRect& r) const
	{
		if (!visible || r.isEmpty())
			return false;
		for (const CRect& page : covers)
			if (page.pointInside(r.getCenter()))
				return false;
		return true;
	}
	// Seen, and inside the window.
	bool clickable(bool visible, const CRect& r) const
	{
		return seen(visible, r) && window.pointInside(r.getCenter());
	}
};

// The rows the MIDI monitor's list shows, one line each: tag 0, the row's
// index, its rectangle, class "MonitorRow", shown, the event's place in the
// list and the row's texts "type|channel|value 1|value 2|source|flags".
void listMonitorRows(const QV_MIDI_MonitorView& list, bool shown, std::string& out)
{
	CRect v = list.getViewSize();
	list.translateToGlobal(v);
	const double height = v.getHeight() / QV_MIDI_MonitorView::kRows;
	for (int32_t i = 0; i < QV_MIDI_MonitorView::kRows && list.topRow + i < list.eventCount; ++i)
	{
		const int32_t p = list.topRow + i;
		const QV_MIDI_MonitorView::Row row = QV_MIDI_MonitorView::describe(list.eventAt(p));
		const CRect r(v.left, v.top + i * height, v.right, v.top + (i + 1) * height);
		std::string texts = row.type;
		for (const char* field : {row.channel, row.value1, row.value2, row.source, row.flags})
			texts += std::string("|") + field;
		addLine(out, 0, i, r, "MonitorRow", shown, p, texts);
	}
}

// The texts and pictures the view drew inside itself, after its own line:
// class "<view's class>:text" (caption the text) or "<view's class>:picture",
// the view's tag and sub-index.
void listParts(const CView& view, bool visible, const Screen& screen, long tag, int sub, std::string& out)
{
	const auto* drawn = dynamic_cast<const ShownParts*>(&view);
	if (!drawn)
		return;
	for (const ShownParts::Part& part : drawn->shownParts())
	{
		if (!part.drawn)
			continue;
		CRect r = part.box;
		view.translateToGlobal(r);
		addLine(out, tag, sub, r, className(view) + (part.text.empty() ? ":picture" : ":text"),
		        screen.seen(visible, r), 0, part.text);
	}
}

void listControls(const CViewContainer& container, bool containerShown, const Screen& outer, std::string& out)
{
	for (uint32_t i = 0; i < container.getNbViews(); ++i)
	{
		const CView* view = container.getView(i);
		if (!view)
			continue;
		const bool visible = containerShown && view->isVisible();
		Screen screen = outer;
		for (uint32_t j = i + 1; j < container.getNbViews(); ++j)
			if (const CView* page = container.getView(j); page && page->isVisible() && isPage(page))
			{
				CRect r = page->getViewSize();
				page->translateToGlobal(r);
				screen.covers.push_back(r);
			}
		if (const auto* control = dynamic_cast<const CControl*>(view))
		{
			CRect r = control->getViewSize();
			control->translateToGlobal(r);
			addLine(out, control->getTag(), control->getSubIndex(), r, className(*control),
			        screen.clickable(visible, r), control->getValue(), captionOf(*control));
			// The pedal pictures: value = the kind each one picks.
			if (const auto* pedals = dynamic_cast<const PedSelector*>(control))
				for (int k = 0; k < PedSelector::kTiles; ++k)
				{
					CRect tile = pedals->hitBoxes[k];
					control->translateToGlobal(tile);
					addLine(out, control->getTag(), control->getSubIndex(), tile, "PedSelectorTile",
					        screen.clickable(visible, tile), k, {});
				}
			listParts(*view, screen.clickable(visible, r), screen, control->getTag(), control->getSubIndex(),
			          out);
		}
		else
			listParts(*view, visible, screen, 0, 0, out);
		// A tile of an open pop-up grid: its opener's tag and sub-index, the
		// choice's value and name.
		if (const auto* tile = dynamic_cast<const QVSelectorTile*>(view))
		{
			const auto* grid = dynamic_cast<const QVTileSelector*>(tile->getParentView());
			CRect r = tile->getViewSize();
			tile->translateToGlobal(r);
			addLine(out, grid && grid->opener ? grid->opener->getTag() : -1, grid ? grid->subIndex : 0, r,
			        "QVSelectorTile", screen.clickable(visible, r), tile->value, tile->name);
		}
		else if (const auto* monitor = dynamic_cast<const QV_MIDI_MonitorView*>(view))
			listMonitorRows(*monitor, visible, out);
		else if (const auto* wire = dynamic_cast<const BentLine*>(view))
		{
			// A routing wire: shown while its route is on; value the x where
			// it leaves its source.
			CRect r = wire->getViewSize();
			CPoint from = wire->start();
			wire->translateToGlobal(r);
			wire->localToFrame(from);
			addLine(out, 0, 0, r, "BentLine", visible && wire->getCanSee(), from.x, {});
		}
		else if (const auto* store = dynamic_cast<const SVGPathView*>(view))
		{
			// Value 1 once every drawing is built: the views wait for none.
			CRect r = store->getViewSize();
			store->translateToGlobal(r);
			addLine(out, 0, 0, r, "SVGPathView", false, store->allBuilt ? 1 : 0, {});
		}
		if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
			listControls(*inner, visible, screen, out);
	}
}

// The shown views marked dirty: the next idle invalidates them.
int dirtyViews(const CViewContainer& container)
{
	int n = 0;
	for (uint32_t i = 0; i < container.getNbViews(); ++i)
	{
		const CView* view = container.getView(i);
		if (!view || !view->isVisible())
			continue;
		n += view->isDirty() ? 1 : 0;
		if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
			n += dirtyViews(*inner);
	}
	return n;
}

// The window's own line and the units' reports: what the window has still
// to draw (the invalid rectangles not yet painted, the dirty views, and the
// whole-window redraw the editor has scheduled; a resize ends with one) and
// the count of reports the editor has taken in.
std::string headOf(const CFrame& frame, int dirty)
{
	const bool redrawScheduled = oxuf.refreshCountdown >= 0 || oxuf.resizeSettleCountdown >= 0;
	const int leftToDraw =
	    static_cast<int>(frame.getInvalidRects().size()) + dirty + (redrawScheduled ? 1 : 0);
	const HID_Platform& hid = HID_Platform::Get();
	std::string out;
	addLine(out, 0, 0, frame.getViewSize(), "CFrame", frame.isVisible(), leftToDraw, {});
	addLine(out, 0, 0, CRect{}, "UnitReports", false, 0,
	        std::to_string(hid.inboundTaken.load() + hid.inboundDropped.load()));
	return out;
}

// The lines of the views, after the head.
std::string viewsOf(CFrame& frame)
{
	std::string out;
	listControls(frame, frame.isVisible(), Screen{frame.getViewSize(), {}}, out);
	return out;
}

// The views' lines as last built, and what they were built from: the same
// change count of the views and the same invalid rectangles give the same
// lines (a paint is seen through the rectangles it takes; the texts views
// record as they draw change only in a paint of views invalidated before).
struct BuiltViews
{
	const CFrame* frame = nullptr;
	uint64_t viewChanges = 0;
	std::size_t invalidRects = 0;
	std::string lines;
	int dirty = 0;
};

// What a call of updateControlMap finds: the same as the call before means
// the window has settled.
struct MapInputs
{
	const CFrame* frame = nullptr;
	uint64_t viewChanges = 0;
	std::size_t invalidRects = 0;
	std::string head;
	bool operator==(const MapInputs&) const = default;
};

ControlMapCounts counts;

} // namespace

std::string controlMapOf(CFrame* frame)
{
	if (!frame)
		return {};
	return headOf(*frame, dirtyViews(*frame)) + viewsOf(*frame);
}

void updateControlMap(CFrame* frame, bool afterPaint)
{
	static std::string lastWritten, lastHead, lastPath;
	static uint64_t writtenBuild = 0; // the build of the views' lines last written
	static int64_t writtenAt = 0;
	static BuiltViews views;
	static MapInputs lastSeen;
	const char* path = std::getenv("NOTABOARD_CONTROL_MAP");
	if (!path || !*path || !frame || (afterPaint && lastWritten.empty()))
		return;
	const uint64_t viewChanges = CView::changeCount();
	const std::size_t invalidRects = frame->getInvalidRects().size();
	const bool viewsChanged =
	    views.frame != frame || views.viewChanges != viewChanges || views.invalidRects != invalidRects;
	// While the window keeps changing (a flood of reports), the map is
	// written at most once per interval; as soon as a tick finds everything
	// as the call before it (the paint after the last tick) left it, it is
	// written at once. A paint alone never settles it: a change that draws
	// nothing leaves the paint after its tick with nothing new.
	MapInputs seen{frame, viewChanges, invalidRects, headOf(*frame, views.dirty)};
	const bool settled = !afterPaint && seen == lastSeen;
	lastSeen = std::move(seen);
	const int64_t now = Clock::nowMicros();
	if (!settled && path == lastPath && now - writtenAt < kControlMapIntervalMicros)
		return;
	if (viewsChanged)
	{
		++counts.built;
		views = {frame, viewChanges, invalidRects, viewsOf(*frame), dirtyViews(*frame)};
	}
	std::string head = headOf(*frame, views.dirty);
	lastSeen.head = head; // with the dirty views as now counted
	if (writtenBuild == counts.built && head == lastHead && path == lastPath)
		return;
	std::string text = head + views.lines;
	bool written = text == lastWritten && path == lastPath;
	if (!written)
	{
		const std::string part = std::string(path) + ".part";
		std::FILE* f = std::fopen(part.c_str(), "w");
		written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
		if (f)
			written = std::fclose(f) == 0 && written;
		written = written && std::rename(part.c_str(), path) == 0;
		if (!written)
		{
			std::remove(part.c_str());
			return;
		}
		++counts.written;
		writtenAt = now;
		lastWritten = std::move(text);
		lastPath = path;
	}
	lastHead = std::move(head);
	writtenBuild = counts.built;
}

ControlMapCounts controlMapCounts() { return counts; }
