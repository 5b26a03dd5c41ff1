#include "toolkit/vector/SVGPathData.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace qvsvg {

namespace {

// Longer number text is cut here; the extra characters are ignored.
constexpr std::size_t kMaxNumberText = 39;

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The reader takes radii and rotation in single precision; a value beyond
// the float range has no such form.
bool toFloat(double v, double& out)
{
	if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
		return false;
	out = static_cast<float>(v);
	return true;
}

int numberCount(char command)
{
	switch (command)
	{
	case 'M':
	case 'm':
	case 'L':
	case 'l':
	case 't':
		return 2;
	case 'H':
	case 'h':
	case 'V':
	case 'v':
		return 1;
	case 'C':
	case 'c':
		return 6;
	case 'S':
	case 's':
	case 'Q':
	case 'q':
		return 4;
	case 'A':
	case 'a':
		return 7;
	case 'Z':
	case 'z':
		return 0;
	default:
		return -1;
	}
}

class Reader
{
public:
	explicit Reader(QVPathSink& s) : sink(s) {}

	void read(const char* data, std::size_t length)
	{
		for (std::size_t i = 0; i < length && !failed; ++i)
		{
			const char ch = data[i];
			if (numberCount(ch) >= 0)
				startCommand(ch);
			else if (ch == '-' || ch == '.' || ch == 'e' || (ch >= '0' && ch <= '9'))
			{
				if (textLength < kMaxNumberText)
					text[textLength++] = ch;
			}
			else if (ch == ',')
				endNumber();
			else if (ch == ' ' && textLength > 0)
				endNumber();
			// Everything else, '+' among it, is skipped and ends no number.
		}
	}

private:
	void startCommand(char letter)
	{
		// Data written without a blank before the letter ("M10 20L30 40 ")
		// still hands its last number to the command it belongs to.
		if (textLength > 0)
			endNumber();
		if (failed)
			return;
		command = letter;
		needed = numberCount(letter);
		collected = 0;
		subpathBegun = false;
		if (needed == 0)
		{
			close();
			command = 0; // numbers after a close belong to no command
		}
	}

	void endNumber()
	{
		const double value = parseNumber(text, textLength);
		textLength = 0;
		if (command == 0)
			return;
		numbers[collected++] = value;
		if (collected == needed)
		{
			collected = 0;
			execute();
		}
	}

	// Data that draws before its first move starts from the current point.
	void ensureSubpath()
	{
		if (!anySubpath)
		{
			sink.beginSubpath(px, py);
			anySubpath = true;
			sx = px;
			sy = py;
		}
	}

	void line(double x, double y)
	{
		if (!finite(x, y))
		{
			failed = true;
			return;
		}
		ensureSubpath();
		sink.addLine(x, y);
		px = x;
		py = y;
	}

	void cubic(double c1x, double c1y, double c2x, double c2y, double x, double y)
	{
		if (!finite(c1x, c1y) || !finite(c2x, c2y) || !finite(x, y))
		{
			failed = true;
			return;
		}
		ensureSubpath();
		sink.addBezierCurve(c1x, c1y, c2x, c2y, x, y);
		px = x;
		py = y;
	}

	// A quadratic goes in as the cubic whose second control is the end.
	void quadratic(double qx, double qy, double x, double y)
	{
		cubic(qx, qy, x, y, x, y);
		lastQuadX = qx;
		lastQuadY = qy;
	}

	void close()
	{
		if (anySubpath)
			sink.closeSubpath();
		px = sx;
		py = sy;
		prevCubic = prevQuad = false;
	}

	void execute()
	{
		const double* n = numbers;
		const bool rel = command >= 'a';
		const double ox = rel ? px : 0.0;
		const double oy = rel ? py : 0.0;
		bool cubicNow = false;
		bool quadNow = false;
		switch (command)
		{
		case 'M':
		case 'm':
			move(ox + n[0], oy + n[1]);
			break;
		case 'L':
		case 'l':
			line(ox + n[0], oy + n[1]);
			break;
		case 'H':
		case 'h':
			line(ox + n[0], py);
			break;
		case 'V':
		case 'v':
			line(px, oy + n[0]);
			break;
		case 'C':
		case 'c':
			cubic(ox + n[0], oy + n[1], ox + n[2], oy + n[3], ox + n[4], oy + n[5]);
			lastC2X = ox + n[2];
			lastC2Y = oy + n[3];
			cubicNow = true;
			break;
		case 'S':
		case 's':
			smoothCubic(ox + n[0], oy + n[1], ox + n[2], oy + n[3]);
			cubicNow = true;
			break;
		case 'Q':
		case 'q':
			quadratic(ox + n[0], oy + n[1], ox + n[2], oy + n[3]);
			quadNow = true;
			break;
		case 't':
			smoothQuadratic(px + n[0], py + n[1]);
			quadNow = true;
			break;
		case 'A':
		case 'a':
			arc(ox + n[5], oy + n[6]);
			break;
		default:
			break;
		}
		prevCubic = cubicNow;
		prevQuad = quadNow;
	}

