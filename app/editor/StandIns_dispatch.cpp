// Stand-ins for the editor operations that the position reports bring; each
// does nothing until then.
#include "app/editor/Editor.h"

void Editor::processPosPacket(packetBuf, int) {}

bool Editor::isRealPedalMovement(packetBuf, int) { return true; }

int Editor::processPos(packetBuf, int) { return 1; }
