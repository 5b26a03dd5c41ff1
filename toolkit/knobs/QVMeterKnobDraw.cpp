// The drawing of the meter knob: ring, glow, disc with shading, meter and
// control segments, value and buddy lines, needle, pointer wedge and texts.

#include "toolkit/knobs/QVMeterKnob.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cstdio>

using namespace VSTGUI;

namespace {

const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);
const CColor kGreen(0, 255, 0, 255);
const CColor kYellow(255, 255, 0, 255);
const CColor kRed(255, 0, 0, 255);
const CColor kBlue(0, 0, 255, 255);

} // namespace

// Traces the outer arc clockwise from p to q, crosses to the inner box and comes back along it,
// which closes a band. Values 0.5 to 1 span 270 to 405 degrees, from the top to the lower right.
// The caller owns the returned path.
CGraphicsPath* QVMeterKnob::createPartEllipse(const CRect& outer, const CRect& inner, double p, double q,
                                              CDrawContext* context)
{
	CGraphicsPath* path = context->createGraphicsPath();
	if (!path)
		return nullptr;
	const double a = valueAngle(p), b = valueAngle(q);
	path->addArc(outer, a, b, true);
	path->addLine(getPointOnCircle(inner, b, true, false));
	path->addArc(inner, b, a, false);
	path->addLine(getPointOnCircle(outer, a, true, false));
	path->closeSubpath();
	return path;
}

// The tip on the outer box spans 2 degrees and the base on the inner box twice the spread, 40
// degrees for a spread of 20, so the wedge points outwards.
void QVMeterKnob::drawWedge(CDrawContext* context, const CRect& outer, const CRect& inner, double a,
                            double spread, const CColor& fill)
{
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	path->beginSubpath(getPointOnCircle(outer, a - 1, true, false));
	path->addLine(getPointOnCircle(inner, a + spread, true, false));
	path->addArc(inner, a + spread, a - spread, false);
	path->addLine(getPointOnCircle(outer, a + 1, true, false));
	path->closeSubpath();
	context->setFillColor(fill);
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}

QVMeterKnob::Boxes QVMeterKnob::boxesOf(const CRect& square) const
{
	Boxes b;
	// Each box comes from the one before, so a change of outSize carries through to the knob. With
	// the defaults the ring takes 0.73 of the square and the inner box 0.73 * 0.7154, about 0.52.
	// The text strip depends on the square alone.
	b.ring = getSmallerRect(square, outSize, -1, 1);
	b.ring.offset(0, 0.08 * square.getHeight());
	b.inner = getSmallerRect(b.ring, inSize, -1, 3);
	b.knob = getSmallerRect(b.inner, knobSize, -1, 3);
	b.text = getSmallerRect(square, 1.0, 0.2, 10);
	return b;
}

CColor QVMeterKnob::discColour(double hoverLight) const
{
	// Hover light and calibration green apply only to an active knob, so an inactive one shows its
	// plain colour mixed half with black.
	CColor c = cb(knobColour, kWhite, active && mouseOver ? hoverLight : 0);
	c = cb(c, kGreen, calibrate && active ? 0.3 : 0);
	return cb(c, kBlack, active ? 0 : 0.5);
}

void QVMeterKnob::fillSector(CDrawContext* context, SharedPointer<CGraphicsPath>& cached, const CRect& ring,
                             const CRect& inner, double p, double q, bool rebuild, const CColor& fill)
{
	// The path is kept while the caller reports no change of shape; a new fill colour alone needs
	// no rebuild. If no path could be made, the next call tries again.
	if (rebuild || !cached)
		cached = owned(createPartEllipse(ring, inner, p, q, context));
	if (!cached)
		return;
	context->setFillColor(fill);
	context->drawGraphicsPath(cached, CDrawContext::kPathFilled);
}

