#pragma once
// The snapshot page's message line: a text on a light box that shows at full
// strength for the hold time, then fades by one step per interval and
// vanishes once its level is no longer above 0.1. A failure the user must
// read is held at full strength instead until released (the user acted).

#include "toolkit/views/QVTextLabel.h"

class QVNotification : public QVTextLabel
{
public:
	static constexpr double kDecayStep = 0.05;
	static constexpr int kHoldMs = 2000;
	static constexpr int kIntervalMs = 20;

	// "Notification", size 9, black text on a transparent background, mouse
	// input off; it starts hidden (level 0).
	QVNotification(const CRect& rect, float scale);

	// Shows a message: the text, and while the label can be seen, a display
	// restarted at full level for the whole hold time.
	void show(const char* message);
	// Shows a message at full level with no fade, until release() or the
	// next show().
	void hold(const char* message);
	// A held message fades as a shown one does (at once when it cannot be
	// seen); nothing else changes.
	void release();
	bool isHeld() const { return held; }

	void drawView(CDrawContext* context, CRect rect) override;

private:
	bool held = false;
};
