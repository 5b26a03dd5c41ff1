#pragma once
// The dark notice shown once after a firmware update ended with a crash of
// the application: it says that the log was copied to the desktop and offers
// a Close button. Pressing or releasing on the button raises
// oxuf.crashNoticeCloseRequest; the editor tick removes the notice. Every
// press over the notice stops here, so nothing beneath reacts.

#include "toolkit/views/QVControl.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CFontDesc.h"

class CrashNotice : public QVControl
{
public:
	CrashNotice(const CRect& rect, IControlListener* listener, long tag, float scale);
	CrashNotice(const CrashNotice&) = delete;

	// Both made when attached, from the view's height at that moment: a
	// later resize moves the rows and the button, not the font sizes.
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> textFont;
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> titleFont;
	bool buttonHovered = false;
	// The Close button as last drawn; empty until the first draw.
	CRect buttonRect;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	void afterAttached() override;
	void drawImage(CDrawContext* context) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	// Raises the close request when the point is on the button.
	CMouseEventResult requestCloseAt(const CPoint& where);
};
