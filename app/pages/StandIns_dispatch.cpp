// Stand-ins for the page operations that the report dispatch calls, until
// the options and snapshot pages bring them.
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"

void OX_Options::refresh() {}

void PresetManager::setSaveEnabled(bool) {}
