/*
 * Steps and draws a four-level selector, and paints toggles from a shared artwork store. A press
 * and setLevel() each bring level, tooltip text and value into line before asking for a redraw,
 * but only the press tells the listener. The drawing reads level, not value. The toggles share one
 * drawImage() and differ only in the artwork that face() hands it.
 */
#include "app/pages/RoutingSwitches.h"

#include "artwork/SVGPathView.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

constexpr const char* kWords[4] = {"Low", "Norm", "High", "Max"};
constexpr const char* kTips[4] = {"50 values / second", "125 values / second", "250 values / second",
                                  "500 values / second"};

} // namespace

// --- ResolutionSelector ---

ResolutionSelector::ResolutionSelector(const CRect& rect, IControlListener* listener, long tag, float scale,
                                       QVTipMan* tipMan)
    : QVButton(rect, listener, tag, nullptr, "Max Resolution", scale, tipMan, kTips[1], kTips[1])
{
	useFont("Arial", 9, &scaler);
	// Matches the header's starting level of 1, as kTips[1] does above.
	value = 1.f / 255.f;
}

ResolutionSelector::~ResolutionSelector() { releaseCache(); }

const char* ResolutionSelector::levelWord(int l) { return l >= 0 && l < 4 ? kWords[l] : nullptr; }

const char* ResolutionSelector::levelTip(int l) { return l >= 0 && l < 4 ? kTips[l] : nullptr; }

void ResolutionSelector::setLevel(int l)
{
	if (l == level)
		return;
	level = l;
	if (const char* tip = levelTip(l))
		setTipTexts(title, tip, tip);
	// A level outside 0 to 3 is encoded too, 7 as 7 / 255; drawImage() then writes no word and
	// brightens no dot.
	value = static_cast<float>(l) / 255.f;
	clearCache();
	invalid();
}

void ResolutionSelector::drawImage(CDrawContext* context)
{
	const CRect face = getViewSize();
	if (const char* word = levelWord(level); word && font)
	{
		context->setFont(font);
		context->setFontColor(alpha(CColor(255, 255, 255, 255), 0.7));
		context->drawString(word, face, kCenterText, true);
	}
	const CRect inner = getSmallerRect(face, 1.0, 0.8, 3);
	const CRect strip = getSmallerRect(inner, 1.0, 0.15, 9);
	// Dot i sits in the i-th quarter of the strip: with a strip 40 wide, cell 2 runs from 20 to
	// 30.
	const double w = strip.getWidth() / 4;
	for (int i = 0; i < 4; ++i)
	{
		const CRect cell(strip.left + i * w, strip.top, strip.left + (i + 1) * w, strip.bottom);
		const CRect dot = getShapedRect(getSmallerRect(cell, 0.8, -1, 3), 1.0, 3);
		context->setFillColor(alpha(CColor(255, 255, 255, 255), i == level ? 0.5 : 0.2));
		context->drawEllipse(dot, kDrawFilled);
	}
}

CMouseEventResult ResolutionSelector::onMouseDown(CPoint& where, const CButtonState& buttons)
{
	// Tested before the enabled check, so help also opens on a disabled selector, and the level
	// stays as it is.
	if ((buttons & kRButton) && helpView && carriesHelp())
	{
		toggleHelpAt(where);
		return kMouseEventHandled;
	}
	if (!enabled || !canSee || !getMouseEnabled())
		return kMouseEventHandled;
	// 0, 1 and 2 go up by one; 3 wraps to 0, and so does a level outside 0 to 3, which keeps the
	// kTips index below in range.
	level = level >= 0 && level < 3 ? level + 1 : 0;
	setTipTexts(title, kTips[level], kTips[level]);
	value = static_cast<float>(level) / 255.f;
	clearCache();
	invalid();
	// The listener may rebuild the page while being told.
	if (getListener())
		valueChanged();
	armFlash();
	if (buttons & kLButton)
		displayTip(value);
	return kMouseEventHandled;
}

CMouseEventResult ResolutionSelector::onMouseMoved(CPoint&, const CButtonState&)
{
	processMouseMoved(value, 0, true);
	return kMouseEventHandled;
}

CMouseEventResult ResolutionSelector::onMouseEntered(CPoint& where, const CButtonState&)
{
	if (!getViewSize().pointInside(where))
		tipMouseExited(where);
	return kMouseEventHandled;
}

CMouseEventResult ResolutionSelector::onMouseExited(CPoint& where, const CButtonState&)
{
	// An exit reported while the point is still inside the view leaves the tip alone.
	if (!getViewSize().pointInside(where))
		tipMouseExited(where);
	return kMouseEventHandled;
}

// --- ArtworkToggle ---

ArtworkToggle::ArtworkToggle(const CRect& rect, IControlListener* listener, long tag, float scale,
                             QVTipMan* tipMan, const char* tipTitle)
    : QVButton(rect, listener, tag, nullptr, tipTitle, scale, tipMan, nullptr, nullptr)
{
	drawLatchedOverlay = false;
}

void ArtworkToggle::drawImage(CDrawContext* context)
{
	// Must come before face(), which takes the address of a member of the store.
	if (!artworkStore)
		return;
	const CRect rect = getViewSize();
	// Drawn before the store has built the artwork: stay dirty, so that the
	// switch is drawn again once it is.
	if (!face()->draw(context, getSmallerRect(rect, 0.8, -1, 3), 3,
	                  alpha(CColor(255, 255, 255, 255), value > 0.5f ? 1.0 : 0.5), false, 2))
		setDirty(true);
}

QV_SVG_BaseObject* Use_LoopBack::face() const { return &artworkStore->mSVG_LOOP; }
QV_SVG_BaseObject* Use_Global::face() const { return &artworkStore->mSVG_WAND; }
