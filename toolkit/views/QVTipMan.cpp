/*
 * Runs one shared bubble through showing, moving and fading. display() and hide() record the
 * request and mark the view dirty; drawing starts the fade timer, measures the texts and, when the
 * box differs from the view, queues a move; update() carries that move out over the editor's
 * ticks. notify() advances the fade from showState and stepCount on each timer tick. A new bubble
 * depends on a draw, because drawImage() is what acts on startPending.
 */
#include "toolkit/views/QVTipMan.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"
#include "platform/gui/CGraphicsTransform.h"

#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

// Copies at most 255 characters.
void copyText(char (&dst)[256], const char* src) { std::snprintf(dst, sizeof(dst), "%s", src ? src : ""); }

CColor faded(CColor c, float level)
{
	c.alpha = static_cast<uint8_t>(c.alpha * level);
	return c;
}

} // namespace

QVTipMan::QVTipMan(const CRect& rect, float scaler) : QVView(rect, scaler) { setMouseEnabled(false); }

// Fonts and timer are not copied: the first bubble draw builds the fonts, and startPending makes
// the copy start its own timer if the source's was running.
QVTipMan::QVTipMan(const QVTipMan& other)
    : QVView(other), stepCount(other.stepCount), switchState(other.switchState), justMoved(other.justMoved),
      below(other.below), fadeLevel(other.fadeLevel), steadyTicks(other.steadyTicks),
      showState(other.showState), anchor(other.anchor), bubbleColour(other.bubbleColour),
      margin(other.margin), wanted(other.wanted), source(other.source), pendingRect(other.pendingRect),
      resizePending(other.resizePending), heldOpen(other.heldOpen), hideRequested(other.hideRequested),
      fontSize(other.fontSize)
{
	std::memcpy(title, other.title, sizeof(title));
	std::memcpy(text, other.text, sizeof(text));
	startPending = other.startPending || (other.fadeTimer && other.fadeTimer->isRunning());
}

QVTipMan::~QVTipMan()
{
	if (fadeTimer)
		fadeTimer->stop();
}

void QVTipMan::display(const char* newTitle, const char* newText, CPoint newAnchor, bool newBelow, CRect, int,
                       CView* newSource)
{
	// Requests made during a move are dropped, so title, text and anchor stay as they are until
	// the view is shown again.
	if (!enabled || switchState != 0)
		return;
	below = newBelow;
	steadyTicks = 0;
	// A null title or text keeps the previous one.
	if (newTitle && std::strncmp(title, newTitle, sizeof(title) - 1) != 0)
		copyText(title, newTitle);

	bool showStep = false;
	// The same control with its bubble still visible just returns to fading in; from level 0 the
	// full start below is needed.
	if (newSource == source)
	{
		if (fadeLevel > 0)
			showState = 1;
		else
			showStep = true;
	}
	else if (fadeLevel > 0)
	{
		// A bubble of another control is up: the editor's ticks hide the
		// view and show it again; its next draw places the new bubble.
		wanted = true;
		stepCount = 15;
		switchState = 1;
	}
	else
		showStep = true;

	if (showStep)
	{
		showState = 1;
		stepCount = 0;
		startPending = true;
		wanted = true;
		setDirty(true);
	}
	if (newText)
		copyText(text, newText);
	anchor = newAnchor;
	source = newSource;
}

void QVTipMan::hide(CView* fromSource)
{
	// Only the control that owns the bubble can end it, and a fade-out under way is not restarted.
	if (!enabled || fromSource != source || showState < 0)
		return;
	showState = -1;
	stepCount = 0;
	setDirty(true);
}

bool QVTipMan::update()
{
	switch (switchState)
	{
	case 1:
		setVisible(false);
		switchState = 2;
		break;
	case 2:
		switchState = -1;
		// The new size is applied only while the view is hidden.
		if (resizePending)
		{
			QVExt::setViewSize(pendingRect, true, false);
			resizePending = false;
		}
		break;
	case -1:
		switchState = 0;
		setVisible(true);
		return true;
	case 0:
		// hideRequested waits here until no move is running. The timer is started as well, so the
		// fade-out runs even if it had stopped.
		if (hideRequested)
		{
			hideRequested = false;
			showState = -1;
			stepCount = 0;
			setDirty(true);
			startTimer();
		}
		break;
	default:
		break;
	}
	return false;
}

void QVTipMan::startTimer()
{
	startPending = false;
	if (!fadeTimer)
		fadeTimer = owned(new CVSTGUITimer(this, 20, false));
	fadeTimer->start();
}

void QVTipMan::stopTimer()
{
	if (fadeTimer)
		fadeTimer->stop();
}

void QVTipMan::setFontSize(float size)
{
	setDrawn(fontSize, size);
	setupFont();
}

// Moves the path's centre onto the centre of rect plus (dx, dy): a path spanning 0 to 20 in a rect
// spanning 100 to 140 shifts by 120 - 10 = 110.
float QVTipMan::centerPathTransform(CGraphicsTransform* t, CGraphicsPath* path, CRect rect, float dx,
                                    float dy)
{
	const CRect b = path->getBoundingBox();
	t->translate(rect.left + rect.getWidth() / 2 - (b.left + b.getWidth() / 2) + dx,
	             rect.top + rect.getHeight() / 2 - (b.top + b.getHeight() / 2) + dy);
	return 1;
}

void QVTipMan::setupFont()
{
	if (!titleFont)
		titleFont = owned(new CFontDesc("Arial", 0, kBoldFace));
	if (!textFont)
		textFont = owned(new CFontDesc("Arial", 0, kNormalFace));
	titleFont->setSize(fontSize * scaler);
	textFont->setSize(fontSize * scaler);
}

