#pragma once
// Where a unit's drawing lies inside the unit picture, by the model's layout
// class: the shape (width / height) and the share of the width it takes.
#include "core/state/SharedState.h"

struct UnitDrawingShape
{
	double aspect;
	double width;
};

// One jack 1.48 and 0.95, four jacks 5.428 and 0.96, three jacks 3.8 and
// 0.962; a model above the table 2.8 and 0.95.
UnitDrawingShape unitDrawingShape(const OndixDevMem& unit);
