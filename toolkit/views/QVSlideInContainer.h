#pragma once
// A container that enters the window sliding in from the left edge and can
// be sent back the same way. A 10 ms timer of its own computes the next
// position; the owner applies it with doReize() on its own tick, so the
// container moves one eighth of its width per owner tick at most.

#include "toolkit/views/QVContainer.h"

#include "platform/gui/CVSTGUITimer.h"

#include <cstdint>

class QVSlideInContainer : public QVContainer
{
public:
	QVSlideInContainer(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan);
	QVSlideInContainer(const QVSlideInContainer&) = delete;
	~QVSlideInContainer() override;

	// 1 sliding in (rightwards), -1 sliding back, 0 still.
	int direction = 1;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
	CRect home;
	// The next position; zero width when none is pending.
	CRect target;

	// Starts sliding in.
	void slideOut();
	// Starts sliding back; delayed waits 500 ms before the first step.
	void slideIn(bool delayed);
	// Applies the pending target, if any.
	void doReize();
	void startTimer();

	void addChildren() override {}
	void afterAttached() override;
	void afterResize() override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }
};