void QVTipMan::afterAttached() { setupFont(); }

void QVTipMan::afterResize() { setupFont(); }

void QVTipMan::draw(CDrawContext* context)
{
	if (!enabled)
		return;
	QVExt::draw(context);
}

void QVTipMan::drawImage(CDrawContext* context)
{
	if (!enabled)
		return;
	if (startPending)
		startTimer();
	if (fadeLevel != 0 || wanted)
		drawTipBubble(context);
}

CMessageResult QVTipMan::notify(CBaseObject* sender, IdStringPtr message)
{
	if (CVSTGUITimer::isFiring(fadeTimer, sender, message))
	{
		// Capping at 15 keeps the base of the fade-out power from going below zero.
		if (++stepCount >= 16)
			stepCount = 15;
		if (showState == 1)
		{
			// Rises steeply: step 1 already gives about 0.87 and step 15 gives 1.
			if (fadeLevel < 1)
				fadeLevel = std::pow(stepCount / 15.f, 0.05f);
			if (fadeLevel >= 1)
			{
				fadeLevel = 1;
				showState = 0;
			}
		}
		else if (showState == 0)
		{
			// display() resets steadyTicks, so a bubble nobody asks for again starts to fade on
			// the 21st tick, after about 420 ms; heldOpen prevents that.
			if (++steadyTicks > 20 && !heldOpen)
			{
				showState = -1;
				stepCount = 0;
			}
		}
		else if (showState == -1)
		{
			// Falls quickly at first: step 1 gives about 0.58 and step 15 exactly 0, which ends
			// the fade and stops the timer.
			if (fadeLevel > 0)
				fadeLevel = std::pow((15 - stepCount) / 15.f, 8.f);
			if (fadeLevel <= 0)
			{
				fadeLevel = 0;
				wanted = false;
				stopTimer();
				showState = 1;
				stepCount = 0;
			}
		}
	}
	setDirty(true);
	return kMessageNotified;
}

void QVTipMan::drawTipBubble(CDrawContext* context)
{
	if (!titleFont || !textFont)
		setupFont();
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	auto titlePath = owned(context->createTextPath(titleFont, title));
	auto textPath = owned(context->createTextPath(textFont, text));
	if (!titlePath || !textPath)
		return;

	const double s = scaler;
	const double p = margin;
	const double titleSize = titleFont->getSize();
	const bool oneLine = text[0] == '-';
	int W = static_cast<int>(titlePath->getBoundingBox().getWidth() + 2 * p * s);
	const int textW = static_cast<int>(textPath->getBoundingBox().getWidth() + 2 * p * s);
	if (textW > W)
		W = textW;
	// At scale 1, margin 2 and font size 10, one line is 2 + 10 = 12 high and two lines are 3 + 20
	// = 23.
	const int H = oneLine ? static_cast<int>(static_cast<int>(p * s) + titleSize)
	                      : static_cast<int>(static_cast<int>(1.5 * p * s) + 2 * titleSize);

	CRect box;
	box.left = below ? static_cast<int>(anchor.x - W / 2.0) : static_cast<int>(anchor.x - W / 2);
	// With H 23, margin 2 and anchor y 100, the bubble spans 75 to 98, leaving the margin as a gap
	// above the anchor; with below set it starts at 100.
	box.top = below ? anchor.y : anchor.y - (H + p);
	box.right = box.left + W;
	box.bottom = box.top + H;
	if (box.left < 0)
		box.offset(-box.left, 0);
	const double frameWidth = getCompFrameSize().getWidth();
	if (frameWidth > 0 && box.right > frameWidth)
		box.offset(frameWidth - box.right, 0);
	if (box.top < 0)
		box.offset(0, -box.top);

	// A held bubble starts no move. Otherwise nothing is painted until update() has applied
	// pendingRect; a later draw then finds the box equal to the view and goes on.
	if (!(box == getViewSize()) && !heldOpen)
	{
		resizePending = true;
		justMoved = true;
		switchState = 1;
		pendingRect = box;
		// With wanted cleared, drawImage() skips a bubble at level 0 until the restarted timer has
		// raised the level.
		if (wanted)
		{
			wanted = false;
			showState = 1;
			stepCount = 0;
			startTimer();
		}
		return;
	}

	if (auto bubble = owned(context->createRoundRectGraphicsPath(getSmallerPx(box, s, -1, 3), 1)))
	{
		context->setLineWidth(s);
		context->setFillColor(faded(bubbleColour, fadeLevel));
		context->setFrameColor(faded(kBlackCColor, fadeLevel));
		context->drawGraphicsPath(bubble, CDrawContext::kPathFilled);
		context->drawGraphicsPath(bubble, CDrawContext::kPathStroked);
	}
	const int d = static_cast<int>(p * s * 0.5);
	CRect titleBox(box.left, box.top + d, box.right, box.top + d + titleSize + 1);
	context->setFillColor(faded(kBlackCColor, fadeLevel));
	if (title[0])
	{
		CGraphicsTransform t;
		centerPathTransform(&t, titlePath, titleBox, 0, 0);
		context->drawGraphicsPath(titlePath, CDrawContext::kPathFilled, &t);
	}
	if (!oneLine)
	{
		CRect textBox = titleBox;
		textBox.offset(0, static_cast<int>(d + titleSize));
		CGraphicsTransform t;
		centerPathTransform(&t, textPath, textBox, 0, 0);
		context->drawGraphicsPath(textPath, CDrawContext::kPathFilled, &t);
	}

	if (justMoved || wanted)
		setDirty(true);
	justMoved = false;
}
