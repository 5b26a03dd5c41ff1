/*
 * Holds the firmware page's decisions as functions that return plans and leave views and commands
 * to the caller. decideStatus needs to know whether an image was found before it compares
 * versions, and turns the resulting state into button, timer and text settings. planApply compares
 * pending with current header bytes and lists what to send and report; the compliance helpers
 * translate between a choice and the flag bits of byte 3.
 */
#include "app/pages/FirmwareRules.h"

#include "core/firmware/FirmwareImages.h"
#include "core/link/UnitCommands.h"
#include "core/state/ModelTable.h"
#include "core/state/Versions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace firmware_rules {

namespace {

// Major is left out: compareVersions sends every installed major other than 2 to NeedsUpdate
// before it uses the latest version's key.
auto key(const versionInfo& v) { return std::make_tuple(v.minor, v.patch, v.build); }

} // namespace

bool knownType(int type) { return isModelUsage(type); }

int modelNumberOfType(int type) { return modelTypeOfUsage(type); }

int typeOfModelNumber(int number)
{
	const OX_ModelInfo* model = modelInfo(number);
	return model ? model->usage : 0;
}

const char* modelCode(int number)
{
	const OX_ModelInfo* model = modelInfo(number);
	return model ? model->code : "UNKNOWN";
}

// For an unknown type the low four bits carry the model number: 0x35 looks up model 5.
const char* modelCodeOf(int type, uint8_t headerTypeColour)
{
	return modelCode(knownType(type) ? modelNumberOfType(type) : headerTypeColour & 0x0F);
}

versionInfo latestFor(int type) { return getVersionInfoFromUsage(type); }

PageState compareVersions(const versionInfo& installed, const versionInfo& latest, int recoveryCode)
{
	if (recoveryCode >= 0)
		return PageState::Incorrect;
	if (installed.major != 2 || key(installed) < std::tuple<int8_t, int8_t, int8_t>(6, 0, 0))
		return PageState::NeedsUpdate;
	if (key(installed) > key(latest))
		return PageState::Higher;
	if (key(installed) < key(latest))
		return PageState::UpdateAvailable;
	return PageState::UpToDate;
}

std::string imagePathFor(int type, int colour, const std::vector<std::string>& folders)
{
	std::string path;
	if (firmwareImagePath(type, colour, folders, path))
		return path;
	if (folders.empty())
		return path;
	// This fallback ends in a slash and names a folder, which imagePresent rejects.
	path = folders.front() + "/";
	if (const char* model = firmwareModelFolder(type))
		path += std::string(model) + "/";
	return path;
}

bool imagePresent(const std::string& path)
{
	struct stat st
	{};
	if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
		return false;
	// stat also succeeds on a file the user may not read, so opening it is the real test.
	const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return false;
	close(fd);
	return true;
}

StatusOutcome decideStatus(const StatusInput& in)
{
	StatusOutcome out;
	// Without an image no versions are compared and the state stays Missing, even for a unit with
	// a recovery code.
	if (!in.imageFound)
	{
		out.status =
		    in.recovery ? "Select device type on the left." : "No firmware image is installed for this unit.";
		out.timer = Timer::Released;
		return out;
	}
	out.state = compareVersions(in.installed, latestFor(in.type), in.recoveryCode);
	switch (out.state)
	{
	case PageState::NeedsUpdate:
		out.status = "The firmware for this device needs to be updated.";
		out.update = Show::Shown;
		out.hideKeyboardCheck = true;
		out.colourChooser = Show::Hidden;
		out.timer = Timer::Started;
		break;
	case PageState::Higher:
		out.status = "The firmware for this device higher than the installed firmware.";
		out.caption = "Downgrade";
		out.update = Show::Shown;
		out.timer = Timer::Started;
		break;
	case PageState::UpdateAvailable:
		out.status = "A firmware update for this device is available.";
		out.update = Show::Shown;
		out.hideKeyboardCheck = true;
		out.colourChooser = versionAtLeast(in.installed, 2, 8, 1, 10) ? Show::Shown : Show::Hidden;
		out.startUpdate = !in.loaderRunning && in.autoUpdate;
		out.timer = Timer::Started;
		break;
	case PageState::UpToDate:
		out.status = "The firmware for this device is up to date.";
		// Experimental wins over admin; admin alone leaves the button as it is.
		out.update = in.experimental ? Show::Shown : in.admin ? Show::Keep : Show::Hidden;
		out.timer = Timer::Released;
		break;
	case PageState::Incorrect:
		out.status = "Incorrect firmware is installed on this device.";
		out.caption = "Repair";
		out.update = Show::Shown;
		out.hideKeyboardCheck = true;
		out.applyAfter = in.autoUpdate && in.type == kUsageOXIOB4R2;
		out.testResults = in.admin;
		out.timer = in.autoUpdate ? Timer::Keep : Timer::Started;
		break;
	case PageState::Missing:
		break;
	}
	return out;
}

ApplyPlan planApply(uint8_t pending2, uint8_t pending3, uint8_t current2, uint8_t current3, int usage,
                    int jack)
{
	ApplyPlan plan;
	// Any change in byte 3 sends both flag commands, not just the one whose bit changed.
	const bool flagsSent = pending3 != current3;
	if (flagsSent)
	{
		plan.commands.push_back({UnitCommand::kUsbInterface, (pending3 & 0x80) ? 128.f : 0.f, 0});
		plan.commands.push_back({UnitCommand::kClassCompliant, (pending3 & 0x01) ? 1.f : 0.f, 0});
	}
	if (pending2 != current2)
	{
		if (usage > kUsageOXQ)
		{
			// The colour is the high four bits, sent as a fraction of 65535: 0x35 gives 3/65535.
			plan.commands.push_back(
			    {UnitCommand::kColour, static_cast<float>(pending2 >> 4) / 65535.f, jack});
			plan.reportReconnect = true;
		}
		else
		{
			// Types up to kUsageOXQ get no colour command; the new colour is taken over and an
			// update reported instead.
			plan.takeColour = true;
			plan.reportUpdate = true;
			plan.reportReconnect = flagsSent;
		}
	}
	else if (flagsSent)
		plan.reportReconnect = true;
	else
	{
		// Applying with nothing changed still asks for an update.
		plan.takeColour = true;
		plan.reportUpdate = true;
	}
	return plan;
}

int complianceChoice(uint8_t flags, int type)
{
	// Bit 0x01 wins, so 0x81 reads as choice 2.
	if (flags & 0x01)
		return 2;
	if (type <= kUsageOXQ)
		return 1;
	return (flags & 0x80) ? 1 : 0;
}

uint8_t withCompliance(uint8_t flags, int choice)
{
	// Both bits are cleared first so that they never end up set together; the others survive: 0xC5
	// with choice 0 becomes 0x44.
	flags = static_cast<uint8_t>(flags & ~0x81);
	if (choice == 1)
		flags |= 0x80;
	else if (choice == 2)
		flags |= 0x01;
	return flags;
}

} // namespace firmware_rules
