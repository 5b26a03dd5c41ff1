#pragma once
// What the jack page's picture programs share: the command line, the two
// window sizes, the page with momentary switches in given modes, and the
// window written as a PNG.
#include "tests/app/editor/HeadlessEditor.h"

#include <cstdint>
#include <functional>
#include <string>

namespace editor_test {

// The jack page of a unit of layout `layout` on firmware 2.9.4.7 with pedal
// `type`, its three outputs momentary switches, as most units report them,
// in the given modes and sub-modes; a switch pedal's from the unit's memory
// page, with the key maps of the first four keystroke icons when given.
void showMomentaryJackPage(HeadlessEditor& editor, uint8_t layout, OX_PedalType type, const int modes[3],
                           const int subModes[3], const std::uint8_t (*keyMaps)[4] = nullptr);

// Draws the whole window of width x height and writes it to
// dir/name-WIDTH.png; false (said on stderr) when it cannot.
bool writeWindow(HeadlessEditor& editor, int width, int height, const std::string& dir,
                 const std::string& name);

// A picture program's main: `program OUTDIR`, then shoot(width, height, dir)
// at 500 x 300 and 1000 x 600. Exit code 2 for a wrong command line, 1 when a
// size failed.
int runShots(int argc, char** argv, const std::function<bool(int, int, const std::string&)>& shoot);

} // namespace editor_test
