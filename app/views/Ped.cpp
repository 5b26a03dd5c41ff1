#include "app/views/Ped.h"

#include "core/state/SharedState.h"

#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace VSTGUI;

namespace {

const CColor kAmber(255, 195, 90, 255);

// Where an output's read-outs sit, as fractions of the drawn pedal: the
// first read-out alone, the first beside a second one, the second; y for
// both. A negative x: the output has no read-out on that kind.
struct Spot
{
	double alone, paired, second, y;
};

const Spot kNone{-1, -1, -1, 0};

const Spot& spotOf(int kind, int output)
{
	static const Spot kSpots[9][3] = {
	    {{0.33, 0.33, 0.33, 0.71}, kNone, kNone},
	    {{0.25, 0.18, 0.32, 0.5}, kNone, kNone},
	    {{0.8, 0.8, 0.8, 0.3}, kNone, kNone},
	    {{0.23, 0.13, 0.33, 0.7}, {0.77, 0.67, 0.87, 0.7}, kNone},
	    {{0.552, 0.552, 0.552, 0.2}, kNone, kNone},
	    {{0.23, 0.23, 0.23, 0.785}, {0.7, 0.7, 0.7, 0.785}, kNone},
	    {{0.15, 0.105, 0.195, 0.74}, {0.5, 0.455, 0.545, 0.74}, {0.85, 0.805, 0.895, 0.74}},
	    {{0.19, 0.145, 0.235, 0.82}, {0.49, 0.445, 0.535, 0.82}, {0.81, 0.765, 0.855, 0.82}},
	    {{0.23, 0.13, 0.33, 0.7}, {0.77, 0.67, 0.87, 0.7}, kNone},
	};
	return kSpots[kind][output];
}

// Two switches acting as one: a single read-out in the middle.
const Spot kLinkedSpot{0.5, 0.5, 0.5, 0.7};

void printValue(char* out, int value, bool onOff)
{
	if (onOff)
		std::snprintf(out, Ped::kTextSize, "%s", value != 0 ? "ON" : "OFF");
	else
		std::snprintf(out, Ped::kTextSize, "%d", value);
}

} // namespace

Ped::Ped(const CRect& rect, float scale) : QVView(rect, scale) {}

void Ped::afterAttached() { font = owned(new CFontDesc("Arial", 16 * getScaler(), 0)); }

void Ped::afterResize()
{
	if (font)
		font->setSize(16 * getScaler());
}

void Ped::setDirty(bool dirty) { QVView::setDirty(dirty || !drawn); }

void Ped::setPos(float a, float b)
{
	if (!canSee)
		return;
	if (std::isfinite(a) && a > -1)
	{
		const float v = std::fmin(a, 1.f);
		if (v != positions[0])
		{
			positions[0] = v;
			setDirty(true);
		}
	}
	if (std::isfinite(b) && b > -1 && b != positions[1])
	{
		positions[1] = b;
		setDirty(true);
	}
}

void Ped::setPosition(unsigned char k, float v)
{
	if (k > 2 || !std::isfinite(v))
		return;
	v = std::fmin(v, 1.f);
	if (v == positions[k])
		return;
	positions[k] = v;
	setDirty(true);
}

void Ped::setReadOut(int a, int b, bool onOff)
{
	if (drawing)
		return;
	if (a != -1)
		printValue(readOuts[0], a, onOff);
	if (b != -1)
		printValue(readOuts[1], b, onOff);
	setDirty(true);
}

void Ped::setReadOutSlot(int k, int value, bool onOff)
{
	if (k < 0 || k >= kReadOuts)
		return;
	printValue(readOuts[k], value, onOff);
	setDirty(true);
}

