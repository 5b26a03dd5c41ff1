/*
 * Fills and frames the whole view, then crosses it corner to corner with the frame colour and line
 * width set beforehand.
 */
#include "toolkit/window/QVDrawTest.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;

QVDrawTest::QVDrawTest(const CRect& size) : CView(size) {}

QVDrawTest::~QVDrawTest() = default;

void QVDrawTest::draw(CDrawContext* context)
{
	const CRect r = getViewSize();
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	context->setFillColor(CColor::fromRGBA(0x7F7F7FFF));
	context->setFrameColor(CColor::fromRGBA(0xFF0000FF));
	context->setLineWidth(1);
	context->drawRect(r, kDrawFilledAndStroked);
	context->drawLine(CPoint(r.left, r.top), CPoint(r.right, r.bottom));
	context->drawLine(CPoint(r.right, r.top), CPoint(r.left, r.bottom));
	// Cleared last, once the view has been painted, so it no longer counts as needing a redraw.
	setDirty(false);
}
