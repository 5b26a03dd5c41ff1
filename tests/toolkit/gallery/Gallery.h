#pragma once
// The toolkit gallery: every widget family registers its widgets here, one
// small function each, in a file of its own (GalleryViews.cpp,
// GalleryButtons.cpp, ...). The gallery test places them all in a headless
// frame and writes the picture into the build folder.

#include "platform/gui/CFrame.h"
#include "platform/gui/FakeRunLoop.h"

#include "platform/gui/CColor.h"

#include <functional>
#include <string>
#include <vector>

class SVGPathView;

namespace gallery {

// Builds the widget into the cell (frame coordinates, at scale 1) and adds
// it to the frame; returns the view to look at.
using Build = std::function<VSTGUI::CView*(VSTGUI::CFrame* frame, const VSTGUI::CRect& cell, float scale)>;
// Optional: run after the first draw, to let a widget reach its shown state
// (editor ticks, timers on the fake loop).
using Settle = std::function<void(VSTGUI::CView* widget, VSTGUI::FakeRunLoop& loop)>;

struct Widget
{
	std::string name;
	Build build;
	Settle settle = nullptr;
	// Draws nothing on purpose (an invisible helper view).
	bool invisible = false;
	// Cells taken across and down: a widget made for a whole window gets
	// room near the size the editor gives it.
	int columns = 1;
	int rows = 1;
};

// Registers a family's widgets at static initialisation:
//   static const gallery::Family views("Views", {{"QVPanel", [](...) {...}}, ...});
struct Family
{
	Family(const char* name, std::vector<Widget> widgets);
};

struct Entry
{
	std::string family;
	Widget widget;
};

// Adds the view to the frame and answers it, for the builders.
template <class T>
T* add(VSTGUI::CFrame* frame, T* view)
{
	frame->addView(view);
	return view;
}

// The i-th of n equal columns of the rect.
inline VSTGUI::CRect column(const VSTGUI::CRect& r, int i, int n)
{
	const double w = r.getWidth() / n;
	return VSTGUI::CRect(r.left + i * w, r.top, r.left + (i + 1) * w, r.bottom);
}

// The i-th of n equal rows of the rect.
inline VSTGUI::CRect row(const VSTGUI::CRect& r, int i, int n)
{
	const double h = r.getHeight() / n;
	return VSTGUI::CRect(r.left, r.top + i * h, r.right, r.top + (i + 1) * h);
}

// The dark page the application's views sit on in the editor, and a rounded
// panel of it filling the cell.
inline const VSTGUI::CColor kPageBackdrop(60, 64, 70, 255);
void pageBackdrop(VSTGUI::CFrame* frame, const VSTGUI::CRect& cell, float scale);

// The artwork store with every drawing built, as it is after its first
// passes; made once and kept for the whole run.
SVGPathView& builtArtwork();

// Every registered widget, in family and registration order.
const std::vector<Entry>& entries();

} // namespace gallery
