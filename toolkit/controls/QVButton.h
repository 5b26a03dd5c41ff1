#pragma once
// The toolkit's clickable control. A press toggles the value between the
// minimum and the maximum (or, for a plain push button, keeps it) and tells
// the listener; the button gives a hover and latched overlay, a press flash
// and an optional frame, carries an on/off tooltip and toggles the frame's
// help overlay on a right click. It draws no face: subclasses draw theirs in
// drawImage or drawView.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFlashTimer.h"
#include "toolkit/views/QVTipExt.h"

#include "platform/gui/CButtonState.h"
#include "platform/gui/CVSTGUITimer.h"

#include <cstdint>

class QVTipMan;

namespace VSTGUI {
struct VstKeyCode;
}

// A four-character tag such as 'ok' or 'cncl', as one number.
constexpr int32_t fourCC(const char* s)
{
	int32_t v = 0;
	for (int i = 0; i < 4 && s[i]; ++i)
		v = (v << 8) | static_cast<unsigned char>(s[i]);
	return v;
}

class QVButton : public QVControl, public QVTipExt
{
public:
	// The bitmap is not used. Null tooltip texts leave the mixin's empty; a
	// null tooltip manager means no tooltip.
	QVButton(const CRect& rect, IControlListener* listener, long tag, CBitmap* bitmap, const char* tipTitle,
	         float scale, QVTipMan* tipMan, const char* onText, const char* offText);
	QVButton(const QVButton&) = delete;
	QVButton& operator=(const QVButton&) = delete;
	~QVButton() override;

	using QVExt::owner;

	bool pressed = false;
	bool drawFrame = false;
	CColor offColor{255, 255, 255, 0};
	CColor onColor{255, 255, 255, 0};
	CColor flashColor{0, 255, 0, 255};
	CColor fillColor{255, 255, 255, 0};
	CColor iconColor{255, 255, 255, 255};
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> clickTimer;
	QVFlashTimer* flashTimer;
	int flashHold = 0;
	bool pushButton = false;
	bool latchButton = false;
	bool radio = false;
	float flashStep = 1.0f;
	float flashLevel = 0.0f;
	float scaleX = 1.0f;
	float scaleY = 1.0f;
	float glassAmount = 1.0f;
	bool isTouch = true;
	bool drawLatchedOverlay = true;
	int touchMoves = 0;
	bool alwaysMouseExit = false;
	bool flashOnPress = true;
	double overlayInsetX = 0;
	double overlayInsetY = 0;
	double overlayOffsetX = 0;
	double overlayOffsetY = 0;
	float cornerRadius = 2.0f;
	CButtonState lastButtons;
	bool reportOnMouseUp = false;
	bool endEventAfterReport = false;
	float defaultFlashStep = 0.1f;
	bool showOverlay = true;
	float overlayAlpha = 0.1f;
	CColor overlayColor{255, 255, 255, 255};
	// Stored by setOverlayRect; it has no effect.
	int overlayMode = 0;

	// Hooks, in this order. The mouse hooks run at the end of the matching
	// VSTGUI handler and give its result (handled by default).
	virtual void drawOverlay(CDrawContext* context);
	virtual void drawControlFrame(CDrawContext* context);
	virtual bool doAction(CPoint& where, const CButtonState& buttons) { return true; }
	virtual CMouseEventResult onQVMouseMoved(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onQVMouseEntered(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onQVMouseExited(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onQVMouseUp(CPoint& where, const CButtonState& buttons);
	virtual CMouseEventResult onQVMouseDown(CPoint& where, const CButtonState& buttons);

	// Setters; those that redraw do so only when the value changed.
	void setPushButton(bool flag);
	void setLatchButton(bool flag);
	void setRadio(bool flag);
	void setIsTouch(bool flag);
	// A press that followed at most 4 moves inside the button is a tap.
	void checkIsTouch();
	void setDrawLatchedOverlay(bool flag);
	void setAlwaysMouseExit(bool flag) { alwaysMouseExit = flag; }
	void setOffColor(CColor colour);
	// Also flashColor = the on colour moved 10% toward opaque white.
	void setOnColor(CColor colour);
	void setOverlayColor(CColor colour);
	void setFillColor(CColor colour);
	void setOverlayRect(double insetX, double insetY, int mode, double offsetX, double offsetY);
	void setScaleXY(float x, float y);
	// Starts the press flash: step -1 means defaultFlashStep.
	void startTimer(int ms, float step);

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	void draw(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	int32_t onKeyDown(VSTGUI::VstKeyCode& key) override;
	CBaseObject* newCopy() const override { return nullptr; }

protected:
	// The view carries help for the overlay (a manual page, a video or a CC link).
	bool carriesHelp() const { return helpPage != 0 || helpVideo[0] != 0 || helpCC; }
	// Drops the hover, then shows this button's help at the press point, or
	// hides it when it shows already. False without a help overlay.
	bool toggleHelpAt(const CPoint& where);
	// Minimum when the value equals the maximum exactly, else maximum;
	// written directly, without clamping.
	void toggleValue();
	// Closes an open edit gesture (release and exit).
	void endEditGesture();
	// The tooltip hide timer's step: hide the tip unless hidden.
	void hideTip();
	// Under the pointer at where (the parent's coordinates) lies a view of
	// another branch of the frame, as a page opened over the button.
	bool coveredAt(const CPoint& where) const;
	// The press flash: arm flashTimer from level 0.001.
	void armFlash();
	// A report-on-release press dragged off the button: value 0, no hover.
	void cancelPress();
	// Toggles, redraws and reports inside an edit gesture.
	void toggleAndReport();
	// The click of the toggles that animate while on. Disabled or hidden:
	// nothing. A right click first toggles the help overlay, as a press on
	// any button does, when helpOnRight.
	// Without the left button: not handled. Otherwise toggleAndReport. The
	// answer says whether the value toggled; result is the event's result.
	bool toggleClick(CPoint& where, const CButtonState& buttons, bool helpOnRight, CMouseEventResult& result);
	// The area of the corner icons: the largest rect of ratio 1.2 at the
	// view's top right, which becomes the mouseable area.
	CRect placeCornerArea();
	// Mouse exit of a button that reacts only inside area: the tip hides
	// and the hover drops only when the pointer has left the area.
	CMouseEventResult exitArea(CPoint& where, const CRect& area);

private:
	void clickTimerTick();
};
