#pragma once

#include <string>

// The Blowfish key of the firmware image files: the "firmwareKey" setting of
// the configuration file when it has one, else the built-in default. It is a
// secret of the image producer: never log, show or store it.
std::string firmwareKey();