// Paints from back to front: the face picture, the texts, the meter and control segments, the
// lines across the ring, and the wedge last. It also starts the timers that setMeter and flashKnob
// asked for.
void QVMeterKnob::drawView(CDrawContext* context, CRect rect)
{
	const CRect square = getShapedRect(rect, 1.0, 3);
	setupFont();
	// While the size is changing, just the ring and disc are painted, directly and without the
	// face picture, texts or segments.
	if (resizing)
	{
		drawStaticContent(context, square);
		return;
	}
	char key[160];
	// The key decides whether the face bitmap is used again, so any new state that alters the face
	// without moving it has to be added here.
	std::snprintf(key, sizeof(key), "%d %d %d %d %d %d %d %.4f %.4f", active, mouseOver || overBuddy,
	              calibrate, knobColour.red, knobColour.green, knobColour.blue, knobColour.alpha, flashLevel,
	              flashColour);
	made.face.draw(context, square, key, [&](CDrawContext* c) { drawStaticContent(c, square); });
	const Boxes b = boxesOf(square);
	const double s = getScaler();

	if (startRequested)
		startIfRequested(this);
	if (flashRequested)
	{
		flashRequested = false;
		if (!made.flashTimer)
			made.flashTimer = owned(new CVSTGUITimer(this, 100, false));
		// Stopping first lets a new flash restart one that is still falling. The 100 ms must be
		// set again because notify shortens the interval to 20.
		made.flashTimer->stop();
		made.flashTimer->setFireTime(100);
		made.flashTimer->start();
	}
	context->setDrawMode(kAntiAliasing | kNonIntegralMode);

	drawTexts(context, b);
	if (active)
		drawMeterIndicator(context, b.ring, b.inner);
	if (controlStyle != 0)
		drawControlIndicator(context, b.ring, b.inner);

	// A value of 0.5 gives 270 degrees, straight up.
	const double a = valueAngle(getValue());
	context->setLineWidth(2 * s);
	if (active && drawIndicator)
	{
		context->setFrameColor(alpha(cb(indicatorColour, kWhite, mouseOver ? 0.2 : 0), 0.3));
		context->drawLine(getPointOnCircle(b.ring, a, true, false),
		                  getPointOnCircle(b.inner, a, true, false));
	}
	if (active && hasBuddy && buddyDisplay != 0)
	{
		const double ba = valueAngle(buddyValue);
		context->setFrameColor(alpha(indicatorColour, 0.1));
		context->drawLine(getPointOnCircle(b.ring, ba, true, false),
		                  getPointOnCircle(b.inner, ba, true, false));
		// The band runs from the value up to the buddy, so it needs the buddy to be the higher
		// one. It is built at each paint because either end may have moved.
		if (buddyDisplay == 2 && buddyValue > getValue())
		{
			auto sector = owned(createPartEllipse(b.ring, b.inner, getValue(), buddyValue, context));
			if (sector)
			{
				context->setFillColor(alpha(kYellow, 0.15));
				context->drawGraphicsPath(sector, CDrawContext::kPathFilled);
			}
		}
	}
	if (active && meterStyle == 1)
	{
		const double na = valueAngle(meterLevel);
		context->setFrameColor(cb(kBlue, kWhite, 0.2));
		context->drawLine(getPointOnCircle(b.ring, na, true, false),
		                  getPointOnCircle(b.inner, na, true, false));
	}
	if (indicatorOverKnob)
	{
		const CRect k = getSmallerRect(b.knob, pointerSize, -1, 3);
		// An enabled knob has its wedge half darkened only while dimmed; a disabled one has it
		// half darkened regardless.
		drawWedge(context, b.knob, k, a, 20, cb(indicatorColour, kBlack, enabled ? 0.5 * dimmed : 0.5));
	}
}

void QVMeterKnob::drawText(CDrawContext* context, KnobPicture& picture, const CRect& rect, const char* text,
                           CFontDesc* font, const CColor& colour)
{
	if (!font)
		return;
	// Room for the halo around the glyphs.
	const double pad = 0.3 * font->getSize();
	CRect area = rect;
	area.extend(pad, pad);
	char key[96];
	// Text, colour and size together identify the picture. The longest text passed in has 63
	// characters, which leaves room for the numbers.
	std::snprintf(key, sizeof(key), "%s|%d %d %d %d|%.3f", text, colour.red, colour.green, colour.blue,
	              colour.alpha, font->getSize());
	picture.draw(context, area, key,
	             [&](CDrawContext* c) { drawLabel(c, rect, text, font, colour, 1, 1, false, false); });
}

