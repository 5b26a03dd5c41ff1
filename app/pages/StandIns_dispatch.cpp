// Stand-in for the snapshot page's operation that the report dispatch
// calls, until the page brings it.
#include "app/pages/PresetManager.h"

void PresetManager::setSaveEnabled(bool) {}
