// The transformer's side of a simulated unit beyond its stored rules: a
// pedal that drives value 1 of a slot, as the unit reports it in 0x8B.
#include "sim/SimUnit.h"

#include "core/link/ReportCodes.h"

namespace nbsim {

void SimUnit::driveTransformerSlot(int slot, std::uint8_t value)
{
	if (slot < 0 || slot > 2)
		return;
	std::lock_guard<std::mutex> g(lock_);
	std::uint8_t* rule = globalBlock() + 28 + 8 * slot;
	rule[6] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
	rule[3] |= 0x80;
	Report r{};
	r[0] = ReportCode::kTransformerValue;
	r[1] = static_cast<std::uint8_t>(slot);
	r[4] = static_cast<std::uint8_t>(value & 0x7F);
	send(r);
}

} // namespace nbsim
