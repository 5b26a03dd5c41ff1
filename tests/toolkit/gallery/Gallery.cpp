#include "tests/toolkit/gallery/Gallery.h"

#include "artwork/SVGPathView.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>

namespace gallery {

namespace {

std::vector<Entry>& registry()
{
	static std::vector<Entry> all;
	return all;
}

} // namespace

Family::Family(const char* name, std::vector<Widget> widgets)
{
	for (Widget& w : widgets)
		registry().push_back({name, std::move(w)});
	std::stable_sort(registry().begin(), registry().end(),
	                 [](const Entry& a, const Entry& b) { return a.family < b.family; });
}

void pageBackdrop(VSTGUI::CFrame* frame, const VSTGUI::CRect& cell, float scale)
{
	frame->addView(new QVRoundPanel(cell, kPageBackdrop, kPageBackdrop, 1, 4, scale));
}

SVGPathView& builtArtwork()
{
	static SVGPathView* s = [] {
		auto* built = new SVGPathView(VSTGUI::CRect(0, 0, 1, 1), 1.f);
		auto context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(4, 4));
		for (const SVGPathView::Member& m : built->members())
			m.artwork->buildPaths(context);
		return built;
	}();
	return *s;
}

const std::vector<Entry>& entries() { return registry(); }

} // namespace gallery
