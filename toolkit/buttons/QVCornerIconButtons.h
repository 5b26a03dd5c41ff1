#pragma once
// Push buttons whose symbol sits in the view's top-right icon rect, which
// alone reacts to the mouse: three dots ("Advanced Settings"), minimise and
// maximise. Under the mouse the icon rect shows a faint flush face.

#include "toolkit/controls/QVButton.h"

class QVCornerIconButton : public QVButton
{
public:
	QVCornerIconButton(const CRect& size, IControlListener* listener, long tag, float scale, QVTipMan* tipMan,
	                   const char* tipText);

	CRect iconRect;

	void afterAttached() override;
	void afterResize() override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;

protected:
	// The faint flush face on the rect while hovered.
	void drawHoverFace(CDrawContext* context, const CRect& rect);
};

class QVDotDotDot : public QVCornerIconButton
{
public:
	QVDotDotDot(const CRect& size, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	~QVDotDotDot() override;
	void drawImage(CDrawContext* context) override;
};

class QVMinimizeButton : public QVCornerIconButton
{
public:
	QVMinimizeButton(const CRect& size, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	~QVMinimizeButton() override;
	void drawOverlay(CDrawContext* context) override;
	void drawImage(CDrawContext* context) override;
};

class QVMaximizeButton : public QVCornerIconButton
{
public:
	QVMaximizeButton(const CRect& size, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	~QVMaximizeButton() override;
	void drawOverlay(CDrawContext* context) override;
	void drawImage(CDrawContext* context) override;
};
