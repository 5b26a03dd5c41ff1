// Stand-ins for the editor operations that the memory pages and the position
// reports bring; each does nothing until then.
#include "app/editor/StandIns_dispatch.h"
#include "app/editor/Editor.h"

void Editor::processPreset(PedalMem3&, OX_PedalType) {}

void Editor::processJackSetting(packetBuf) {}

void Editor::processPosPacket(packetBuf, int) {}

bool Editor::isRealPedalMovement(packetBuf, int) { return true; }

int Editor::processPos(packetBuf, int) { return 1; }
