/*
 * Turns the calls a path reader makes on its sink into a list of elements, in the order they
 * arrive. A test compares that list with one written with the short builders M, L, C and Z, which
 * the sink itself also uses, and a mismatch can be printed as path-like text.
 */
#pragma once
// A path sink that keeps what it receives, for table tests of the readers.

#include "toolkit/vector/SVGPathData.h"

#include <cmath>
#include <ostream>
#include <vector>

struct PathElement
{
	char kind; // 'M' begin, 'L' line, 'C' cubic, 'Z' close
	double v[6];
};

inline bool operator==(const PathElement& a, const PathElement& b)
{
	if (a.kind != b.kind)
		return false;
	// All six values are compared whatever the kind, which works because the builders fill the
	// unused ones with 0.
	for (int i = 0; i < 6; ++i)
		if (std::fabs(a.v[i] - b.v[i]) > 1e-9)
			return false;
	return true;
}

inline std::ostream& operator<<(std::ostream& os, const PathElement& e)
{
	os << e.kind;
	const int n = e.kind == 'C' ? 6 : e.kind == 'Z' ? 0 : 2;
	for (int i = 0; i < n; ++i)
		os << ' ' << e.v[i];
	return os;
}

inline PathElement M(double x, double y) { return {'M', {x, y, 0, 0, 0, 0}}; }
inline PathElement L(double x, double y) { return {'L', {x, y, 0, 0, 0, 0}}; }
inline PathElement C(double a, double b, double c, double d, double e, double f)
{
	return {'C', {a, b, c, d, e, f}};
}
inline PathElement Z() { return {'Z', {0, 0, 0, 0, 0, 0}}; }

class RecordingSink : public QVPathSink
{
public:
	void beginSubpath(double x, double y) override { elements.push_back(M(x, y)); }
	void addLine(double x, double y) override { elements.push_back(L(x, y)); }
	void addBezierCurve(double a, double b, double c, double d, double e, double f) override
	{
		elements.push_back(C(a, b, c, d, e, f));
	}
	void closeSubpath() override { elements.push_back(Z()); }

	std::vector<PathElement> elements;
};
