#pragma once
// Firmware and program versions as plain values: the comparison that gates
// features by the current unit's firmware (`ver`), the version texts shown to
// the user, the latest firmware this release carries per model, and the
// packed type/colour and application-id bytes. Nothing here touches USB, so
// widgets that show a version need no HID transport.
#include "core/state/SharedState.h"

#include <cstdint>

// This program's own version: 2.9.5 build 17.
inline constexpr int kSoftwareMajor = 2, kSoftwareMinor = 9, kSoftwarePatch = 5, kSoftwareBuild = 17;

// Version major.minor.patch.build from the four bytes of v, most significant
// first (0x02090106 is 2.9.1.6); bytes 0..3 are 0.
versionInfo makeVerInfo(unsigned int v);

// The latest firmware carried for a unit's HID usage (0.0.0.0 for none).
versionInfo getVersionInfoFromUsage(int usage);

// True when `ver` is at least a.b.c.d; -1 ends the comparison at its place.
bool qualify(int a, int b, int c, int d);
// False while `ver` holds the value the reset gives (1.0.0.0): the current
// unit has not told its version since the set of units last changed.
bool currentVersionKnown();
// The same comparison against any version.
bool versionAtLeast(const versionInfo& v, int a, int b, int c, int d);

// "Firmware 2.9.5.17" (or "2.9.5.17" when bare) for `ver`; at most len - 1
// characters, always terminated.
void getFirmVerString(char* dst, bool bare, int len);
// "Latest Firmware: 2.9.5.17" for the usage's latest version.
void getLastestFirmVerString(char* dst, unsigned short usage, int len);
// "Version: 2.9.5 build 17"; dst may be null.
void getSoftVersionString(char* dst, int len);

inline unsigned char getTypeFromTypeColor(unsigned char tc) { return tc & 0x0F; }
inline unsigned char getColorFromTypeColor(unsigned char tc) { return tc >> 4; }
inline unsigned char getAppFromAppID(unsigned char id) { return id >> 4; }
inline unsigned char getDeviceFromAppID(unsigned char id) { return id & 0x0F; }
inline unsigned char buildAppID(unsigned char app, unsigned char dev)
{
	return static_cast<unsigned char>((app << 4) | (dev & 0x0F));
}
