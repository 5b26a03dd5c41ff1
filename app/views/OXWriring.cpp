#include "app/views/OXWriring.h"

#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <iterator>
#include <utility>

using namespace VSTGUI;

namespace {

const CColor kWire(255, 0, 0, 255);

// A bent line's view: its normalised rect and one line width around it.
CRect grown(CRect line, float scale)
{
	line.normalize();
	return line.extend(scale, scale);
}

// The box a straight stroke of the given width covers between two points.
CRect strokeBox(const CPoint& a, const CPoint& b, double width)
{
	CRect box(a.x, a.y, b.x, b.y);
	box.normalize();
	return box.extend(width / 2, width / 2);
}

// The wiring of one family, as fractions of the view: the jack columns (each
// two segments, from jackTop down to the switch gap and on to jackBottom),
// then the fixed segments of the port columns and the collecting lines.
struct Wiring
{
	int jacks;
	double x0, dx;
	double jackTop, jackBottom;
	WiringSegment fixed[6];
};

const Wiring kFamily0{1,
                      0.41,
                      0.0,
                      0.441,
                      0.775,
                      {{0.573, 0.46, 0.573, 0.577},
                       {0.573, 0.661, 0.573, 0.683},
                       {0.41, 0.775, 0.648, 0.775},
                       {0.601, 0.46, 0.601, 0.555},
                       {0.601, 0.555, 0.648, 0.555},
                       {0.648, 0.555, 0.648, 0.775}}};
const Wiring kFamily1{4,
                      0.212,
                      0.075,
                      0.441,
                      0.775,
                      {{0.665, 0.428, 0.665, 0.577},
                       {0.665, 0.661, 0.665, 0.683},
                       {0.212, 0.775, 0.73, 0.775},
                       {0.686, 0.428, 0.686, 0.555},
                       {0.686, 0.555, 0.73, 0.555},
                       {0.73, 0.555, 0.73, 0.775}}};

// The I/O families share one shape: two port columns with the switch gaps,
// the DIN-out column down to the DIN line and the bent path to USB.
struct IOShape
{
	int jacks;
	double x0, dx, jackTop;
	double midX, midTop;   // the USB-in column and the bent path's start
	double leftX, leftTop; // the DIN-in column
	double outX;           // the DIN-out column
	double bendX, bendY;   // where the bent path turns
};

const IOShape kFamily2{3, 0.231, 0.0925, 0.36, 0.67, 0.375, 0.59, 0.34, 0.765, 0.686, 0.44};
const IOShape kModel10{4, 0.2332, 0.0682, 0.325, 0.692, 0.34, 0.5825, 0.31, 0.769, 0.705, 0.42};
const IOShape kFamily8{4, 0.222, 0.0716, 0.372, 0.67, 0.376, 0.586, 0.35, 0.776, 0.682, 0.44};

void ioSegments(const IOShape& s, std::vector<WiringSegment>& out)
{
	for (int i = 0; i < s.jacks; ++i)
	{
		const double x = s.x0 + i * s.dx;
		out.push_back({x, s.jackTop, x, 0.577});
		out.push_back({x, 0.661, x, 0.683});
	}
	for (const auto& [x, top] : {std::pair{s.midX, s.midTop}, std::pair{s.leftX, s.leftTop}})
	{
		out.push_back({x, top, x, 0.475});
		out.push_back({x, 0.555, x, 0.577});
		out.push_back({x, 0.661, x, 0.683});
	}
	out.push_back({s.outX, s.leftTop, s.outX, 0.475});
	out.push_back({s.outX, 0.555, s.outX, 0.91});
	out.push_back({s.bendX, s.midTop, s.bendX, s.bendY});
	out.push_back({s.bendX, s.bendY, 0.73, s.bendY});
	out.push_back({0.73, s.bendY, 0.73, 0.475});
	out.push_back({0.73, 0.555, 0.73, 0.775});
}

void usbOnlySegments(const Wiring& w, std::vector<WiringSegment>& out)
{
	for (int i = 0; i < w.jacks; ++i)
	{
		const double x = w.x0 + i * w.dx;
		out.push_back({x, w.jackTop, x, 0.577});
		out.push_back({x, 0.661, x, w.jackBottom});
	}
	out.insert(out.end(), std::begin(w.fixed), std::end(w.fixed));
}

} // namespace

std::vector<WiringSegment> wiringSegments(int model)
{
	std::vector<WiringSegment> s;
	switch (familyOfType(model))
	{
	case 0:
		usbOnlySegments(kFamily0, s);
		break;
	case 1:
		usbOnlySegments(kFamily1, s);
		break;
	case 2:
		ioSegments(kFamily2, s);
		break;
	case 8:
		ioSegments(model == 10 ? kModel10 : kFamily8, s);
		break;
	default:
		break;
	}
	return s;
}

OXWriring::OXWriring(const CRect& rect, float scale) : QVView(rect, scale) { setMouseEnabled(false); }

void OXWriring::drawImage(CDrawContext* context)
{
	model = curDevMem.load().modelType();
	layoutClass = familyOfType(model);
	const CRect r = getViewSize();
	context->setFrameColor(kWire);
	context->setLineWidth(getScaler());
	context->setLineStyle(kLineSolid);
	clearParts();
	size_t slot = 0;
	for (const WiringSegment& g : wiringSegments(model))
	{
		const CPoint a = getPoint(r, g.x1, g.y1), b = getPoint(r, g.x2, g.y2);
		context->drawLine(a, b);
		setPicturePart(slot++, strokeBox(a, b, getScaler()));
	}
}

BentLine::BentLine(const CRect& line, float scale)
    : QVView(grown(line, scale), scale), leftward(line.right < line.left)
{
	setMouseEnabled(false);
}

CPoint BentLine::start() const
{
	const double pad = getScaler();
	CRect r = getViewSize();
	r.inset(pad, pad);
	return CPoint(leftward ? r.right : r.left, r.top);
}

void BentLine::drawImage(CDrawContext* context)
{
	const double pad = getScaler();
	CRect r = getViewSize();
	r.inset(pad, pad);
	const CPoint from = start();
	const double end = leftward ? r.left : r.right;
	auto path = owned(context->createGraphicsPath());
	if (!path)
		return;
	const CPoint bend(from.x, r.bottom), to(end, r.bottom);
	path->beginSubpath(from);
	path->addLine(bend);
	path->addLine(to);
	context->setFrameColor(kWire);
	context->setLineWidth(getScaler());
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
	// A leg of no length draws nothing.
	clearParts();
	if (bend.y > from.y)
		setPicturePart(0, strokeBox(from, bend, getScaler()));
	if (to.x != bend.x)
		setPicturePart(1, strokeBox(bend, to, getScaler()));
}
