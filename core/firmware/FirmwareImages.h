#pragma once

#include <string>
#include <vector>

// Where the image of a model and housing colour lies:
//   <folder>/<model code>/<colour name>.hex
// with <folder> the "firmware" folder beside the loaded module, else the one
// beside the running executable.

// Model folder of a HID usage: the model code of the model table, or nullptr.
const char* firmwareModelFolder(int usage);
// Colour file name: usages 0x201 and 0x202 (OX, OXQ) have one image per colour
// (1 BLUE .. 5 BLACK, -1, 0 and 6 RED), every other usage uses RED; nullptr
// when the colour has no image.
const char* firmwareColourName(int usage, int colour);
// The colour number a unit's USB product id stands for, or -1.
int colourOfProductId(int productId);

// The "firmware" folders to search, module first.
std::vector<std::string> firmwareSearchFolders();

// The image path for usage and colour: in the first folder where the file
// exists, else (so that it can be named as missing) in the first folder.
// False when the model or colour has no image.
bool firmwareImagePath(int usage, int colour, const std::vector<std::string>& folders, std::string& path);
