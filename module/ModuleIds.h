#pragma once
// The module's identity as hosts see it. The class ids are stored in host
// projects: never change them.
#include "platform/vst3/abi/ftypes.h"

namespace Notaboard {

DEFINE_UID(ProcessorUID, 0x5F47DB6C, 0x5DBA4D18, 0x99BD35E0, 0xED8C0D0E);
DEFINE_UID(ControllerUID, 0xB56C4DE7, 0x70D94C68, 0x8DAA82E6, 0x4074F688);

inline constexpr const char* kVendor = "Quartzvale";
inline constexpr const char* kVendorUrl = "https://www.quartzvale.com";
inline constexpr const char* kVendorEmail = "mailto:info@quartzvale.com";
inline constexpr const char* kVersion = "1.0.0.0";
inline constexpr const char* kProcessorName = "Notaboard VST3";
inline constexpr const char* kControllerName = "Notaboard VST3Controller";
inline constexpr const char* kProcessorSubCategories = "Fx";

// Parameter ids shared by the processor and the controller.
enum ParamIds : Steinberg::uint32
{
	kGainId = 0,
	kVuPPMId = 1,
	kBypassId = 2
};

} // namespace Notaboard
