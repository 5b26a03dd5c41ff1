/*
 * Makes the overlay's label font once and then reuses it, so attaching and resizing can share
 * fitFont().
 */
#include "app/views/ArtworkOverlay.h"

using namespace VSTGUI;

ArtworkOverlay::ArtworkOverlay(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	labelOwner = this;
}

void ArtworkOverlay::fitFont()
{
	if (!font)
		font = makeOwned<CFontDesc>("Arial", 0);
	font->setSize(10 * getScaler());
	font->setStyle(kNormalFace);
}
