// The control handler of the main window. The handling of each control comes
// with the control work; until then a control's report changes nothing.
#include "app/editor/Editor.h"

void Editor::valueChanged(VSTGUI::CControl*) {}
