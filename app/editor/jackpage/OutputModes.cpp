/*
 * Tells which outputs a switch drives, and whether a mode offers short/long or inc/dec behaviour
 * under the unit's firmware.
 */
#include "app/editor/jackpage/OutputModes.h"

namespace OutputModes {

bool isSwitchOutput(int pedalType, int output)
{
	switch (pedalType)
	{
	case kPedalSustain:
	case kPedalFootswitch:
	case kPedalTripleSwitch:
	case kPedalDualSwitch:
		return true;
	case kPedalEncoder:
		return output == 1;
	case kPedalPiano:
		return output == 1 || output == 2;
	default:
		return false;
	}
}

// Mode 7 is only in the old set, so firmware age can change the answer.
bool isShortLongMode(int mode, bool newFirmware)
{
	return (newFirmware ? kShortLongNew : kShortLongOld).has(mode);
}

bool isIncDecMode(int mode, bool newFirmware) { return (newFirmware ? kIncDecNew : kIncDecOld).has(mode); }

} // namespace OutputModes
