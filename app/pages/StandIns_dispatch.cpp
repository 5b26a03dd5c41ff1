// Stand-ins for the page operations that the report dispatch calls, until
// the routing, transformer, options and snapshot pages bring them.
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/PresetManager.h"

void OXC_Routing::handleReport(const uint8_t*) {}

void OXC_Transformer::rulesArrived(const uint8_t*) {}

void OX_Options::refresh() {}

void PresetManager::updateList() {}

void PresetManager::setSaveEnabled(bool) {}
