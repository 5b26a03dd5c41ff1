/*
 * Looks up the latest version by an open unit's usage and has qualify judge it.
 */
#include "core/hid/UnitIdentity.h"

#include "core/hid/HID_Platform.h"

bool firmwareIsUpToDate(int index)
{
	const versionInfo latest = getVersionInfoFromUsage(HID_Platform::Get().openUsageAt(index));
	return qualify(latest.major, latest.minor, latest.patch, latest.build);
}
