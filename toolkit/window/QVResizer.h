#pragma once
// A grip in the bottom-right corner that resizes the whole window while
// keeping its aspect ratio: only the horizontal drag counts, the height
// follows. The window never gets smaller than a quarter of its first size.
// Each drag step reports to the listener, and the resize that follows
// reports once more.

#include "toolkit/views/QVControl.h"

#include "platform/gui/CButtonState.h"

class QVResizer : public QVControl
{
public:
	QVResizer(const CRect& size, IControlListener* listener, long tag, float gripSize, float scale);
	~QVResizer() override;

	CPoint pressPoint;
	CPoint lastMousePoint;
	bool dragging = false;
	CRect frameRectAtPress;
	// Frame height over width at the press.
	float aspect = 1.0f;
	float gripSize;
	// The window's size when the resizer was first attached (or first pressed).
	CPoint firstFrameSize;

	// The grip square at the view's bottom-right corner.
	CRect gripRect() const;
	// The window size for a horizontal drag of dx: the size at the press
	// grown by dx across and dx x aspect down, at least a quarter of the
	// first size (the aspect kept).
	CPoint sizeForDrag(int dx) const;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	void afterAttached() override;
	void afterResize() override;
	// The grip lies over the whole window, so a draw always reaches it: it
	// follows the frame at its draw, and its report of the resize comes after
	// the drag's own.
	void frameSizeChanged() override {}
	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override;

private:
	void placeMouseArea();
	void noteFirstFrameSize();
};
