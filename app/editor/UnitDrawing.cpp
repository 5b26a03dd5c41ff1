/*
 * Picks the drawing's proportions by layout class; both four-jack classes share one shape, and
 * unknown models get the default.
 */
#include "app/editor/UnitDrawing.h"

#include "core/snapshot/SnapshotLayout.h"

UnitDrawingShape unitDrawingShape(const OndixDevMem& unit)
{
	switch (familyOfType(unit.modelType()))
	{
	case kFamilyOX:
		return {1.48, 0.95};
	case kFamilyOXQ:
	case kFamilyOXIOB4:
		return {5.428, 0.96};
	case kFamilyOXIO:
		return {3.8, 0.962};
	default:
		return {2.8, 0.95};
	}
}
