/*
 * Puts a single rectangle with a zero-alpha colour into an empty container; the early returns
 * leave the container as it was.
 */
#include "artwork/ArtPlaceholder.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

namespace art {

void buildPlaceholder(QVPathContainer& container, VSTGUI::CDrawContext* context)
{
	if (container.isBuilt() || !context)
		return;
	VSTGUI::CGraphicsPath* path = context->createGraphicsPath();
	if (!path)
		return;
	path->addRect(VSTGUI::CRect(0, 0, 1, 1));
	container.addPath(path, VSTGUI::CColor::fromRGBA(0x00000000));
}

} // namespace art