void QVMeterKnob::drawTexts(CDrawContext* context, const Boxes& b)
{
	const CColor nameColour = cb(kWhite, kBlack, active ? 0.2 : 0.6);
	char text[64];
	// Without a centred value text the strip serves for both: the name at rest, the readout under
	// the mouse. Both share one picture, which repaints when its text changes.
	if (centreValueText || !(mouseOver || overBuddy))
		drawText(context, made.nameText, b.text, name, made.nameFont, nameColour);
	else
	{
		formatValueText(text, sizeof(text), false);
		drawText(context, made.nameText, b.text, text, made.nameFont, calibrate ? kGreen : nameColour);
	}
	if (!centreValueText)
		return;
	formatValueText(text, sizeof(text), true);
	// The share of black is 0.2 for an active knob, 0.1 while it is dragged and 0.6 for an
	// inactive knob at rest.
	const double t = 0.2 + (active ? 0 : 0.4) - (dragging ? 0.1 : 0);
	drawText(context, made.valueText, b.knob, text, made.valueFont,
	         calibrate ? kGreen : cb(kWhite, kBlack, t));
}

void QVMeterKnob::drawStaticContent(CDrawContext* context, const CRect& square)
{
	const Boxes b = boxesOf(square);
	const double s = getScaler();
	context->setDrawMode(kAntiAliasing | kNonIntegralMode);
	if (active && (mouseOver || overBuddy))
	{
		// Thin white layers that add up to a soft halo outside the ring.
		CRect r = getSmallerRect(square, 0.9, 0.9, 1);
		context->setFillColor(CColor(255, 255, 255, 2));
		// Every layer reaches in to the ring while its outer edge shrinks, so the area near the
		// ring is covered most often and the glow fades outwards. The loop ends once the box is no
		// wider than the ring.
		while (r.getWidth() > b.ring.getWidth())
		{
			if (auto layer = owned(createPartEllipse(r, b.ring, 0, 1, context)))
				context->drawGraphicsPath(layer, CDrawContext::kPathFilled);
			r = getSmallerRect(r, 1, -1);
		}
	}
	// Built once and kept until releasePaths drops it.
	if (!made.ring)
		made.ring = owned(createPartEllipse(b.ring, b.inner, 0, 1, context));
	if (made.ring)
	{
		context->setFillColor(cb(kBlack, kWhite, active ? 0.30 : 0.15));
		context->setFrameColor(kBlack);
		context->setLineWidth(0.7 * s);
		context->drawGraphicsPath(made.ring, CDrawContext::kPathFilled);
		context->drawGraphicsPath(made.ring, CDrawContext::kPathStroked);
	}
	drawKnob(context, b.knob);
}

void QVMeterKnob::drawKnob(CDrawContext* context, const CRect& box)
{
	// The disc stands for the two gradients as well, so all three have to be released together, as
	// releasePaths does.
	if (!made.disc)
	{
		made.disc = owned(context->createGraphicsPath());
		if (made.disc)
			made.disc->addEllipse(box);
		// Black of alpha 76 at the top fades out at the middle, where white begins and rises to
		// alpha 76 at the bottom.
		made.shadeDark = owned(CGradient::create(0, 0.5, CColor(0, 0, 0, 76), CColor(0, 0, 0, 0)));
		made.shadeLight =
		    owned(CGradient::create(0.5, 1, CColor(255, 255, 255, 0), CColor(255, 255, 255, 76)));
	}
	if (!made.disc)
		return;
	// A flash level of 0 leaves the disc colour, and 1 replaces it with the flash colour between
	// yellow and red.
	const CColor fill = cb(discColour(0.2), cb(kYellow, kRed, flashColour), flashLevel);
	context->setFrameColor(kBlack);
	context->setFillColor(fill);
	context->drawGraphicsPath(made.disc, CDrawContext::kPathFilled);
	context->drawGraphicsPath(made.disc, CDrawContext::kPathStroked);
	if (resizing)
		return;
	const CPoint top(box.left, box.top), bottom(box.left, box.bottom);
	context->fillLinearGradient(made.disc, *made.shadeDark, top, bottom);
	context->fillLinearGradient(made.disc, *made.shadeLight, top, bottom);
}

