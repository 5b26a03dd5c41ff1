/*
 * Packs, compares and prints four-part firmware versions. The gate and the known check read the
 * current unit's version from the shared record at each call, so their answers follow whatever was
 * stored last. Texts are built in a local buffer and then cut to the caller's length.
 */
#include "core/state/Versions.h"

#include "core/state/ModelTable.h"

#include <cstdio>
#include <cstring>

namespace {

// Copies at most len - 1 characters of text, always terminated.
void copyBounded(char* dst, const char* text, int len)
{
	if (!dst || len <= 0)
		return;
	std::snprintf(dst, static_cast<std::size_t>(len), "%s", text);
}

void formatVersion(char* dst, const char* prefix, const versionInfo& v, int len)
{
	char text[256];
	std::snprintf(text, sizeof text, "%s%d.%d.%d.%d", prefix, v.major, v.minor, v.patch, v.build);
	copyBounded(dst, text, len);
}

} // namespace

versionInfo makeVerInfo(unsigned int v)
{
	versionInfo info{};
	// The fields are signed, so a byte of 0x80 or more turns negative and compares below zero.
	info.major = static_cast<std::int8_t>((v >> 24) & 0xFF);
	info.minor = static_cast<std::int8_t>((v >> 16) & 0xFF);
	info.patch = static_cast<std::int8_t>((v >> 8) & 0xFF);
	info.build = static_cast<std::int8_t>(v & 0xFF);
	return info;
}

versionInfo getVersionInfoFromUsage(int usage)
{
	const OX_ModelInfo* model = modelOfUsage(usage);
	return makeVerInfo(model ? model->latestFirmware : 0);
}

bool versionAtLeast(const versionInfo& v, int a, int b, int c, int d)
{
	if (v.major != a)
		return v.major > a;
	if (b == -1 || v.minor != b)
		return b == -1 || v.minor > b;
	if (c == -1 || v.patch != c)
		return c == -1 || v.patch > c;
	return d == -1 || v.build >= d;
}

bool qualify(int a, int b, int c, int d) { return versionAtLeast(ver.load(), a, b, c, d); }

bool currentVersionKnown()
{
	// One load, so the four parts tested come from the same stored version.
	const versionInfo v = ver.load();
	return v.major != 1 || v.minor != 0 || v.patch != 0 || v.build != 0;
}

void getFirmVerString(char* dst, bool bare, int len)
{
	formatVersion(dst, bare ? "" : "Firmware ", ver.load(), len);
}

void getLastestFirmVerString(char* dst, unsigned short usage, int len)
{
	formatVersion(dst, "Latest Firmware: ", getVersionInfoFromUsage(usage), len);
}

void getSoftVersionString(char* dst, int len)
{
	char text[256];
	std::snprintf(text, sizeof text, "Version: %d.%d.%d build %d", kSoftwareMajor, kSoftwareMinor,
	              kSoftwarePatch, kSoftwareBuild);
	copyBounded(dst, text, len);
}
