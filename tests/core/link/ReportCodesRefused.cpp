// The forms of reading a report's code that no step of the report route may
// write, one per macro: compiled with it, the file must fail with a message
// naming the list a new code goes in, or, for a handler of the drain taking
// the raw report, the typed report it takes (CMakeLists.txt here runs the
// compiler and reads its message). Without a macro it holds the forms the
// steps do write, and compiles.
#include "core/hid/HidNotify.h"
#include "core/link/ReportCodes.h"

#include <cstdint>

// A handler of raw bytes, as a page without a report step would write one.
bool rawStep(const std::uint8_t* bytes) { return bytes[0] == 0x9B; }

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
#elif defined(NB_REFUSED_BYTES_FROM_ZERO)
	return rawStep(r + 0);
#elif defined(NB_REFUSED_HANDED_RAW)
	return rawStep(r);
#else
	return r.code() == kMemoryHeader || r.code() != kUnitSummary || *(r + 4) != 0 || rawStep(r + 1) ||
	       (r.positionReport() && r.eventBytes(0)[3] != 0);
#endif
}

// The drain's capture handler takes the typed report, as the dispatch does.
void installCapture()
{
#if defined(NB_REFUSED_CAPTURE_RAW)
	setCapturePresetHandler([](int, packetBuf* report) { return report->data[0] == 0x9B; });
#else
	setCapturePresetHandler([](int, const ReportCode::ServedReport& report) { return servedStep(report); });
#endif
}
