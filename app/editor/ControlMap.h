#pragma once
// The control map: one line per visible control of the window that has an
// area, "tag sub-index left top right bottom" in window pixels, written when
// the environment names a file (NOTABOARD_CONTROL_MAP). Scripts that drive
// the window through the X server find the places to click in it.
#include <string>

namespace VSTGUI {
class CFrame;
}

// The map's text for the frame's current view tree.
std::string controlMapOf(VSTGUI::CFrame* frame);

// Writes the map when NOTABOARD_CONTROL_MAP names a file and the text
// differs from the last one written: beside the file, then renamed over it,
// so a reader never sees half a map.
void updateControlMap(VSTGUI::CFrame* frame);