int Ped::readOutPlaces(const CRect& p, Place out[kReadOuts], char numbers[3][kTextSize]) const
{
	if (pedalType > kDualButton)
		return 0;
	const bool twoSwitches = pedalType == kFootswitch || pedalType == kDualButton;
	auto at = [&](double fx, double fy) {
		return CPoint(p.left + fx * p.getWidth(), p.top + fy * p.getHeight());
	};
	int n = 0;
	for (int output = 0; output < 3; ++output)
	{
		bool shown = showOutput[output];
		if (output == 1)
			shown =
			    shown && !linkedSwitches &&
			    (twoSwitches || pedalType == kEncoder || pedalType == kThreeButton || pedalType == kPiano);
		if (output == 2)
			shown = shown && (pedalType == kThreeButton || pedalType == kPiano);
		if (!shown)
			continue;
		const Spot& spot = linkedSwitches && twoSwitches ? kLinkedSpot : spotOf(pedalType, output);
		const char* first = readOuts[output];
		const char* second = readOuts[output + 3];
		if (first[0] == 0)
		{
			const double value = minValues[output] + levels[output] * (maxValues[output] - minValues[output]);
			const double rounded = std::isfinite(value) ? std::trunc(value + 0.5) : 0;
			std::snprintf(numbers[output], kTextSize, "%d",
			              static_cast<int>(std::fmax(-1e9, std::fmin(1e9, rounded))));
			out[n++] = {numbers[output], at(spot.alone, spot.y)};
			continue;
		}
		const bool paired = second[0] != 0;
		out[n++] = {first, at(paired ? spot.paired : spot.alone, spot.y)};
		if (paired)
			out[n++] = {second, at(spot.second, spot.y)};
	}
	return n;
}

Ped::Shown Ped::shown() const
{
	Shown now{};
	std::copy(std::begin(levels), std::end(levels), now.levels);
	std::copy(std::begin(positions), std::end(positions), now.positions);
	std::copy(std::begin(maxValues), std::end(maxValues), now.maxValues);
	std::copy(std::begin(minValues), std::end(minValues), now.minValues);
	now.pedalType = pedalType;
	std::copy(std::begin(showOutput), std::end(showOutput), now.showOutput);
	now.linkedSwitches = linkedSwitches;
	std::memcpy(now.readOuts, readOuts, sizeof readOuts);
	now.backColour = backColour;
	now.view = getViewSize();
	now.fontSize = font ? font->getSize() : 0;
	now.artwork = artwork;
	return now;
}

void Ped::drawImage(CDrawContext* context)
{
	if (oxuf.numOpened.load() == 0 || !drawingEnabled)
		return;
	const CRect v = getViewSize();
	const Shown now = shown();
	if (!picture || !(now == pictureShows))
	{
		picture = nullptr;
		auto offscreen =
		    COffscreenContext::create(CPoint(std::ceil(v.getWidth()), std::ceil(v.getHeight())), 1.);
		if (!offscreen)
		{
			drawPicture(context, v);
			return;
		}
		offscreen->beginDraw();
		offscreen->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
		bool complete;
		{
			CDrawContext::Transform shift(*offscreen, CGraphicsTransform().translate(-v.left, -v.top));
			complete = drawPicture(offscreen, v);
		}
		offscreen->endDraw();
		if (!complete)
		{
			// Drawn again once the store has built the missing piece.
			drawPicture(context, v);
			return;
		}
		picture = offscreen->getBitmap();
		pictureShows = now;
	}
	context->drawBitmap(
	    picture, CRect(v.left, v.top, v.left + std::ceil(v.getWidth()), v.top + std::ceil(v.getHeight())),
	    CPoint(0, 0), 1.f);
}

bool Ped::drawPicture(CDrawContext* context, const CRect& v)
{
	context->setFillColor(backColour);
	context->drawRect(v, kDrawFilled);
	const CRect t = getSmallerRect(v, 0.5, 0.55, 0);
	drawn = true;
	clearParts();

	if (pedalType > kDualButton)
		return true;
	CRect p;
	if (!drawPedal(context, v, pedalType, positions, &p))
	{
		// A piece not built yet: no pedal to sit the read-outs on; the
		// picture draws again once the store has built it.
		drawn = false;
		setDirty(true);
		return false;
	}
	if (p.isEmpty() || !font)
		return true;
	Place places[kReadOuts];
	char numbers[3][kTextSize];
	const int n = readOutPlaces(p, places, numbers);
	context->setFont(font);
	context->setFontColor(kAmber);
	for (int i = 0; i < n; ++i)
	{
		const CRect cell = setCenterOnPoint(t, places[i].centre);
		const double w = context->getStringWidth(places[i].text) + 0.5 * font->getSize();
		const CRect box = setCenterOnPoint(CRect(0, 0, w, 1.2 * font->getSize()), places[i].centre);
		if (pedalType == kHiHat)
		{
			// The hi-hat's read-out stands beside the pedal, on the light
			// bar, where amber alone is lost: a dark plate under it.
			context->setFillColor(CColor(0, 0, 0, 153));
			context->drawRect(box, kDrawFilled);
		}
		context->drawString(places[i].text, cell, kCenterText, true);
		setTextPart(i, box, places[i].text);
	}
	return true;
}
