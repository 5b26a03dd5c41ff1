#pragma once
// The control map: one line per control of the window, shown or hidden,
//   tag sub-index left top right bottom class shown value caption
// with the rectangle in window pixels. The first line is the window's own:
// tag 0, its size, class CFrame, value what it has still to draw (invalid
// rectangles not yet painted, views marked dirty, and 1 for a whole-window
// redraw the editor has scheduled): at 0 the window shows what the map
// describes. The second line counts the units' reports the editor has
// taken in (class UnitReports, caption the number; those lost to a full
// queue included): once it reaches what the units have sent, the next map
// shows their answers. For a control: class the view's class name, shown 1
// when the control and every container around it are visible and it has an
// area whose centre lies in the window and under none of the pages over the
// jack page, value the control's value, and
// caption the text it shows (the rest of the line; may be empty; the
// snapshot list's is its selected entry's name; the switch-type button's
// is its state, "Momentary" or "Latch"). Parts a click picks that
// are no controls of their own follow their control with its tag and
// sub-index: the pedal pictures (class PedSelectorTile, value the pedal
// kind) and the tiles of an open pop-up grid (class QVSelectorTile, value
// the choice's value, caption its name). The texts and pictures a view
// drew inside itself (ShownParts) follow it with its tag and sub-index (0
// for a view that is no control), class "<view's class>:text" with the text
// as caption, or "<view's class>:picture". The MIDI monitor's shown rows are
// lines of class MonitorRow (tag 0, sub-index the row, value the event's
// place in the list, caption its texts "type|channel|value 1|value 2|
// source|flags"). The routing wires are lines of class BentLine, shown
// while their route is on, value the x where they leave their source; the
// artwork store is a line of class SVGPathView, value 1 once it has built
// every drawing. Written when the environment names a file
// (NOTABOARD_CONTROL_MAP): scripts that drive the window through the X
// server find the places to click, and what each control shows, in it.
#include <cstdint>
#include <string>

namespace VSTGUI {
class CFrame;
}

// The map's text for the frame's current view tree.
std::string controlMapOf(VSTGUI::CFrame* frame);

// Writes the map (at each tick and after each paint of the window) when
// NOTABOARD_CONTROL_MAP names a file and the text differs from the last one
// written: beside the file, then renamed over it, so a reader never sees
// half a map. While the window changes from call to call the map is written
// at most once per kControlMapIntervalMicros (of the module's Clock), so that a
// flood of reports costs the GUI thread no file write per tick; the first
// tick that finds nothing changed since the call before writes it at once. The views' lines are built again only when a view may have
// changed (its place, state, value or caption: `CView::changeCount`) or the
// window painted, so an idle window costs next to nothing more with the map
// on; the first two lines are made each time.
// After a paint (`afterPaint`) the map is only written again, never first:
// the first map comes from the tick, once the editor serves its units, so a
// reader never acts on a window the editor has not begun to run.
void updateControlMap(VSTGUI::CFrame* frame, bool afterPaint = false);
inline constexpr int64_t kControlMapIntervalMicros = 100000;

// How often updateControlMap has built the views' lines and written the map
// in this process.
struct ControlMapCounts
{
	uint64_t built = 0;
	uint64_t written = 0;
};
ControlMapCounts controlMapCounts();
