#include "app/editor/Editor.h"

// Stand-in until the jack page's column set-up by mode lands.
void Editor::setMode1(OX_PedalMode) {}
// Stand-in until the jack page's column set-up by mode lands.
void Editor::setMode2(OX_PedalMode) {}
// Stand-in until the jack page's column set-up by mode lands.
void Editor::setMode3(OX_PedalMode) {}
