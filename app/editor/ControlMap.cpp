#include "app/editor/ControlMap.h"

#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"

#include <cstdio>
#include <cstdlib>

using namespace VSTGUI;

namespace {

void listControls(const CViewContainer& container, std::string& out)
{
	for (uint32_t i = 0; i < container.getNbViews(); ++i)
	{
		const CView* view = container.getView(i);
		if (!view || !view->isVisible())
			continue;
		if (const auto* control = dynamic_cast<const CControl*>(view))
		{
			CRect r = control->getViewSize();
			control->translateToGlobal(r);
			// A control without area cannot be clicked.
			if (r.isEmpty())
				continue;
			char line[96];
			std::snprintf(line, sizeof line, "%ld %d %d %d %d %d\n", static_cast<long>(control->getTag()),
			              control->getSubIndex(), static_cast<int>(r.left), static_cast<int>(r.top),
			              static_cast<int>(r.right), static_cast<int>(r.bottom));
			out += line;
		}
		if (const auto* inner = dynamic_cast<const CViewContainer*>(view))
			listControls(*inner, out);
	}
}

} // namespace

std::string controlMapOf(CFrame* frame)
{
	std::string out;
	if (frame)
		listControls(*frame, out);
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
