// Unit reports that the core did not take. Their handlers come with the
// report dispatch; until then every report is dropped.
#include "app/editor/Editor.h"

void Editor::processBuf(int, packetBuf) {}
