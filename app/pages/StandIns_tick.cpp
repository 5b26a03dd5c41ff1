#include "app/pages/PresetManager.h"

// Stand-in until the snapshot page's list lands: no entry is ever selected.
const char* PresetManager::selectedFileName() const { return nullptr; }
// Stand-in until the snapshot page's list lands.
void PresetManager::updateList() {}
// Stand-in until the snapshot page's notification line lands.
void PresetManager::showNotification(const char*) {}
