/*
 * Gathers several path containers into one artwork: handleRender builds them in list order, and
 * draw hands over to drawSet once ready has found all of them built.
 */
#include "toolkit/vector/QVPathContainerSet.h"

bool QVPathContainerSet::draw(CDrawContext* context, CRect dest, int align, CColor colour, bool stroke,
                              int colourMode, CRect src, float rotation, CPoint centre, float dim,
                              CRect* drawn)
{
	// Once set, the flag spares later draws the loop over the parts.
	if (!allReady)
	{
		if (!ready())
			return false;
		allReady = true;
	}
	return drawSet(context, dest, align, colour, stroke, colourMode, src, rotation, centre, dim, drawn);
}

bool QVPathContainerSet::ready()
{
	for (QVPathContainer* part : parts)
		if (!part->ready())
			return false;
	return true;
}

void QVPathContainerSet::buildPaths(CDrawContext* context)
{
	for (QVPathContainer* part : parts)
		part->buildPaths(context);
}

bool QVPathContainerSet::handleRender(CDrawContext* context, bool onlyRequested)
{
	for (QVPathContainer* part : parts)
	{
		if (part->isBuilt())
			continue;
		if (onlyRequested)
		{
			// A part already building is passed over here; without onlyRequested it ends the pass
			// with true.
			if (!part->isRequested() || part->isBuilding())
				continue;
		}
		else if (part->isBuilding())
			return true;
		part->buildGuarded(context);
		return true;
	}
	return false;
}
