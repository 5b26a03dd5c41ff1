#pragma once
// Which jack setting commands belong to an output: the editor numbers them
// for old firmware by these sets, and the simulated units read them so.
#include "core/link/JackCommands.h"

namespace JackCommand {

// The commands that firmware older than 2.9.3 takes with the output of the
// sending control added to the command number.
constexpr bool numberedByOutput(int command)
{
	switch (command)
	{
	case kCalibrate:
	case kToggle:
	case kPedalKind:
	case kSensing:
	case kSwitchType:
	case kChannel:
	case kNumber:
	case kInvert:
	case kMin:
	case kMax:
	case kFunction:
		return true;
	default:
		return false;
	}
}

// Settings of the whole jack that old firmware still numbers by the output
// of the control that sends them.
constexpr bool isJackWide(int command)
{
	return command == kCalibrate || command == kPedalKind || command == kSensing;
}

// The settings that byte 2 addresses to one output (0..2) of the jack.
constexpr bool isOutputSetting(int command)
{
	return (numberedByOutput(command) && !isJackWide(command)) || command == kOnly127 ||
	       command == kBehaviour || command == kInstance;
}

} // namespace JackCommand
