// Stand-ins for operations that other work provides.
#include "app/editor/Editor.h"

void Editor::logData(int) {}

bool Editor::isGlobalChannel(int) { return false; }
