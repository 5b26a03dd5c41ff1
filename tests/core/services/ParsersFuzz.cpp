// Untrusted texts into the core's readers: a configuration file, base64, an
// amidi listing and SysEx bytes. Any crash, overflow or sanitizer report fails.
#include "core/services/Base64.h"
#include "core/services/MidiPorts.h"
#include "core/services/QV_Config.h"
#include "tests/core/FuzzHome.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// An over-long configuration line writes a log line.
	fuzzsupport::useTemporaryHome("nb-fuzz-parsers");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);

	std::istringstream config(text);
	applyConfig(config);

	const std::vector<unsigned char> bytes = base64_decode(text);
	if (base64_decode(base64_encode(bytes.data(), static_cast<unsigned>(bytes.size()))) != bytes)
		__builtin_trap();

	countOndixPorts(text);
	ondixPortIds(text);

	const int n = static_cast<int>(size > 512 ? 512 : size);
	std::vector<unsigned char> packed((n + 6) / 7 * 8 + 8), back(n + 8);
	const int m = dataToSysEx(data, packed.data(), n);
	if (sysExToData(back.data(), packed.data(), m) != n)
		__builtin_trap();
	sysExToData(back.data(), data, static_cast<int>(size > 64 ? 64 : size));
	return 0;
}
