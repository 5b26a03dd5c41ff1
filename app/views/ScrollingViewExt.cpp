/*
 * Records recent samples in rings and turns them into line pieces and dots. appendSample writes
 * one entry to each ring, so index k means the same tick in all five. drawWaveform sets the line
 * width and runs traceInto, which walks from the newest sample to older ones, cuts the lines at
 * the keep-out rects and hands the rest to a Drawer. The drawer here gathers most of it in paths
 * that reach the context only in finish(), so that call must follow the trace.
 */
#include "app/views/ScrollingViewExt.h"

#include "platform/gui/CDrawContext.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

namespace {

// Black at 0.4.
const CColor kPositionColour(0, 0, 0, 102);

// Grows half as fast as the scale: 1 at scale 1, 1.5 at scale 2.
double lineWidthAt(float s) { return (s - 1) * 0.5 + 1; }

// The stretch [t0, t1] of the segment a..b inside r grown by pad on every
// side; false when the segment misses it.
bool stretchInside(const CPoint& a, const CPoint& b, CRect r, double pad, double& t0, double& t1)
{
	r.extend(pad, pad);
	// Liang-Barsky clipping: on a + t * (b - a), the point is within edge i (left, right, top,
	// bottom) while d[i] * t <= q[i]. With a.x = 0, b.x = 10 and the left edge at 4, d is -10 and
	// q is -4, so t0 rises to 0.4.
	const double d[4] = {a.x - b.x, b.x - a.x, a.y - b.y, b.y - a.y};
	const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
	t0 = 0;
	t1 = 1;
	for (int i = 0; i < 4; ++i)
	{
		// Parallel to this edge: the segment is either wholly beyond it or not limited by it, and
		// dividing by d[i] must be avoided.
		if (d[i] == 0)
		{
			if (q[i] < 0)
				return false;
			continue;
		}
		const double t = q[i] / d[i];
		if (d[i] < 0)
			t0 = std::max(t0, t);
		else
			t1 = std::min(t1, t);
	}
	return t0 < t1;
}

// Hands the pieces of a..b outside every rect of keepOut (grown by pad) to
// emit.
template <typename Emit>
void emitOutside(const CPoint& a, const CPoint& b, std::span<const CRect> keepOut, double pad,
                 const Emit& emit)
{
	// Handles one rect per call. A segment clear of the first rect goes on whole; otherwise the
	// pieces before t0 and after t1 go on separately to the remaining rects, and a segment wholly
	// covered emits nothing.
	double t0, t1;
	if (keepOut.empty())
		emit(a, b);
	else if (!stretchInside(a, b, keepOut.front(), pad, t0, t1))
		emitOutside(a, b, keepOut.subspan(1), pad, emit);
	else
	{
		const auto at = [&](double t) { return CPoint(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); };
		if (t0 > 0)
			emitOutside(a, at(t0), keepOut.subspan(1), pad, emit);
		if (t1 < 1)
			emitOutside(at(t1), b, keepOut.subspan(1), pad, emit);
	}
}

// Draws what the trace hands over into a context: the lines of one colour
// gathered in one path, stroked once; a shaded segment on its own.
class ContextDrawer : public ScrollingViewExt::Drawer
{
public:
	ContextDrawer(CDrawContext* c, bool shading, SharedPointer<CGraphicsPath> (&paths)[4])
	    : c(c), shading(shading), level(*paths[0]), position(*paths[1]), dots(*paths[2]), segment(*paths[3])
	{
		// The paths outlive the draw, so the previous trace's points must go before new ones are
		// added.
		for (auto& p : paths)
			p->clear();
	}
	void levelLine(const CPoint& a, const CPoint& b, float sample) override
	{
		if (!shading)
		{
			level.beginSubpath(a);
			level.addLine(b);
			return;
		}
		// Stroked at once because its colour depends on its sample, so shaded level lines lie
		// beneath everything finish() draws.
		segment.clear();
		segment.beginSubpath(a);
		segment.addLine(b);
		c->setFrameColor(QVDrawTools::alpha(kWhiteCColor, 0.01 + 0.99 * sample));
		c->drawGraphicsPath(&segment, CDrawContext::kPathStroked);
	}
	void positionLine(const CPoint& a, const CPoint& b) override
	{
		position.beginSubpath(a);
		position.addLine(b);
	}
	void splashDot(const CRect& dot) override { dots.addEllipse(dot); }
	void finish()
	{
		// The order sets what covers what: the position line lowest, then the plain level line,
		// then the dots.
		c->setFrameColor(kPositionColour);
		if (!position.isEmpty())
			c->drawGraphicsPath(&position, CDrawContext::kPathStroked);
		c->setFrameColor(kWhiteCColor);
		if (!level.isEmpty())
			c->drawGraphicsPath(&level, CDrawContext::kPathStroked);
		c->setFillColor(kWhiteCColor);
		if (!dots.isEmpty())
			c->drawGraphicsPath(&dots, CDrawContext::kPathFilled);
	}

private:
	CDrawContext* c;
	bool shading;
	CGraphicsPath& level;
	CGraphicsPath& position;
	CGraphicsPath& dots;
	CGraphicsPath& segment;
};

} // namespace

