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

// The read-outs of a pedal drawn at p from the fields of v (the view or a
// state it showed).
template <class Fields>
int placesOf(const Fields& v, const CRect& p, Ped::Place out[Ped::kReadOuts], char numbers[3][Ped::kTextSize])
{
	if (v.pedalType > DrawPedals::kDualButton)
		return 0;
	const bool twoSwitches = v.pedalType == DrawPedals::kFootswitch || v.pedalType == DrawPedals::kDualButton;
	auto at = [&](double fx, double fy) {
		return CPoint(p.left + fx * p.getWidth(), p.top + fy * p.getHeight());
	};
	int n = 0;
	for (int output = 0; output < 3; ++output)
	{
		bool shown = v.showOutput[output];
		if (output == 1)
			shown = shown && !v.linkedSwitches &&
			        (twoSwitches || v.pedalType == DrawPedals::kEncoder ||
			         v.pedalType == DrawPedals::kThreeButton || v.pedalType == DrawPedals::kPiano);
		if (output == 2)
			shown = shown && (v.pedalType == DrawPedals::kThreeButton || v.pedalType == DrawPedals::kPiano);
		if (!shown)
			continue;
		const Spot& spot = v.linkedSwitches && twoSwitches ? kLinkedSpot : spotOf(v.pedalType, output);
		const char* first = v.readOuts[output];
		const char* second = v.readOuts[output + 3];
		if (first[0] == 0)
		{
			const double value =
			    v.minValues[output] + v.levels[output] * (v.maxValues[output] - v.minValues[output]);
			const double rounded = std::isfinite(value) ? std::trunc(value + 0.5) : 0;
			std::snprintf(numbers[output], Ped::kTextSize, "%d",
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

} // namespace

Ped::Ped(const CRect& rect, float scale) : QVView(rect, scale) {}

void Ped::afterAttached()
{
	font = owned(new CFontDesc("Arial", 16 * getScaler(), 0));
	screenKnown = false;
}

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

void Ped::clearReadings()
{
	bool changed = false;
	for (int k = 0; k < 3; ++k)
	{
		changed = changed || levels[k] != 0 || positions[k] != 0;
		levels[k] = positions[k] = 0;
	}
	for (char* text : readOuts)
	{
		changed = changed || text[0] != 0;
		text[0] = 0;
	}
	if (changed)
		setDirty(true);
}

int Ped::readOutPlaces(const CRect& p, Place out[kReadOuts], char numbers[3][kTextSize]) const
{
	return placesOf(*this, p, out, numbers);
}

Ped::Shown Ped::shown() const
{
	Shown now{};
	now.live = oxuf.numOpened.load() != 0 && drawingEnabled;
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

void Ped::Changes::add(const CRect& r)
{
	// Overlapping areas become one, so that no pixel is drawn twice.
	CRect joined = r;
	for (int i = 0; i < count;)
		if (rects[i].rectOverlap(joined))
		{
			joined.unite(rects[i]);
			rects[i] = rects[--count];
			i = 0;
		}
		else
			++i;
	rects[count++] = joined;
}

bool Ped::changedBetween(const Shown& a, const Shown& b, Changes& out) const
{
	if (!a.live || !b.live || !artwork || body.isEmpty() || bodyView != a.view ||
	    a.pedalType != b.pedalType || a.linkedSwitches != b.linkedSwitches || a.backColour != b.backColour ||
	    a.view != b.view || a.fontSize != b.fontSize || a.artwork != b.artwork ||
	    !std::equal(std::begin(a.showOutput), std::end(a.showOutput), std::begin(b.showOutput)))
		return false;
	if (!std::equal(std::begin(a.positions), std::end(a.positions), std::begin(b.positions)))
	{
		const PedalArt art = PedalArt::of(*artwork);
		out.add(movingArea(art, a.view, a.pedalType, a.positions));
		out.add(movingArea(art, b.view, b.pedalType, b.positions));
	}
	Place was[kReadOuts], is[kReadOuts];
	char wasNumbers[3][kTextSize], isNumbers[3][kTextSize];
	const int n = placesOf(a, body, was, wasNumbers);
	const int m = placesOf(b, body, is, isNumbers);
	// A read-out's box: no glyph of a number, "ON" or "OFF" is wider than
	// the font's size, nor taller than one and a half of it.
	auto box = [&](const Place& place) {
		const double size = a.fontSize;
		const double w = (std::strlen(place.text) + 1) * size;
		return setCenterOnPoint(CRect(0, 0, w, 1.5 * size), place.centre);
	};
	for (int i = 0; i < std::max(n, m); ++i)
		if (i >= n || i >= m || std::strcmp(was[i].text, is[i].text) != 0 || was[i].centre != is[i].centre)
		{
			if (i < n)
				out.add(box(was[i]));
			if (i < m)
				out.add(box(is[i]));
		}
	for (int i = 0; i < out.count; ++i)
		out.rects[i].bound(a.view);
	return true;
}

void Ped::invalid()
{
	const Shown now = shown();
	Changes changes;
	const bool partial = screenKnown && changedBetween(screenShows, now, changes);
	// A view moved or resized is repainted where it was too.
	if (!partial && screenKnown && screenShows.view != now.view)
		invalidRect(screenShows.view);
	screenShows = now;
	screenKnown = true;
	if (!partial)
	{
		QVView::invalid();
		return;
	}
	setDirty(false);
	for (int i = 0; i < changes.count; ++i)
		invalidRect(changes.rects[i]);
}

Ped::Grid Ped::gridOf(const CDrawContext& target, const CRect& v)
{
	const CGraphicsTransform& m = target.getCurrentTransform();
	if (m.hasRotationOrSkew() || m.m11 != m.m22 || !(m.m11 > 0))
		return {CPoint(v.left, v.top), CPoint(std::ceil(v.getWidth()), std::ceil(v.getHeight())), 1};
	// The target's pixels that v touches, and where they lie in the view.
	const double s = m.m11;
	const double left = std::floor(s * v.left + m.dx), top = std::floor(s * v.top + m.dy);
	const double right = std::ceil(s * v.right + m.dx), bottom = std::ceil(s * v.bottom + m.dy);
	return {CPoint((left - m.dx) / s, (top - m.dy) / s), CPoint((right - left) / s, (bottom - top) / s), s};
}

bool Ped::updatePicture(const Shown& now, const CRect& v, const Grid& grid)
{
	Changes changes;
	const bool partial = pictureValid && canvas.context && grid == pictureGrid &&
	                     changedBetween(pictureShows, now, changes) &&
	                     !(changes.count == 1 && changes.rects[0] == v);
	pictureValid = false;
	if (!partial)
	{
		canvas.context = COffscreenContext::create(grid.size, grid.scale);
		if (!canvas.context)
			return false;
		pictureGrid = grid;
		changes.count = 0;
		changes.add(v);
	}
	COffscreenContext& offscreen = *canvas.context;
	offscreen.beginDraw();
	offscreen.setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
	// Each changed area is drawn as the whole picture would be, clipped to
	// its pixels: the encoder's knob turns once per picture, not per area.
	const bool knob = knobFrame;
	const float lastKnob = lastKnobValue;
	bool complete = true;
	for (int i = 0; i < changes.count && complete; ++i)
	{
		knobFrame = knob;
		lastKnobValue = lastKnob;
		CRect clip = changes.rects[i];
		clip.offset(-grid.origin.x, -grid.origin.y);
		clip = CRect(std::floor(clip.left * grid.scale), std::floor(clip.top * grid.scale),
		             std::ceil(clip.right * grid.scale), std::ceil(clip.bottom * grid.scale));
		clip.bound(CRect(0, 0, std::round(grid.size.x * grid.scale), std::round(grid.size.y * grid.scale)));
		if (clip.isEmpty())
			continue;
		clip = CRect(clip.left / grid.scale, clip.top / grid.scale, clip.right / grid.scale,
		             clip.bottom / grid.scale);
		offscreen.saveGlobalState();
		offscreen.setClipRect(clip);
		offscreen.clearRect(clip);
		{
			CDrawContext::Transform shift(offscreen,
			                              CGraphicsTransform().translate(-grid.origin.x, -grid.origin.y));
			complete = drawPicture(&offscreen, v);
		}
		offscreen.restoreGlobalState();
	}
	offscreen.endDraw();
	if (!complete)
		return false;
	pictureShows = now;
	pictureValid = true;
	return true;
}

void Ped::drawImage(CDrawContext* context)
{
	const Shown now = shown();
	// A paint of a state the window was not asked for leaves the screen
	// mixed: the next invalidation repaints the whole view.
	screenKnown = screenKnown && now == screenShows;
	if (!now.live)
		return;
	const CRect v = getViewSize();
	const Grid grid = gridOf(*context, v);
	if (!(pictureValid && canvas.context && now == pictureShows && grid == pictureGrid) &&
	    !updatePicture(now, v, grid))
	{
		// Drawn again once the store has built the missing piece.
		screenKnown = false;
		drawPicture(context, v);
		return;
	}
	context->drawBitmap(canvas.context->getBitmap(), CRect(grid.origin, grid.size), CPoint(0, 0), 1.f);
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
	body = p;
	bodyView = v;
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
