#include "app/editor/EditorMainContainer.h"

using namespace VSTGUI;

EditorMainContainer::EditorMainContainer(const CRect& rect, float scale, IControlListener* listener,
                                         QVTipMan* tipMan, bool& settled)
    : QVContainer(rect, scale, listener, tipMan), settled(settled)
{}

CMessageResult EditorMainContainer::notify(CBaseObject* sender, IdStringPtr message)
{
	const bool animating = animTimer && sender == animTimer.get() && animStep <= 9;
	const CMessageResult result = QVContainer::notify(sender, message);
	// The tenth step of an animation stops its timer: the size has settled.
	if (animating && animStep > 9)
		settled = true;
	return result;
}
