// The device settings of a simulated unit: the LED style (command 124) takes
// effect at once and is answered with the memory header; the USB interface
// set (99 keyboard interface off, 98 class compliant) and the housing colour
// (100) are stored and show in the header from the next plug-in, as the unit
// applies them when it starts again. A unit set to "MIDI" alone (class
// compliant) then has no HID interface: it stays off the bus, as when its
// memory image says so at start.
#include "sim/SimUnit.h"

#include "core/link/UnitCommands.h"

#include <cmath>
#include <cstring>

namespace nbsim {

namespace {

constexpr std::uint8_t kLedStyleOn = 0x04;
constexpr std::uint8_t kClassCompliant = 0x01;
constexpr std::uint8_t kKeyboardOff = 0x80;

} // namespace

bool SimUnit::handleDeviceSettingsCommand(const Report& r)
{
	float v;
	std::memcpy(&v, r.data() + 4, sizeof v);
	const bool on = std::isfinite(v) && v >= 0.5f;
	auto pendingBit = [&](std::uint8_t bit) {
		pendingFlagsSet_ = on ? (pendingFlagsSet_ | bit) : (pendingFlagsSet_ & ~bit);
		pendingFlagsClear_ = on ? (pendingFlagsClear_ & ~bit) : (pendingFlagsClear_ | bit);
	};
	switch (r[0])
	{
	case UnitCommand::kLedStyle:
		header()[3] =
		    static_cast<std::uint8_t>(on ? (header()[3] | kLedStyleOn) : (header()[3] & ~kLedStyleOn));
		send(headerReport());
		return true;
	case UnitCommand::kUsbInterface:
		pendingBit(kKeyboardOff);
		return true;
	case UnitCommand::kClassCompliant:
		pendingBit(kClassCompliant);
		return true;
	case UnitCommand::kColour:
		if (std::isfinite(v))
			pendingColour_ = static_cast<int>(std::lround(v * 65535.0f)) & 0x0F;
		return true;
	default:
		return false;
	}
}

bool SimUnit::midiOnly() const { return (image_[3] & kClassCompliant) != 0; }

void SimUnit::applyPendingSettings()
{
	header()[3] = static_cast<std::uint8_t>((header()[3] | pendingFlagsSet_) & ~pendingFlagsClear_);
	if (pendingColour_ >= 0)
		header()[2] = static_cast<std::uint8_t>((header()[2] & 0x0F) | (pendingColour_ << 4));
	pendingFlagsSet_ = pendingFlagsClear_ = 0;
	pendingColour_ = -1;
}

} // namespace nbsim
