#pragma once
// A red bar that lights when clipping is reported, stays lit for 2 s and
// then fades over 255 steps of 30 ms. The clip amounts stay until a click
// or resetClip; a smaller amount draws the bar toward orange. In stereo
// the left and right halves show their own channel.

#include "toolkit/views/QVOwnTimer.h"
#include "toolkit/views/QVView.h"

class QVClipLED : public QVView
{
public:
	explicit QVClipLED(const CRect& size);
	QVClipLED(const QVClipLED& other);
	~QVClipLED() override;

	bool stereo = false;
	CColor leftColor = CColor::fromRGBA(0xFF0000FF);
	CColor rightColor = CColor::fromRGBA(0xFF0000FF);
	float leftClip = 0.f;
	float rightClip = 0.f;

	// A non-zero amount replaces its channel's; any non-zero amount lights
	// the bar fully and restarts the 2 s hold.
	void setClip(float left, float right);
	void resetClip();
	void setStereo(bool flag);
	bool getStereo() const { return stereo; }

	bool timerRunning() const { return fadeTimer.running(); }

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return new QVClipLED(*this); }
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;

private:
	QVOwnTimer fadeTimer{this};
};
