#pragma once
// The firmware page's decisions without views: model tables, the state a
// unit's version puts the page in, and the commands that apply a changed
// class-compliance or colour choice.

#include "core/state/SharedState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace firmware_rules {

// Model number of a model type (a HID usage of the model table), -1 for any
// other.
int modelNumberOfType(int type);
// Model type of a model number 0..12, 0 above.
int typeOfModelNumber(int number);
// Code shown for a model number: "OX" .. "OXQBR2", "UNKNOWN" above 12.
const char* modelCode(int number);
// Model code of a type, or of the header's model number when the type is
// not a usage of the model table.
const char* modelCodeOf(int type, uint8_t headerTypeColour);
// Latest firmware carried for a type; 0.0.0.0 for none.
versionInfo latestFor(int type);
bool knownType(int type);

enum class PageState
{
	Missing,
	NeedsUpdate,
	Higher,
	UpdateAvailable,
	UpToDate,
	Incorrect
};

// The installed version against the latest of the type (signed bytes,
// lexicographic); a unit that reported other hardware (recoveryCode >= 0) has
// incorrect firmware.
PageState compareVersions(const versionInfo& installed, const versionInfo& latest, int recoveryCode);

// The image path of a type and colour over the search folders. Without a
// file name (no known type, or a colour the model has no image for) the
// first folder, with the model's folder when the type is known, ending in
// a separator: not a file.
std::string imagePathFor(int type, int colour, const std::vector<std::string>& folders);
// The path names a regular file that can be read.
bool imagePresent(const std::string& path);

enum class Show
{
	Keep,
	Shown,
	Hidden
};
enum class Timer
{
	Keep,
	Started,
	Released
};

// What setStatus does with the main button, the status line and the poll
// timer; the page applies it.
struct StatusInput
{
	int type = 0;
	int recoveryCode = -1;
	versionInfo installed{};
	bool imageFound = false;
	bool recovery = false;
	bool admin = false;
	bool experimental = false;
	bool autoUpdate = false;
	bool loaderRunning = false;
};

struct StatusOutcome
{
	PageState state = PageState::Missing;
	std::string status;
	const char* caption = nullptr; // nullptr: unchanged
	Show update = Show::Keep;
	Timer timer = Timer::Keep;
	bool hideKeyboardCheck = false;
	Show colourChooser = Show::Keep; // with the colour label
	bool startUpdate = false;        // report the main button to the editor
	bool testResults = false;        // add the test-results button
	bool applyAfter = false;         // incorrect firmware, automatic OXIOB4R2: black, then apply
};

StatusOutcome decideStatus(const StatusInput& in);

// One command of the apply steps, to the current unit.
struct Command
{
	int code;
	float value;
	int b1;
	bool operator==(const Command&) const = default;
};

struct ApplyPlan
{
	std::vector<Command> commands;
	bool takeColour = false;      // colour = the chooser's index
	bool reportUpdate = false;    // report the main button (an update starts)
	bool reportReconnect = false; // report 'RPG'
};

// pending and current are header bytes 2 and 3; usage the current unit's.
ApplyPlan planApply(uint8_t pending2, uint8_t pending3, uint8_t current2, uint8_t current3, int usage,
                    int jack);

// The class-compliance choice of header byte 3: 0 full, 1 partial, 2 MIDI only.
int complianceChoice(uint8_t flags, int type);
uint8_t withCompliance(uint8_t flags, int choice);

} // namespace firmware_rules
