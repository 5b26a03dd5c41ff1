/*
 * Turns the update engine's numeric reports into the words the firmware page shows. A code with
 * nothing to show gives null, which the caller has to test before setting a text.
 */
#include "app/editor/FirmwareTexts.h"

#include "core/services/QV_Config.h"

#include <cstdio>

namespace {

constexpr const char* kRetryTexts[10] = {"Retry in...0", "Retry in...1", "Retry in...2", "Retry in...3",
                                         "Retry in...4", "Retry in...5", "Retry in...6", "Retry in...7",
                                         "Retry in...8", "Retry in...9"};

} // namespace

const char* firmwareStateText(int state)
{
	switch (state)
	{
	case 1:
		return "Error";
	case 2:
		return "Programming...";
	case 3:
	case 19:
		return "Waiting...";
	case 4:
	case 5:
	case 6:
		return "Rebooting...";
	case 17:
		return "Waiting.";
	case 18:
		return "Waiting..";
	default:
		// States 7 to 16 map to entries 0 to 9, so state 10 reads "Retry in...3"; the range test
		// keeps the index inside the table.
		return state >= 7 && state <= 16 ? kRetryTexts[state - 7] : nullptr;
	}
}

const char* firmwareMessageText(int message)
{
	switch (message)
	{
	case 1:
		// Points into the configuration's own string, unlike the literals below, so it holds only
		// while that text stays unchanged.
		return QV_Config::get().firmwareErrorText.c_str();
	case 2:
		return "Can't determine color of device";
	case 3:
		return "This device is not supported by this version";
	case 4:
		return "Firmware file is missing";
	case 5:
		return "Error reading firmware file";
	case 6:
		return "Error: Unplug / replug your MIDI Ondix.";
	default:
		return nullptr;
	}
}

void firmwarePercentText(char* dst, int size, int percent)
{
	if (dst && size > 0)
		std::snprintf(dst, static_cast<std::size_t>(size), "Programming %d%%", percent);
}
