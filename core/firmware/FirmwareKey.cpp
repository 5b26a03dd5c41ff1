#include "core/firmware/FirmwareKey.h"

#include "core/services/QV_Config.h"

namespace {

// The key the image producer uses unless the configuration names another.
constexpr char kDefaultFirmwareKey[] = "OndixFirmware";

} // namespace

std::string firmwareKey()
{
	const std::string& configured = QV_Config::get().firmwareKey();
	return configured.empty() ? std::string(kDefaultFirmwareKey) : configured;
}
