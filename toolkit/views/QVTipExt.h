#pragma once
// Tooltip texts and flags of a control; the control's mouse handlers call
// it and it asks the tooltip manager for bubbles. The owner runs two steps
// itself: tipNotify() from its notify (the hide timer) and tipMouseExited()
// from its onMouseExited.

#include "platform/gui/CBaseObject.h"
#include "platform/gui/CPoint.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/CView.h"

#include <cstdint>

class QVTipMan;

class QVTipExt
{
public:
	QVTipExt(VSTGUI::CView* owner, QVTipMan* tipMan);
	// A copy gets its own hide timer at first use.
	QVTipExt(const QVTipExt& other);
	QVTipExt& operator=(const QVTipExt&) = delete;
	// Releases the hide timer.
	virtual ~QVTipExt();

	virtual void processMouseUp(float value);
	virtual void processMouseDown(float value);
	virtual void processMouseMoved(float value, int mode, bool active);
	// The owner's centre in frame coordinates, on the edge the bubble
	// attaches to.
	virtual VSTGUI::CPoint getViewCenter();

	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> hideTimer;
	VSTGUI::CView* owner;
	char title[255] = {};
	char onText[255] = {};
	char offText[255] = {};
	char unitText[255] = {};
	char naText[255] = "Not Available";
	bool tipHidden = false;
	bool showValue = false;
	bool below = false;
	int32_t valueState = 0;
	bool offAtZero = false;
	bool tipsOff = false;
	bool shown = false;
	int32_t anchorMode = 0;
	QVTipMan* tipMan;

	// The on/off tooltip, once per press.
	void displayTip(float value);
	// The hide-timer step for the owner's notify; true when the message was
	// this mixin's timer.
	bool tipNotify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message);
	// The exit step for the owner's onMouseExited (point in the owner's
	// parent space, as VSTGUI hands it).
	void tipMouseExited(const VSTGUI::CPoint& point);

	// Bounded copies (at most 254 characters) for the owners' constructors.
	void setTipTexts(const char* title, const char* onText = nullptr, const char* offText = nullptr,
	                 const char* unitText = nullptr);

private:
	void restartHideTimer();
	void releaseHold();
	VSTGUI::CPoint tipAnchor();
};
