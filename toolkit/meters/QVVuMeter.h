#pragma once
// A level meter of one or two vertical bars: instant rise, a fall that
// speeds up the longer no new rise comes, and an optional peak marker. The
// bar pictures are rendered once per size and style and then only copied;
// the meter redraws itself while a bar is still falling.

#include "toolkit/views/QVView.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CButtonState.h"

class QVVuMeter : public QVView
{
public:
	explicit QVVuMeter(const CRect& size);
	QVVuMeter(const QVVuMeter&) = delete;

	VSTGUI::SharedPointer<VSTGUI::CBitmap> monoImage;
	VSTGUI::SharedPointer<VSTGUI::CBitmap> stereoImage;
	// Exactly 0xFFFFFF00 means no background.
	CColor backColour{255, 255, 255, 0};
	bool stereo = false;
	bool holdPeak = false;
	float leftPeak = 0;
	float rightPeak = 0;
	float leftLevel = 0;
	float rightLevel = 0;
	// 0 the amber ramp, 1 yellow to red; any other value draws the gradient
	// fallbacks and builds no pictures.
	int style = 0;
	float scaleX = 1;
	float scaleY = 1;
	float leftDecay = 0;
	float rightDecay = 0;
	float leftClip = 1;
	float rightClip = 1;
	// Part of the width between the two stereo bars.
	float gapFraction = 0.5f;

	// Ignored while disabled; a channel only rises (to at most 1).
	void setValue(float left, float right);
	void setStereo(bool flag);
	bool isStereo() const { return stereo; }
	void setVuStyle(int newStyle);
	void setHoldPeek(bool flag) { holdPeak = flag; }
	void setBackColor(CColor colour);
	void setScaleXY(float x, float y);

	void makeImages();
	void drawMonoVu(CDrawContext* context, const CRect& rect, const CPoint& offset);
	void drawStereoVu(CDrawContext* context, const CRect& rect, const CPoint& offset);
	void drawClipIndicator(CDrawContext* context);

	void drawImage(CDrawContext* context) override;
	void afterResize() override { releaseImages(); }
	// Shift + right click switches the meter on or off; every press is
	// taken.
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject*, VSTGUI::IdStringPtr) override
	{
		return VSTGUI::kMessageNotified;
	}

private:
	void releaseImages();
	// A picture of the size filled by style, or none below one pixel.
	VSTGUI::SharedPointer<VSTGUI::CBitmap> makeImage(double width, double height);
	// The picture revealed from offset, or a gradient from yellow at the
	// bottom to top without one.
	void drawBar(CDrawContext* context, const CRect& bar, const CPoint& offset, VSTGUI::CBitmap* image,
	             const CColor& top);
	void drawPeak(CDrawContext* context, double left, double right, float peak);
};
