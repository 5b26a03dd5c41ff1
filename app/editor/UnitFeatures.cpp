/*
 * Derives abilities from the model type alone: every class but the one-jack class counts as
 * multi-jack.
 */
#include "app/editor/UnitFeatures.h"

#include "core/snapshot/SnapshotLayout.h"

bool isMultiJackUnit(const OndixDevMem& unit)
{
	const int type = unit.modelType();
	return type > kMaxModelType || familyOfType(type) != kFamilyOX;
}

bool canSendSysEx(const OndixDevMem& unit) { return isMultiJackUnit(unit) && unit.newerModel(); }
