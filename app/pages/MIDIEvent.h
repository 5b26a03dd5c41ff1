#pragma once
// One MIDI event as the unit reports it to the monitor (report 0x99) and as
// the monitor's list keeps it: 8 bytes, 16-bit fields little-endian.

#include <cstddef>
#include <cstdint>

struct MIDIEvent
{
	static constexpr std::size_t kSize = 8;

	// Message kind without channel; 0xFD marks an NRPN, 0 an invalid event.
	uint8_t status = 0;
	// 1 to 16 in the low 7 bits; above 16 means all channels.
	uint8_t channel = 0;
	// Low nibble: the source code; bits 4, 5, 6: sent to USB type-B, DIN, USB.
	uint8_t route = 0;
	// Bit 3 transformed, bit 5 duplicated, bit 6 deleted, bit 7 filtered.
	uint8_t flags = 0;
	// Data 1; for System Exclusive the byte count of this part.
	uint16_t value1 = 0;
	// Data 2; for System Exclusive the part code (0 whole, 2 first, 1 last).
	uint16_t value2 = 0;

	static MIDIEvent read(const uint8_t* bytes)
	{
		MIDIEvent e;
		e.status = bytes[0];
		e.channel = bytes[1];
		e.route = bytes[2];
		e.flags = bytes[3];
		e.value1 = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
		e.value2 = static_cast<uint16_t>(bytes[6] | bytes[7] << 8);
		return e;
	}
};

// The monitor filter's class bit of an event (`monitorFilterMask`): 1 Active
// Sensing, 2 MIDI Clock, 4 Note Off (and Note On of velocity 0), 8 Control
// Change, 16 Program Change, 32 After Touch, 64 Channel Pressure, 128 Pitch
// Bend, 256 Note On, 512 System Exclusive, 1024 System Realtime; 0 for a
// status of no class, which is never hidden.
inline uint32_t monitorClass(const MIDIEvent& e)
{
	switch (e.status)
	{
	case 0xFE:
		return 1;
	case 0xF8:
		return 2;
	case 0x80:
		return 4;
	case 0x90:
		return e.value2 == 0 ? 4 : 256;
	case 0xB0:
		return 8;
	case 0xC0:
		return 16;
	case 0xA0:
		return 32;
	case 0xD0:
		return 64;
	case 0xE0:
		return 128;
	case 0xF0:
		return 512;
	case 0xFA:
	case 0xFB:
	case 0xFC:
	case 0xFF:
		return 1024;
	default:
		return 0;
	}
}