void QVMeterKnob::drawMeterIndicator(CDrawContext* context, const CRect& ring, const CRect& inner)
{
	if (!hasMeter)
		return;
	// The shape depends on the level, while fading changes just the colour, so a fading segment
	// reuses its path.
	const bool rebuild = meterLevel != made.meterBuiltFor;
	made.meterBuiltFor = meterLevel;
	const double fade = level;
	double p = 0, q = meterLevel;
	CColor fill = alpha(kBlue, fade);
	switch (meterStyle)
	{
	case 2:
		// The alpha runs from 1 at full level down to 0.15, so this segment does not fade out
		// completely.
		fill = alpha(cb(kYellow, kRed, meterLevel), 0.85 * fade + 0.15);
		break;
	case 4:
		if (rangeHigh <= rangeLow)
			return;
		p = rangeLow;
		// A range of 0.2 to 0.8 at level 0.5 fills 0.2 to 0.5. An empty or reversed range draws
		// nothing.
		q = rangeLow + (rangeHigh - rangeLow) * meterLevel;
		break;
	case 5:
		fill = alpha(meterExcess == 0 ? kBlue : cb(kYellow, kRed, meterExcess), fade);
		break;
	case 6:
		// Level 0.5 gives a marker from 0.493 to 0.507, just under 4 degrees. One that would reach
		// past an end becomes a piece 0.02 wide at that end, so level 0.005 shows 0 to 0.02.
		p = meterLevel - 0.007;
		q = meterLevel + 0.007;
		if (p <= 0)
			p = 0, q = 0.02;
		else if (q >= 1)
			p = 0.98, q = 1;
		if (controlStyle == 3)
			fill = alpha(kBlue, fade);
		else if (controlStyle == 1 || controlStyle == 2)
			fill = alpha(kWhite, 0.7 * fade + 0.2);
		else if (getValue() > meterLevel)
			fill = alpha(kWhite, 0.2 * fade + 0.6);
		else
			fill = alpha(kYellow, fade);
		break;
	default:
		break;
	}
	fillSector(context, made.meter, ring, inner, p, q, rebuild, fill);
}

void QVMeterKnob::drawControlIndicator(CDrawContext* context, const CRect& ring, const CRect& inner)
{
	const float v = getValue();
	const bool rebuild = v != made.controlBuiltFor;
	made.controlBuiltFor = v;
	const double d = (!enabled || dimmed) ? 1 : 0;
	// With controlAlpha 0.2 this gives 0.05 when dimmed or disabled and 0.2 when lit; hovering and
	// dragging add 0.05 each.
	const double base = controlAlpha - 0.15 * d + (mouseOver ? 0.05 : 0) + (dragging ? 0.05 : 0);
	// Added where the meter level lies outside the painted sector, up to 0.3 for a fresh level and
	// less as it fades.
	const double lift = 0.3 * level;
	switch (controlStyle)
	{
	case 1:
		fillSector(context, made.control, ring, inner, 0, v, rebuild,
		           alpha(controlColour, base + (v > meterLevel ? lift : 0)));
		break;
	case 2:
		// At 0 the rest would be the whole ring, so nothing is painted.
		if (v == 0)
			return;
		fillSector(context, made.control, ring, inner, v, 1, rebuild,
		           alpha(kGreen, base + (meterLevel > v ? lift : 0)));
		break;
	case 3:
		fillSector(context, made.control, ring, inner, 0, v, rebuild, alpha(kGreen, base));
		// The two parts need separate paths: fillSector reuses what it finds, so a shared one
		// would show the same sector twice.
		fillSector(context, made.controlRest, ring, inner, v, 1, rebuild, alpha(kYellow, base));
		break;
	case 4:
		// A value of 0.7 paints 0 to 0.7, and 0.3 paints 0.3 to 1; exactly 0.5 paints the upper
		// half. One path is enough, since crossing the middle changes the value and so forces a
		// rebuild.
		if (v > 0.5f)
			fillSector(context, made.control, ring, inner, 0, v, rebuild,
			           alpha(controlColour, base + (v > meterLevel ? lift : 0)));
		else
			fillSector(context, made.control, ring, inner, v, 1, rebuild,
			           alpha(controlColour, base + (meterLevel > v ? lift : 0)));
		break;
	default:
		break;
	}
}
