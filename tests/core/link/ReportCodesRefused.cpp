// The forms of reading a report's code that a step of the report route may
// not write, one per macro: compiled with it, the file must fail with a
// message naming the list a new code goes in (CMakeLists.txt here runs the
// compiler and reads its message). Without a macro it holds the forms the
// steps do write, and compiles.
#include "core/link/ReportCodes.h"

#include <cstdint>

bool servedStep(const ReportCode::ServedReport& r)
{
	using enum ReportCode::Served;
	switch (r.code())
	{
	case kRules:
		return r[4] != 0;
	default:
		break;
	}
#if defined(NB_REFUSED_CAST)
	return static_cast<std::uint8_t>(r.code()) == 0x9B;
#elif defined(NB_REFUSED_COMPARE)
	return r.code() == 0x9B;
#elif defined(NB_REFUSED_BYTE_ZERO)
	return r[0] == 0x9B;
#elif defined(NB_REFUSED_DATA)
	return r.data[0] == 0x9B;
#else
	return r.code() == kMemoryHeader || r.code() != kUnitSummary || *(r + 4) != 0;
#endif
}
