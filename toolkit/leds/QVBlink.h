#pragma once
// A transparent overlay that briefly darkens what lies under it: a blink
// rises over 7 ticks of 10 ms and falls over 7 more, at most 10 % black.

#include "toolkit/views/QVFlashTimer.h"
#include "toolkit/views/QVView.h"

class QVBlink : public QVView, public QVFlashTimer
{
public:
	explicit QVBlink(const CRect& size);
	QVBlink(const QVBlink& other);
	~QVBlink() override;

	using QVExt::owner;

	// Starts one blink (again from the start while one runs, on the same timer).
	void blink();

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return new QVBlink(*this); }
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;
};