void ScrollingViewExt::appendSample(float level, float position, uint8_t gate, float splash, uint8_t flags)
{
	started = true;
	// A NaN or infinity is stored as 0, which keeps it out of the coordinate arithmetic while the
	// rings still advance together.
	levelRing.append(std::isfinite(level) ? level : 0.f);
	positionRing.append(std::isfinite(position) ? position : 0.f);
	gateRing.append(gate);
	splashRing.append(std::isfinite(splash) ? splash : 0.f);
	flagRing.append(flags);
}

void ScrollingViewExt::setNewestSplash(float v)
{
	if (splashRing.count == 0 || !std::isfinite(v))
		return;
	splashRing.newestSlot() = v;
}

CRect ScrollingViewExt::traceRect(const CRect& v, float s)
{
	CRect r = QVDrawTools::getSmallerRect(v, 0.908, 0.908, 3);
	r.offset(-s, 0);
	return r;
}

void ScrollingViewExt::traceInto(const CRect& r, float s, Drawer& drawer,
                                 std::span<const CRect> keepOut) const
{
	uint32_t n = levelRing.count;
	if (n == 0 || s <= 0)
		return;
	const double perSample = r.getWidth() / s;
	// Limits the walk to the samples that fit the width: 300 pixels at scale 2 show at most 150.
	n = std::min<uint32_t>(n, perSample > 0 ? static_cast<uint32_t>(perSample) : 0);
	const double h = r.getHeight();
	auto row = [&](double v) { return r.bottom - v * h; };
	const double step = 0.05 * h;
	// A stroke reaches half its width beyond its line.
	const double pad = lineWidthAt(s) / 2;
	const auto levelLine = [&](const CPoint& a, const CPoint& b, float sample) {
		emitOutside(a, b, keepOut, pad,
		            [&](const CPoint& p, const CPoint& q) { drawer.levelLine(p, q, sample); });
	};

	// Both lines start at the newest sample, so the segment for k = 0 has no length.
	CPoint level(r.right, row(levelRing.newest()));
	CPoint position(r.right, row(positionRing.newest()));
	for (uint32_t k = 0; k < n; ++k)
	{
		const double x = r.right - k * s;
		if (x < r.left)
			break;
		const CPoint nextLevel(x, row(levelRing.newest(k)));
		const CPoint nextPosition(x, row(positionRing.newest(k)));
		const double g = gateRing.newest(k) / gateScale * h;
		// Here the gate only decides whether the line shows. The position still moves on below for
		// a hidden tick, which leaves a gap instead of a line bridging it.
		if ((flagRing.newest(k) & 0x40) && g != 0)
			emitOutside(position, nextPosition, keepOut, pad,
			            [&](const CPoint& p, const CPoint& q) { drawer.positionLine(p, q); });
		const double distance = std::fabs(nextLevel.y - level.y);
		if (distance <= step)
			levelLine(level, nextLevel, levelRing.newest(k));
		else
		{
			// A steep jump in short pieces, as the unit's own display draws it.
			const int m = static_cast<int>(distance / step + 0.5);
			// With h = 200 the step is 10, so a jump of 34 gives m = 3 pieces of about 11.3 each.
			for (int i = 0; i < m; ++i)
			{
				const CPoint a(level.x + (nextLevel.x - level.x) * i / m,
				               level.y + (nextLevel.y - level.y) * i / m);
				const CPoint b(level.x + (nextLevel.x - level.x) * (i + 1) / m,
				               level.y + (nextLevel.y - level.y) * (i + 1) / m);
				levelLine(a, b, levelRing.newest(k));
			}
		}
		level = nextLevel;
		position = nextPosition;
	}

	const CRect dots = QVDrawTools::getSmallerRect(r, static_cast<int>(2 * s), static_cast<int>(2 * s));
	for (uint32_t k = 0; k < n; ++k)
	{
		const float v = splashRing.newest(k);
		if (!(v > 0))
			continue;
		// k = 0 lies on the right edge and older dots move left in proportion to perSample; a
		// splash of 1 lies on the top edge.
		const CPoint c(dots.left + (1 - k / perSample) * dots.getWidth(),
		               dots.top + (1 - v) * dots.getHeight());
		const CRect dot(c.x - s, c.y - s, c.x + s, c.y + s);
		if (std::none_of(keepOut.begin(), keepOut.end(), [&](const CRect& k) { return dot.rectOverlap(k); }))
			drawer.splashDot(dot);
	}
}

void ScrollingViewExt::drawWaveform(CDrawContext* context, const CRect& rect, std::span<const CRect> keepOut)
{
	const float s = owner ? owner->getScaler() : 1.f;
	context->setFrameColor(traceColour);
	context->setFillColor(traceColour);
	context->setLineWidth(lineWidthAt(s));
	// Must come before the ContextDrawer, whose constructor dereferences all four paths.
	for (auto& p : paths)
		if (!p)
			p = owned(new CGraphicsPath());
	ContextDrawer drawer(context, levelShading, paths);
	traceInto(rect, s, drawer, keepOut);
	drawer.finish();
}
