#include "app/views/PageBar.h"

PageBar::PageBar(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
                 SVGPathView* artwork)
    : QVContainer(rect, scale, listener, tipMan), artwork(artwork)
{}

void PageBar::zeroPointers()
{
	editorButton = routingButton = transformerButton = snapshotButton = nullptr;
	autoButton = optionsButton = pdfButton = nullptr;
	firmwareButton = nullptr;
}
