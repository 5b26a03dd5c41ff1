/*
 * Draws two kinds of lamp, each built up from strokes and filled discs, beside a caption. Each
 * drawFace derives its colours from value, the power switch from enabled as well, and paints from
 * the rim inwards. It returns the lamp's width in pixels, from which the base class can place the
 * caption. The order of painting matters, since later layers cover earlier ones.
 */
#include "toolkit/buttons/QVLampButtons.h"

#include "toolkit/controls/ControlPaint.h"
#include "toolkit/leds/LampPaint.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

namespace {

const CColor kBlack = CColor::fromRGBA(0x000000FF);
// The alpha of 0x38 is 56 of 255, about 22 %, so the shadow only tints what lies beneath; the
// highlight's 0x30 is about 19 %.
const CColor kShadow = CColor::fromRGBA(0x00000038);
const CColor kHighlight = CColor::fromRGBA(0xFFFFFF30);

// A square of side d at the rect's left edge, vertically centred in whole pixels.
CRect iconSquareAtLeft(const CRect& view, double d)
{
	// Only the offset is cut to whole pixels: a square of 18 in a view 25 high gets 3 instead of
	// 3.5.
	const double top = view.top + static_cast<int>((view.getHeight() - d) / 2);
	return CRect(view.left, top, view.left + d, top + d);
}

} // namespace

// --- QVPowerButtonAndText ---

QVPowerButtonAndText::QVPowerButtonAndText(const CRect& size, IControlListener* listener, long tag,
                                           const char* caption, float scale, CColor captionColour,
                                           int iconSize, float fontSize, int captionOffset,
                                           int secondCaptionOffset, int extra)
    : QVButtonAndText(size, listener, tag, caption, scale, captionColour, static_cast<int>(fontSize),
                      captionOffset, secondCaptionOffset, false, false, nullptr, nullptr, nullptr, nullptr),
      iconSize(iconSize), extra(extra)
{}

QVPowerButtonAndText::~QVPowerButtonAndText() = default;

CBaseObject* QVPowerButtonAndText::newCopy() const
{
	auto* copy =
	    new QVPowerButtonAndText(designRect, getListener(), getTag(), text, static_cast<float>(baseScaler),
	                             textColor, iconSize, fontSize, textOffset, secondOffset, extra);
	copy->setValue(getValue());
	return copy;
}

float QVPowerButtonAndText::drawFace(CDrawContext* context)
{
	const double s = scaler;
	// One twelfth of the icon is the unit for line widths and insets: size 24 at scaler 1.5 gives
	// 3. The divisor must stay floating point, or size 18 would yield 1 instead of 1.5.
	const double lw = iconSize / 12.0 * s;
	const bool on = value > 0.5f;
	// A switch that is on but disabled takes the same greys as one that is off. The glow is the
	// inner colour at alpha 0x26, about 15 %.
	const bool lit = on && enabled;
	const CColor inner = CColor::fromRGBA(lit ? 0xFFE59AFF : 0xCCCCCCFF);
	const CColor outer = CColor::fromRGBA(lit ? 0xFFFAEAFF : 0xCCCCCCFF);
	const CColor glow = CColor::fromRGBA(lit ? 0xFFE59A26 : 0xCCCCCC26);

	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	context->setLineWidth(lw);
	context->setFrameColor(kBlack);
	context->setFillColor(outer);

	const int d = static_cast<int>(iconSize * s);
	const CRect r = iconSquareAtLeft(getViewSize(), d);

	// The recessed rim; the lower half keeps its glow while on, also disabled.
	using controlpaint::strokeInEach;
	// A transparent second colour adds nothing visible, so an unlit rim shows its plain shadow
	// alone.
	strokeInEach(context, owned(createShadingPathTop(context, r, 1, 1)),
	             {kShadow, lit ? glow : kTransparentCColor});
	strokeInEach(context, owned(createShadingPathBottom(context, r, s, 1)),
	             {kHighlight, on ? glow : kTransparentCColor});

	CRect r1 = r;
	// The body starts one line width inside the rim, and r2 below goes in by another, so each
	// layer leaves the previous one visible around it.
	r1.inset(lw, lw);
	if (auto body = owned(context->createRoundRectGraphicsPath(getSmallerPx(r1, lw, lw, 3), lw)))
	{
		context->setFillColor(inner);
		context->drawGraphicsPath(body, CDrawContext::kPathFilled);
		context->setFrameColor(kBlack);
		context->drawGraphicsPath(body, CDrawContext::kPathStroked);
	}

	CRect r2 = r1;
	r2.inset(lw, lw);
	// Light above and dark below is the reverse of the rim's shading, which makes the body look
	// raised within its recess.
	strokeInEach(context, owned(createShadingPathTop(context, r2, lw, lw)), {kHighlight});
	strokeInEach(context, owned(createShadingPathBottom(context, r2, lw, lw)), {kShadow});

	CRect knob = getSmallerRect(r2, 0.65, 0.65, 1);
	// Moves the knob down by 0.6 of the height left over: with r2 20 high the knob is 13 high and
	// shifts by 4.2.
	knob.offset(0, 0.6 * (r2.getHeight() - knob.getHeight()));

	// The disc count follows the icon's size in pixels: 24 gives 9, and below 7 pixels no disc is
	// left.
	const int n = static_cast<int>((iconSize * s - 5) * 0.5);
	lamppaint::fillDiscs(context, r2, n, inner, outer, 1);

	// The knob outline and the mark come after the discs, which would otherwise paint over them.
	lamppaint::strokeEllipse(context, knob, kBlack);
	// The mark straddles the knob's top edge. For a knob 20 high t is 11, so the line runs from
	// 3.85 above the edge to 7.15 below it.
	const double t = 0.55 * knob.getHeight();
	const double x = knob.getCenter().x;
	const CPoint from(x, knob.top - 0.35 * t);
	const CPoint to(x, knob.top + 0.65 * t);
	context->setFrameColor(kBlack);
	context->drawLine(from, to);
	context->setLineWidth(lw / 2);
	context->setFrameColor(outer);
	// Two thinner lines in the outer colour flank the black mark, one line width to either side.
	for (double dx : {-lw, lw})
		context->drawLine(CPoint(from.x + dx, from.y), CPoint(to.x + dx, to.y));
	return static_cast<float>(d);
}

