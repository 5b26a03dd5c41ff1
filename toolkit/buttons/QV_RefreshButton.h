#pragma once
// The refresh artwork of the store, turned once (2° every 10 ms, 180 ticks)
// after setRestart. A press reports without changing the value. The button
// is handed the artwork itself (the store's SVG_REFRESH): the store lives in
// artwork/, a layer above the toolkit.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVOwnTimer.h"

#include "platform/gui/CButtonState.h"

class QV_SVG_BaseObject;

class QV_RefreshButton : public QVControl
{
public:
	// The artwork is not owned; without one the button draws nothing.
	QV_RefreshButton(const CRect& size, IControlListener* listener, long tag,
	                 QV_SVG_BaseObject* refreshArtwork, double scale);
	~QV_RefreshButton() override;

	double angle = 0;
	bool restartPending = false;
	long ticks = 0;

	// The next draw starts one turn.
	void setRestart();
	// Runs the timer from tick 0; the angle stays where it is.
	void startTimer();

	bool spinning() const { return spinTimer.running(); }

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override;

private:
	QV_SVG_BaseObject* artwork;
	QVOwnTimer spinTimer{this};
};
