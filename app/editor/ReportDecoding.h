#pragma once
// What the report dispatch reads out of the units' reports, as plain values:
// the memory header as the editor uses it, the MIDI activity lamps, the
// monitor events and the SysEx slot texts. Nothing here touches a view.
#include "core/link/ReportCodes.h"
#include "core/state/SharedState.h"

#include <cstddef>
#include <cstdint>

// The header with the colour of layout versions up to 5 moved from byte 4
// into the high nibble of byte 2 (and byte 4 cleared).
OndixDevMem normaliseHeader(OndixDevMem header);

// The jack count of a model by its layout class: 1, 4 or 3; `previous` for a
// model without a layout class (13 to 15).
int jackCountOfModel(int model, int previous);

// The colour a MIDI activity lamp flashes in for report 0x87.
enum class LampColour : std::uint8_t
{
	None,
	Green,
	Grey,
	Red
};

// Lamps 1 to 4 (indexes 0 to 3) for bytes 4 and 5 of report 0x87; a later
// bit wins for the same lamp.
void activityLamps(std::uint8_t byte4, std::uint8_t byte5, LampColour lamps[4]);

// The transformer page's port button that flashes for slot activity: from
// byte 2 (true) or byte 1 (false) of report 0x87, by the model's layout class.
int transformerActivityPort(int model, bool byte2);

// Events of report 0x99 that are read: byte 2, at most 7.
int monitorEventCount(const ReportCode::ServedReport& report);

// Joins the parts of a SysEx message over several reports: the running
// count is the one of the message being assembled. Answers whether the event
// is listed; the last part gets the whole message's byte count.
bool assembleSysExPart(std::uint8_t* event, std::int32_t& runningCount);

// One slot record of report 0xA1: a length, then up to 11 SysEx bytes.
struct SysExSlotText
{
	int length = 0;
	std::uint8_t bytes[11] = {};
	char text[64] = {}; // upper-case hex pairs, framed F0 ... F7 up to 9 bytes
};

// Reads the 12-byte record; false when its length is above 11 (the slot is
// then left as it is).
bool readSysExSlot(const std::uint8_t* record, SysExSlotText& slot);
