// The editor's jack page: the controls of the main page below the unit
// picture. They come with the jack page's own work; until then the page holds
// no controls, and only the tooltip view takes its place in the order.
#include "app/editor/Editor.h"

#include "platform/gui/CFrame.h"
#include "toolkit/views/QVTipMan.h"

void Editor::buildJackPage() { frame->addView(tipMan); }

void Editor::showJackFrame(bool) {}

void Editor::hideJackControls() {}

void Editor::restorePedalReadout() {}
