#pragma once
// Small buttons whose faces are line icons built as graphics paths at draw
// time, so they stay sharp at every scale. Each strokes one path with a line
// width of one design pixel.

#include "toolkit/controls/QVButton.h"

// Automatic unit selection: a circled letter A; latching push button.
class QVAutoButton : public QVButton
{
public:
	QVAutoButton(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	void drawImage(CDrawContext* context) override;
};

// Keep the window on top: a bar over three lines; latching push button.
class QVTopMost : public QVButton
{
public:
	QVTopMost(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	void drawImage(CDrawContext* context) override;
};

// Unit LEDs on or off: an LED with two leads; a plain toggle.
class QVLEDButton : public QVButton
{
public:
	QVLEDButton(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	void drawImage(CDrawContext* context) override;
};

// Firmware update: a chip with sixteen pins; push button.
class QVFWButton : public QVButton
{
public:
	QVFWButton(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	void drawImage(CDrawContext* context) override;
};

// Open the manual: a page with a question mark; push button.
class QVManualButton : public QVButton
{
public:
	QVManualButton(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	void drawImage(CDrawContext* context) override;
};

// Close a panel: a cross in the view's top-right close area, which alone
// reacts to the mouse.
class QVCloseButton : public QVButton
{
public:
	QVCloseButton(const CRect& rect, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);

	CRect closeRect;

	void drawImage(CDrawContext* context) override;
	void drawOverlay(CDrawContext* context) override;
	void afterAttached() override;
	void afterResize() override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
};
