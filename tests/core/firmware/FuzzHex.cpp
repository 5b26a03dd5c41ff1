// Feeds arbitrary text to the Intel HEX parser; with the first byte odd the
// input is first deciphered as an image file, as the reader does.
#include "core/firmware/QV_HID_Firmware_Support.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

QV_HID_Firmware_Support& reader()
{
	// The 32 MiB image is allocated once; its content between inputs does
	// not matter here, only the counters are reset.
	static QV_HID_Firmware_Support* r = [] {
		auto* p = new QV_HID_Firmware_Support;
		p->resetImage();
		return p;
	}();
	return *r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// Refused lines are echoed to standard output; keep the run quiet.
	FILE* quiet = std::freopen("/dev/null", "w", stdout);
	(void)quiet;
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	QV_HID_Firmware_Support& r = reader();
	r.eofSeen = 0;
	r.total = 0;
	r.extendedAddress = 0;
	if (data[0] & 1)
	{
		const std::vector<uint8_t> text =
		    QV_HID_Firmware_Support::decipherImageText(data + 1, size - 1, "fuzz-key");
		r.parse_intel_hex(text.data(), size - 1);
	}
	else
	{
		r.parse_intel_hex(data + 1, size - 1);
	}
	return 0;
}
