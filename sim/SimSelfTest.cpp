// The self-test of a simulated unit: on command 119 one 0x9A row per
// scripted test, each finished and shown, failed as scripted.
#include "sim/SimUnit.h"

#include "core/link/ReportCodes.h"

#include <algorithm>
#include <cstring>

namespace nbsim {

void SimUnit::sendSelfTestRows()
{
	for (const SimSelfTestRow& test : config_.selfTests)
	{
		Report r{};
		r[0] = ReportCode::kSelfTestRow;
		std::uint8_t* row = r.data() + 4;
		std::memcpy(row, test.name.data(), std::min<std::size_t>(test.name.size(), 31));
		std::memcpy(row + 32, &test.value, 4);
		std::memcpy(row + 36, &test.average, 4);
		std::memcpy(row + 40, &test.limit, 4);
		row[44] = 1;                                             // condition "<"
		row[45] = static_cast<std::uint8_t>(0x06 | test.failed); // shown, finished, failed
		row[48] = 1;                                             // a single value
		send(r);
	}
}

} // namespace nbsim
