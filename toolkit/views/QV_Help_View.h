#pragma once
// The frame-wide help overlay: a right click on a control with help links
// shows, at the click, a dark strip with one icon per link (the manual at
// the control's page, its video). A click on an icon opens that link with
// the desktop's opener; any click in the strip closes it; left alone it
// waits 1.5 s and fades out, and the pointer over it holds it.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"

#include "platform/gui/CButtonState.h"

#include <string>

class QV_SVG_BaseObject;

class QV_Help_View : public QVControl, public QVFontExt, public QVLabel, public QVMeterTimer
{
public:
	// Longest link handed to the opener; a longer one is logged and dropped.
	static constexpr std::size_t kMaxLink = 127;

	QV_Help_View(const CRect& rect, IControlListener* listener, long tag, float scale);
	QV_Help_View(const QV_Help_View&) = delete;

	using QVExt::owner;

	// The view extension whose links are shown; none when hidden.
	QVExt* helpItem = nullptr;
	// The click point, in frame coordinates.
	CPoint helpPoint;
	bool itemHasVideo = false;
	int linkCount = 0;
	// The manual's web address up to and including "#page=".
	char manualPrefix[256] = {};
	// "https://", the video host and "/".
	char videoPrefix[256] = {};
	// The icons, from the editor's artwork store.
	QV_SVG_BaseObject* manualIcon = nullptr;
	QV_SVG_BaseObject* videoIcon = nullptr;
	// The next draw moves the view to helpPoint.
	bool placePending = false;
	bool raisePending = false;

	// Shows item's help at the frame point, or hides it when it is shown.
	void toggleHelp(QVExt* item, CPoint point);
	bool isShowing(const QVExt* item) const { return helpItem == item; }
	// The link a click at the point (in the view's parent coordinates)
	// opens, or "" when it lies on no icon.
	std::string linkAt(CPoint point) const;
	// The strip: the left linkCount thirds of the view, one scaled pixel in.
	CRect stripRect() const;

	void drawView(CDrawContext* context, CRect rect) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	void setupFont() override { QVFontExt::setupFont(); }

private:
	CRect third(int index) const;
	// The links of the item: the manual page, the video.
	int itemLinks() const;
	int videoThird() const { return itemLinks() == 2 ? 1 : 0; }
	void place();
	void hide();
};

// Makes the view the help overlay of the frame; every view attached to the
// frame afterwards takes it.
void registerHelpViewOfFrame(VSTGUI::CFrame* frame, QV_Help_View* view);
