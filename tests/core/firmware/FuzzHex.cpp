// Feeds arbitrary text to the Intel HEX parser. By the first byte: bit 0 the
// input is first deciphered as an image file, as the reader does; bit 1 it
// is written as a file and read through the reader's file path (always
// deciphered), which starts from a reset image.
#include "core/firmware/QV_HID_Firmware_Support.h"
#include "tests/core/FuzzHome.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QV_HID_Firmware_Support& reader()
{
	// The 16 MiB image is allocated once; the parser only writes it, so its
	// content between inputs does not matter, only the counters are reset.
	static QV_HID_Firmware_Support* r = [] {
		auto* p = new QV_HID_Firmware_Support;
		p->resetImage();
		return p;
	}();
	return *r;
}

std::string imagePath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
	fuzzsupport::absoluteArguments(argc, argv);
	imagePath = (fuzzsupport::useTemporaryHome("nb-fuzz-hex") / "image.hex").string();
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
	if (data[0] & 2)
	{
		if (FILE* f = std::fopen(imagePath.c_str(), "wb"))
		{
			const size_t written = std::fwrite(data + 1, 1, size - 1, f);
			std::fclose(f);
			if (written == size - 1)
				r.read_intel_hex_enc(imagePath.c_str(), "fuzz-key");
		}
		std::remove(imagePath.c_str());
	}
	else if (data[0] & 1)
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
