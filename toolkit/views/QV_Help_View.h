#pragma once
// The frame-wide help overlay, as far as the toolkit reaches it: the view
// whose links a right click on a control shows, and the toggle that every
// control performs on it. The overlay's own drawing of the link strip, its
// clicks and its 1.5 s fade are built with the pages that offer the links.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"

class QV_Help_View : public QVControl, public QVFontExt, public QVLabel, public QVMeterTimer
{
public:
	QV_Help_View(const CRect& rect, IControlListener* listener, long tag, float scale);
	QV_Help_View(const QV_Help_View&) = delete;

	using QVExt::owner;

	// The view extension whose links are shown; none when hidden.
	QVExt* helpItem = nullptr;
	// The click point, in frame coordinates.
	CPoint helpPoint;
	bool itemHasVideo = false;
	// The manual's web address up to and including "#page=".
	char manualPrefix[256] = {};
	// The next draw moves the view to helpPoint.
	bool placePending = false;
	bool raisePending = false;

	// Shows item's help at the frame point, or hides it when it is shown.
	void toggleHelp(QVExt* item, CPoint point);
	bool isShowing(const QVExt* item) const { return helpItem == item; }

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	void setupFont() override { QVFontExt::setupFont(); }
};

// Makes the view the help overlay of the frame; every view attached to the
// frame afterwards takes it.
void registerHelpViewOfFrame(VSTGUI::CFrame* frame, QV_Help_View* view);
