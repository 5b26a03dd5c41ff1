#pragma once
// The editor's one tooltip view. Controls ask it for a bubble (title and an
// optional second line) near themselves; it fades the bubble in on a 20 ms
// timer, keeps it while asked for and fades it out. The view's size is the
// bubble's: a bubble of another size or place is hidden, resized and shown
// again over three editor ticks (update()), because a view cannot resize
// itself from its own draw. `enabled` switches the whole mechanism off.

#include "toolkit/views/QVView.h"

#include "platform/gui/CColor.h"
#include "platform/gui/CFontDesc.h"
#include "platform/gui/CVSTGUITimer.h"

#include <cstdint>

namespace VSTGUI {
struct CGraphicsTransform;
}

class QVTipMan : public QVView
{
public:
	QVTipMan(const CRect& rect, float scaler);
	QVTipMan(const QVTipMan& other);
	~QVTipMan() override;

	int32_t stepCount = 0;
	// 0 idle; 1 hide before a move; 2 hidden, move next; -1 moved, show next.
	int32_t switchState = 0;
	bool justMoved = false;
	bool below = false;
	float fadeLevel = 0.f;
	VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> fadeTimer;
	int32_t steadyTicks = 0;
	// 1 fading in, 0 fully shown, -1 fading out or hidden.
	int32_t showState = -1;
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> titleFont;
	VSTGUI::SharedPointer<VSTGUI::CFontDesc> textFont;
	char title[256] = {};
	// A text beginning with "-" means no second line.
	char text[256] = {};
	CPoint anchor;
	CColor bubbleColour{231, 231, 225, 228};
	float margin = 2.0f;
	bool wanted = false;
	VSTGUI::CView* source = nullptr;
	bool startPending = false;
	CRect pendingRect;
	bool resizePending = false;
	bool heldOpen = false;
	bool hideRequested = false;
	float fontSize = 10.0f;

	// ignoredRect and ignoredSize are passed by every caller and not used.
	void display(const char* title, const char* text, CPoint anchor, bool below, CRect ignoredRect,
	             int ignoredSize, VSTGUI::CView* source);
	void hide(VSTGUI::CView* source);
	// One step of the move sequence, run by the editor tick; true when it
	// has just made the view visible again (the editor then raises it).
	bool update();
	void startTimer();
	void stopTimer();
	void setFontSize(float size);
	float centerPathTransform(VSTGUI::CGraphicsTransform* t, VSTGUI::CGraphicsPath* path, CRect rect,
	                          float dx, float dy);

	void afterAttached() override;
	void drawImage(CDrawContext* context) override;
	void setupFont() override;
	void afterResize() override;

	void draw(CDrawContext* context) override;
	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return new QVTipMan(*this); }

private:
	void drawTipBubble(CDrawContext* context);
};
