/*
 * Defines the shared records and returns them to their load values in place. The quiet period has
 * no timer of its own: restart stamps the clock, and a later test call finds the time exceeded and
 * ends it.
 */
#include "core/state/SharedState.h"

#include "core/state/Clock.h"

#include <algorithm>
#include <iterator>
#include <memory>

constinit OX_SharedState oxuf;
constinit OX_FirmwareFlags fwf;
constinit AtomicRecord8<versionInfo> ver;
constinit AtomicRecord8<OndixDevMem> curDevMem;
constinit OX_DeviceStatus curDeviceStatus{};
constinit OX_AutoWait autoWait;
Editor* editor = nullptr;
std::uint8_t pluginMode = 0;
std::uint8_t captureSettings = 0;
std::int64_t selectedPreset[13] = {};
constinit RelaxedWord<std::int32_t> numOXMIDIDevicesAvailable{0};
constinit RelaxedWord<std::int32_t> numOXMIDIDevicesConnected{0};

void OX_AutoWait::restart(std::int64_t micros)
{
	start = Clock::nowMicros();
	wait = micros;
	waitMs = static_cast<float>(micros) / 1000.0f;
	active = 1;
}

bool OX_AutoWait::test()
{
	now = Clock::nowMicros();
	// Strictly greater: with a wait of 100000, an elapsed 100000 still counts as waiting and
	// 100001 ends it.
	if (active && now - start > wait)
		active = 0;
	return active != 0;
}

void resetCurrentVersion()
{
	// Loading first keeps the four reserved bytes as they were.
	versionInfo v = ver.load();
	v.major = 1;
	v.minor = 0;
	v.patch = 0;
	v.build = 0;
	ver.store(v);
}

void resetSharedState()
{
	// Constructed again in place: the records hold atomics, which cannot be
	// assigned, and their constructors give what static initialisation gave.
	std::construct_at(&oxuf);
	std::construct_at(&fwf);
	std::construct_at(&ver);
	std::construct_at(&curDevMem);
	// The empty argument list value-initialises, so the arrays without initialisers become zero.
	std::construct_at(&curDeviceStatus);
	std::construct_at(&autoWait);
	pluginMode = 0;
	captureSettings = 0;
	std::fill(std::begin(selectedPreset), std::end(selectedPreset), 0);
	numOXMIDIDevicesAvailable = 0;
	numOXMIDIDevicesConnected = 0;
}