	// The first point of a move starts a subpath; the others are lines.
	void move(double x, double y)
	{
		if (subpathBegun)
			line(x, y);
		else if (!finite(x, y))
			failed = true;
		else
		{
			sink.beginSubpath(x, y);
			anySubpath = subpathBegun = true;
			px = sx = x;
			py = sy = y;
		}
	}

	// The first control mirrors the previous cubic's second one about P.
	void smoothCubic(double c2x, double c2y, double x, double y)
	{
		const double c1x = prevCubic ? 2 * px - lastC2X : px;
		const double c1y = prevCubic ? 2 * py - lastC2Y : py;
		lastC2X = c2x;
		lastC2Y = c2y;
		cubic(c1x, c1y, lastC2X, lastC2Y, x, y);
	}

	// The control mirrors the previous quadratic's about P.
	void smoothQuadratic(double x, double y)
	{
		const double qx = prevQuad ? 2 * px - lastQuadX : px;
		const double qy = prevQuad ? 2 * py - lastQuadY : py;
		quadratic(qx, qy, x, y);
	}

	void arc(double ex, double ey)
	{
		ensureSubpath();
		if (!finite(ex, ey) || !addArc(sink, numbers, px, py, command == 'A'))
			failed = true;
		px = ex;
		py = ey;
	}

	QVPathSink& sink;
	double px = 0, py = 0; // current point
	double sx = 0, sy = 0; // start of the current subpath
	double lastC2X = 0, lastC2Y = 0;
	double lastQuadX = 0, lastQuadY = 0;
	double numbers[7] = {};
	char text[kMaxNumberText] = {};
	std::size_t textLength = 0;
	char command = 0;
	int needed = 0;
	int collected = 0;
	bool prevCubic = false;
	bool prevQuad = false;
	bool subpathBegun = false;
	bool anySubpath = false; // something to join a line or a curve to
	bool failed = false;
};

} // namespace

double parseNumber(const char* text, std::size_t length)
{
	double value = 0;
	const auto result = std::from_chars(text, text + length, value);
	if (result.ec == std::errc::result_out_of_range)
	{
		const char* e = static_cast<const char*>(std::memchr(text, 'e', length));
		const bool tiny = e && e + 1 < text + length && e[1] == '-';
		value = tiny ? 0.0 : HUGE_VAL;
		if (length > 0 && text[0] == '-')
			value = -value;
	}
	else if (result.ec != std::errc())
		value = 0;
	return value;
}

double vectorAngle(double ux, double uy, double vx, double vy)
{
	const double a = std::atan2(uy, ux);
	const double b = std::atan2(vy, vx);
	return b >= a ? b - a : kTwoPi - (a - b);
}

