#pragma once
// The scaling mixin of every toolkit view. A view is built with its design
// rectangle (in its parent's coordinates at scale 1) and the scale factor of
// its parent at that moment. It records the frame's size when it is attached
// (or at its first draw, when the frame had no size then); each new size of
// the frame, and every draw, compares the frame with the size seen last and,
// on a change, resizes the view to its design rectangle times (frame width
// now / recorded frame width) and runs the resize hooks. So the whole tree
// follows a window resize without any view sizing its children, also the
// views a smaller window clips away and the hidden ones, which no draw
// reaches.

#include "toolkit/draw/QVDrawTools.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CButtonState.h"
#include "platform/gui/CView.h"

namespace VSTGUI {
class CFrame;
}

class QV_Help_View;

// The frame's help overlay: the one the editor registered for that frame
// (CFrame::setHelpOverlay), none for any other frame.
QV_Help_View* helpViewOfFrame(VSTGUI::CFrame* frame);

class QVExt : public QVDrawTools
{
public:
	using CBitmap = VSTGUI::CBitmap;
	using CButtonState = VSTGUI::CButtonState;
	using CMouseEventResult = VSTGUI::CMouseEventResult;

	QVExt(VSTGUI::CView* owner, CRect designRect, float baseScaler);
	// For the copies of the embedding views: every setting of other, for a
	// new owner, without the cached bitmap.
	QVExt(const QVExt& other, VSTGUI::CView* owner);
	// Virtual so that a mixin deleted through its own pointer is released
	// completely; the embedding view releases the cache in its destructor.
	virtual ~QVExt();

	int* pickedId = nullptr;
	bool picked = false;
	CRect localRect;
	CRect firstFrameRect;
	CRect frameRect;
	CRect designRect;
	bool sizesSet = false;
	double scale = 1.0;
	double baseScaler;
	double scaler;
	bool resizing = false;
	// The frame's new size was taken before any draw saw it: the next draw is
	// still a resize draw (flat, nothing cached), as when a draw finds the size.
	bool frameFollowed = false;
	bool drawing = false;
	bool canSee = true;
	bool cacheStale = false;
	bool mouseOver = false;
	bool enabled = true;
	bool dimmed = false;
	bool active = true;
	bool useCache = false;
	VSTGUI::CView* owner;
	VSTGUI::SharedPointer<VSTGUI::CBitmap> cache;
	int helpPage = 0;
	char helpVideo[32] = {};
	QV_Help_View* helpView = nullptr;
	int id = 0;
	bool helpCC = false;

	// Hooks, in this order.
	virtual void afterAttached() {}
	virtual void drawImage(CDrawContext* context);
	virtual void renderCache(CDrawContext* context, CRect rect);
	virtual void drawView(CDrawContext* context, CRect rect) {}
	virtual void setupFont() {}
	virtual void clearCache() { cacheStale = true; }
	virtual void afterResize() {}
	virtual void startResize() {}
	virtual void doneResizing() {}
	virtual void setCanSee(bool flag);
	virtual void setDimmed(bool flag);
	virtual void checkSize();

	// Run by the embedding class's VSTGUI attached(); takes the frame's help
	// overlay, attaches the owner, records the frame's size as the view's
	// reference (once), then afterAttached() and setupFont().
	bool attached(VSTGUI::CView* parent);
	// The frame took a new size: the size check at once. Run by the
	// embedding class's frameSizeChanged().
	void followFrame();
	// The size check of a draw: the reference taken at the first draw when
	// attach had none, the first draw after a new frame size still a resize
	// draw, else checkSize().
	void checkSizeAtDraw();
	// The draw pipeline; run by the embedding class's VSTGUI draw().
	void draw(CDrawContext* context);
	// The first-draw measurement of the frame.
	void setSizes();

	bool getCanSee() const { return canSee; }
	// The factor handed to children and used for fonts and line widths.
	float getScaler() const { return static_cast<float>(scale * baseScaler); }

	// The toolkit's own resize: nothing for the current rect; with setDesign
	// the design rectangle follows (divided by the scale) and the rect
	// becomes the mouseable area.
	void setViewSize(const CRect& rect, bool invalid, bool setDesign);
	void setCenter(CPoint point);
	void move(CPoint distance);
	// Both corners snapped to whole frame pixels.
	void makeIntegral(CRect& rect);
	CRect getCompFrameSize();
	CRect getSizeRelativeToAppOrigin();

	// mouseOver on or off; a change drops the cache and redraws.
	void setHover(bool on);

	void setEnabled(bool flag)
	{
		if (flag == enabled)
			return;
		enabled = flag;
		owner->setDirty(true);
		updateActive();
	}

protected:
	// active = enabled and not dimmed; a change clears the cache.
	void updateActive();
	// The frame's rect with its size divided by the zoom (top-left kept);
	// an empty rect without a frame.
	CRect measureFrame() const;
	// The frame's size at attach as the reference: the size the view's
	// design rectangle was made for. Nothing once taken, or without a frame
	// that has a width.
	void takeReference();
	void releaseCache();
};
