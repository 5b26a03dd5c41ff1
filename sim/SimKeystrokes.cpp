// The keystroke assignments of a unit: commands 35 to 38 store one
// assignment of jack b1, keystroke index b2, in the jack's page, with no
// reply; the next 0x9E of the jack reports them.
#include "sim/SimUnit.h"

#include "core/link/JackCommands.h"

#include <cstring>

namespace nbsim {

bool SimUnit::handleKeystrokeCommand(const Report& r)
{
	if (r[0] < JackCommand::kFirstKeyMap || r[0] > JackCommand::kLastKeyMap)
		return false;
	const int jack = r[1], index = r[2];
	if (jack >= model_->jacks || index > 5)
		return true;
	// Indexes 0 to 3 at page bytes 32 to 47, 4 and 5 at 24 to 31.
	const int at = index < 4 ? 32 + 4 * index : 24 + 4 * (index - 4);
	std::memcpy(jackBlock(jack) + 8 + at, r.data() + 4, 4);
	return true;
}

} // namespace nbsim