namespace {

// An ellipse arc in centre form: centre, radii, the rotation's cosine and
// sine, the start angle and the signed sweep.
struct CentreArc
{
	double cx, cy, rx, ry, c, s, theta, sweepAngle;
};

// The centre form of the arc from (x1, y1) to (x2, y2); radii too small to
// reach the end grow until they do. False when a value is not finite.
bool toCentreForm(double x1, double y1, double x2, double y2, double rx, double ry, double rotation,
                  double large, double sweep, CentreArc& arc)
{
	const double phi = rotation * 0.01745329251;
	const double c = std::cos(phi);
	const double s = std::sin(phi);
	const double hx = (x1 - x2) / 2;
	const double hy = (y1 - y2) / 2;
	const double xp = c * hx + s * hy;
	const double yp = -s * hx + c * hy;

	const double rx2 = rx * rx, ry2 = ry * ry;
	const double q = rx2 * ry2 - rx2 * yp * yp - ry2 * xp * xp;
	double k = 0;
	if (q < 0)
	{
		const double grow = std::sqrt(1 - q / (rx2 * ry2));
		rx *= grow;
		ry *= grow;
	}
	else
	{
		k = std::sqrt(q / (rx2 * yp * yp + ry2 * xp * xp));
		if ((large == 1 && sweep == 1) || (large == 0 && sweep == 0))
			k = -k;
	}
	const double cxp = k * rx * yp / ry;
	const double cyp = -k * ry * xp / rx;
	const double cx = c * cxp - s * cyp + (x1 + x2) / 2;
	const double cy = s * cxp + c * cyp + (y1 + y2) / 2;

	const double ux = (xp - cxp) / rx, uy = (yp - cyp) / ry;
	const double vx = (-xp - cxp) / rx, vy = (-yp - cyp) / ry;
	const double theta = vectorAngle(1, 0, ux, uy);
	double sweepAngle = vectorAngle(ux, uy, vx, vy);
	if (sweep == 0 && sweepAngle > 0)
		sweepAngle -= kTwoPi;
	else if (sweep != 0 && sweepAngle < 0)
		sweepAngle += kTwoPi;
	if (!std::isfinite(sweepAngle) || !std::isfinite(theta) || !finite(cx, cy) || !finite(rx, ry))
		return false;
	arc = {cx, cy, rx, ry, c, s, theta, sweepAngle};
	return true;
}

// The arc as cubics of at most a quarter turn each, from (x1, y1).
bool addCurves(QVPathSink& sink, const CentreArc& arc, double x1, double y1)
{
	const int segments = static_cast<int>(std::ceil(std::fabs(arc.sweepAngle) / kQuarterTurn));
	if (segments == 0)
		return true;
	const double delta = arc.sweepAngle / segments;
	const double sq = std::sin(delta / 4);
	const double t = 2.6666666666666665 * sq * sq / std::sin(delta / 2);

	const double cx = arc.cx, cy = arc.cy, rx = arc.rx, ry = arc.ry, c = arc.c, s = arc.s;
	auto ex = [&](double a) { return cx + rx * c * std::cos(a) - ry * s * std::sin(a); };
	auto ey = [&](double a) { return cy + rx * s * std::cos(a) + ry * c * std::sin(a); };
	auto dx = [&](double a) { return -rx * c * std::sin(a) - ry * s * std::cos(a); };
	auto dy = [&](double a) { return -rx * s * std::sin(a) + ry * c * std::cos(a); };

	double theta = arc.theta;
	double sx = x1, sy = y1;
	for (int i = 0; i < segments; ++i)
	{
		const double next = theta + delta;
		const double endX = ex(next), endY = ey(next);
		const double c1x = sx + t * dx(theta), c1y = sy + t * dy(theta);
		const double c2x = endX - t * dx(next), c2y = endY - t * dy(next);
		if (!finite(c1x, c1y) || !finite(c2x, c2y) || !finite(endX, endY))
			return false;
		sink.addBezierCurve(c1x, c1y, c2x, c2y, endX, endY);
		sx = endX;
		sy = endY;
		theta = next;
	}
	return true;
}

} // namespace

bool addArc(QVPathSink& sink, const double n[7], double x1, double y1, bool absolute)
{
	const double x2 = absolute ? n[5] : x1 + n[5];
	const double y2 = absolute ? n[6] : y1 + n[6];
	if (!finite(x2, y2) || !finite(x1, y1))
		return false;
	if (x2 == x1 && y2 == y1)
		return true;
	double rx, ry, rotation;
	if (!toFloat(std::fabs(n[0]), rx) || !toFloat(std::fabs(n[1]), ry) || !toFloat(n[2], rotation))
		return false;
	if (rx == 0 || ry == 0)
	{
		sink.addLine(x2, y2);
		return true;
	}
	CentreArc arc;
	if (!toCentreForm(x1, y1, x2, y2, rx, ry, rotation, n[3], n[4], arc))
		return false;
	return addCurves(sink, arc, x1, y1);
}

void addPathData(QVPathSink& sink, const char* data, std::size_t length)
{
	if (!data)
		return;
	Reader(sink).read(data, length);
}

void addPathData(QVPathSink& sink, const char* data)
{
	if (!data)
		return;
	addPathData(sink, data, std::strlen(data));
}

} // namespace qvsvg
