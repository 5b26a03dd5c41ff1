#pragma once
// Unit identity: the version values and texts of core/state, and the one
// check that needs the transport, whether an open unit's firmware is current.
#include "core/state/Versions.h"

// Whether the current unit's firmware is at least the latest carried for the
// usage of the open unit at `index` (no open unit there: compared with 0.0.0.0).
bool firmwareIsUpToDate(int index);
