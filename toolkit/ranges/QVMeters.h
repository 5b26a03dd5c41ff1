#pragma once
// Two level meters that fade after each update: the bar meter with a
// setting and a live level in four styles, and the vertical meter drawn
// from a pre-rendered gradient image that holds and then fades out.

#include "toolkit/views/QVMeterTimer.h"
#include "toolkit/views/QVView.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CVSTGUITimer.h"

class QVBasicMeter : public QVView, public QVMeterTimer
{
public:
	QVBasicMeter(const CRect& rect, float scale);
	QVBasicMeter(const QVBasicMeter&) = delete;

	CColor drawColor{255, 255, 255, 255};
	CColor backColor{127, 127, 127, 255};
	float value = 0;
	float meterLevel = 0;
	int style = 0;
	bool meterDimmed = false;
	float scaleX = 1;
	float scaleY = 1;

	void setValue(float v);
	// The live level: 0 is ignored, as is (style 3) a level below the held
	// peak; a visible meter restarts its fade.
	void setMeter(float v);
	void setStyle(int s);
	void setDrawColor(CColor colour);
	void setBackColor(CColor colour);
	void setScaleXY(float x, float y);

	void drawImage(CDrawContext* context) override;
	void setDimmed(bool flag) override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }
};

class QVNewMeter : public QVView
{
public:
	explicit QVNewMeter(const CRect& rect);
	QVNewMeter(const QVNewMeter&) = delete;
	~QVNewMeter() override;

	VSTGUI::SharedPointer<VSTGUI::CBitmap> image;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
	float holdTime = 150;
	float fade = 0;
	int step = 0;
	float value = 0;
	bool rearm = false;

	// Shows the level at full strength again; every call restarts the hold.
	void setValue(float v);

	void drawImage(CDrawContext* context) override;
	void afterResize() override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }

private:
	void makeImages();
	void releaseImage();
	void startTimer();
};
