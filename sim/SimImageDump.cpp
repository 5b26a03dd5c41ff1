// The simulated units' memory images written out when the program ends, for
// tests that drive a whole host and then check what reached the units:
// NOTABOARD_SIM_IMAGE_DIR names the folder; each plugged unit becomes
// "unit<k>.bin", k its number on the control channel (SimControl.h), which
// a pulled and replugged unit keeps. Each file is written beside and
// renamed, so a reader never sees half an image.
#include "sim/SimControl.h"
#include "sim/SimUnit.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace nbsim {

namespace {

bool writeUnitImage(const std::string& folder, int k, const SimUnit& unit)
{
	const std::vector<std::uint8_t> image = unit.image();
	const std::string path = folder + "/unit" + std::to_string(k) + ".bin";
	const std::string part = path + ".part";
	std::FILE* f = std::fopen(part.c_str(), "wb");
	bool written = f && std::fwrite(image.data(), 1, image.size(), f) == image.size();
	if (f)
		written = std::fclose(f) == 0 && written;
	written = written && std::rename(part.c_str(), path.c_str()) == 0;
	if (!written)
	{
		std::remove(part.c_str());
		std::fprintf(stderr, "simulated units: cannot write %s\n", path.c_str());
	}
	return written;
}

void writeImagesAtExit()
{
	const char* folder = std::getenv("NOTABOARD_SIM_IMAGE_DIR");
	if (!folder || !*folder)
		return;
	for (const auto& [k, unit] : environmentControl().pluggedUnits())
		writeUnitImage(folder, k, *unit);
}

} // namespace

bool writeUnitImages(const std::string& folder)
{
	bool ok = true;
	int k = 0;
	for (const auto& device : pluggedDevices())
		if (const auto* unit = dynamic_cast<const SimUnit*>(device.get()))
			ok = writeUnitImage(folder, k++, *unit) && ok;
	return ok;
}

void armImageDumpFromEnvironment()
{
	static bool armed = false;
	if (armed || !std::getenv("NOTABOARD_SIM_IMAGE_DIR"))
		return;
	armed = true;
	// The bus must exist before the handler is registered, so that it is
	// destroyed after the handler has run.
	(void)pluggedDevices();
	std::atexit(writeImagesAtExit);
}

} // namespace nbsim
