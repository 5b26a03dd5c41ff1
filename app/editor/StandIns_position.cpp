// Stand-ins for operations of the report dispatch that the position
// handlers call; removed when the dispatch lands.
#include "app/editor/Editor.h"

bool Editor::isGlobalChannel(int) { return false; }

void Editor::flashDevice(int) {}