// --- QVLedButtonAndText ---

QVLedButtonAndText::QVLedButtonAndText(const CRect& size, IControlListener* listener, long tag,
                                       const char* caption, float scale, CColor captionColour, int lampSize,
                                       int fontSize, int captionOffset, int secondCaptionOffset,
                                       int colourScheme)
    : QVButtonAndText(size, listener, tag, caption, scale, captionColour, fontSize, captionOffset,
                      secondCaptionOffset, false, false, nullptr, nullptr, nullptr, nullptr),
      lampSize(lampSize), colourScheme(colourScheme)
{}

QVLedButtonAndText::~QVLedButtonAndText() = default;

float QVLedButtonAndText::drawFace(CDrawContext* context)
{
	const bool on = value > 0.5f;
	// Schemes other than 0 and 2 keep both colours white whatever the value, so there only the
	// glow stroke tells on from off.
	uint32_t core = 0xFFFFFFFF, rim = 0xFFFFFFFF;
	if (colourScheme == 0)
	{
		core = on ? 0xFFFF75FF : 0x366C06FF;
		rim = on ? 0x61D219FF : 0x1E471EFF;
	}
	else if (colourScheme == 2)
	{
		core = on ? 0xFFD154FF : 0x6B4D00FF;
		rim = on ? 0xE65719FF : 0x581808FF;
	}
	const CColor coreColour = CColor::fromRGBA(core);
	const CColor rimColour = CColor::fromRGBA(rim);
	CColor glow = rimColour;
	// The glow is the rim colour at 38 of 255, about 15 %, so the rim stroked before it shows
	// through.
	glow.alpha = 38;

	const double lw = lampSize / 12.0 * scaler;
	context->setFrameColor(kBlack);
	context->setFillColor(coreColour);
	context->setLineWidth(lw);
	context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));

	const CRect view = getViewSize();
	const int d = static_cast<int>(lampSize * scaler);
	// Unlike the power icon, this top is not cut to whole pixels: a lamp of 18 gets 3 in a view 25
	// high and 2.5 in one 24 high.
	const double top = view.top + (view.getHeight() - d) / 2 - 0.5;
	CRect lamp(view.left + 1, top, view.left + 1 + d, top + d);

	lamppaint::strokeRim(context, lamp);
	if (on)
		lamppaint::strokeEllipse(context, lamp, glow);
	lamp.inset(lw, lw);
	lamppaint::strokeEllipse(context, lamp, kBlack);
	context->setLineWidth(1);
	// Grows the rect by half a pixel on each side, so the discs reach slightly past the line on
	// which the black ring was stroked.
	lamp.extend(0.5, 0.5);

	// A lampSize of 15 at scale 1 gives 6 discs.
	const int n = static_cast<int>((lampSize * scale - 3 * scale) * 0.5);
	lamppaint::fillDiscs(context, lamp, n, rimColour, coreColour, 1);
	return static_cast<float>(d);
}
