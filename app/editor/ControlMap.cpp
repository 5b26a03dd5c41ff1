#include "app/editor/ControlMap.h"

#include "app/pages/PresetList.h"
#include "app/pages/QV_MIDI_MonitorView.h"

#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CTextLabel.h"
#include "toolkit/controls/QVButtonAndText.h"
#include "toolkit/controls/QVNewTextButton.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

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

// The text the control shows, on one line.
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
	for (char& c : text)
		if (c == '\n' || c == '\r' || c == '\t')
			c = ' ';
	return text;
}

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
		char line[256];
		std::snprintf(line, sizeof line, "0 %d %d %d %d %d MonitorRow %d %d %s|%s|%s|%s|%s|%s\n", i,
		              static_cast<int>(v.left), static_cast<int>(v.top + i * height),
		              static_cast<int>(v.right), static_cast<int>(v.top + (i + 1) * height), shown ? 1 : 0, p,
		              row.type, row.channel, row.value1, row.value2, row.source, row.flags);
		out += line;
	}
}

void listControls(const CViewContainer& container, bool containerShown, const CRect& window, std::string& out)
{
	for (uint32_t i = 0; i < container.getNbViews(); ++i)
	{
		const CView* view = container.getView(i);
		if (!view)
			continue;
		const bool visible = containerShown && view->isVisible();
		if (const auto* control = dynamic_cast<const CControl*>(view))
		{
			CRect r = control->getViewSize();
			control->translateToGlobal(r);
			// A control without area, or outside the window, cannot be clicked.
			const bool shown = visible && !r.isEmpty() && window.pointInside(r.getCenter());
			char line[160];
			std::snprintf(line, sizeof line, "%ld %d %d %d %d %d %s %d %g ",
			              static_cast<long>(control->getTag()), control->getSubIndex(),
			              static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
			              static_cast<int>(r.bottom), className(*control).c_str(), shown ? 1 : 0,
			              static_cast<double>(control->getValue()));
			out += line;
			out += captionOf(*control);
			out += '\n';
		}
		else if (const auto* monitor = dynamic_cast<const QV_MIDI_MonitorView*>(view))
			listMonitorRows(*monitor, visible, out);
		if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
			listControls(*inner, visible, window, out);
	}
}

} // namespace

std::string controlMapOf(CFrame* frame)
{
	std::string out;
	if (frame)
		listControls(*frame, frame->isVisible(), frame->getViewSize(), out);
	return out;
}

void updateControlMap(CFrame* frame)
{
	static std::string lastWritten;
	const char* path = std::getenv("NOTABOARD_CONTROL_MAP");
	if (!path || !*path || !frame)
		return;
	std::string text = controlMapOf(frame);
	if (text == lastWritten)
		return;
	const std::string part = std::string(path) + ".part";
	std::FILE* f = std::fopen(part.c_str(), "w");
	bool written = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
	if (f)
		written = std::fclose(f) == 0 && written;
	if (written && std::rename(part.c_str(), path) == 0)
		lastWritten = std::move(text);
	else
		std::remove(part.c_str());
}
