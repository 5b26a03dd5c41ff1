/*
 * Turns a HID usage and a colour number into the path of a .hex image. The usage picks the model
 * folder, usage and colour pick the file name, and firmwareImagePath tries the pair in each folder
 * its caller passes. Images are looked for but not opened here.
 */
#include "core/firmware/FirmwareImages.h"

#include "core/services/QV_Paths.h"
#include "core/state/ModelTable.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& file)
{
	const size_t slash = file.rfind('/');
	return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

} // namespace

const char* firmwareModelFolder(int usage)
{
	const OX_ModelInfo* model = modelOfUsage(usage);
	return model ? model->code : nullptr;
}

const char* firmwareColourName(int usage, int colour)
{
	// Tested before the colour, so another usage gets RED even for a number the switch would
	// refuse.
	if (usage != kUsageOX && usage != kUsageOXQ)
		return "RED";
	switch (colour)
	{
	case 1:
		return "BLUE";
	case 2:
		return "GREEN";
	case 3:
		return "YELLOW";
	case 4:
		return "WHITE";
	case 5:
		return "BLACK";
	case -1:
	case 0:
	case 6:
		return "RED";
	default:
		return nullptr;
	}
}

int colourOfProductId(int productId)
{
	// For example 0x0473 gives 3, which firmwareColourName calls YELLOW.
	if (productId >= 0x0470 && productId <= 0x0475)
		return productId - 0x0470;
	return productId == 0x0486 ? 6 : -1;
}

std::vector<std::string> firmwareSearchFolders()
{
	std::vector<std::string> folders;
	// Inside a plug-in host the executable is the host program; the images
	// ship beside the module.
	Dl_info info{};
	// The address of a function in this module makes dladdr report the file it was loaded from.
	if (dladdr(reinterpret_cast<void*>(&firmwareSearchFolders), &info) != 0 && info.dli_fname)
	{
		const std::string moduleFolder = folderOf(info.dli_fname);
		if (!moduleFolder.empty())
			folders.push_back(moduleFolder + "/firmware");
	}
	const std::string programFolder = QV_Paths::Get().programPath();
	// The comparison is by text and keeps one folder from being searched twice when module and
	// program lie together.
	if (!programFolder.empty() && (folders.empty() || folders.front() != programFolder + "/firmware"))
		folders.push_back(programFolder + "/firmware");
	return folders;
}

bool firmwareImagePath(int usage, int colour, const std::vector<std::string>& folders, std::string& path)
{
	path.clear();
	const char* model = firmwareModelFolder(usage);
	const char* colourName = model ? firmwareColourName(usage, colour) : nullptr;
	if (!colourName)
		return false;
	for (const std::string& folder : folders)
	{
		const std::string candidate = folder + "/" + model + "/" + colourName + ".hex";
		// The first candidate stays as the fallback if no folder has the file.
		if (path.empty())
			path = candidate;
		if (access(candidate.c_str(), F_OK) == 0)
		{
			path = candidate;
			break;
		}
	}
	// True does not mean the file exists, and with no folders the path is empty.
	return true;
}
