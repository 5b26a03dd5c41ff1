#pragma once
// Reading of SVG path data into a stream of outline elements.
//
// The reader knows nothing of the drawing layer: it emits moves, lines,
// cubic curves and closes into a QVPathSink, which the vector path container
// replays into a graphics path, and which the tests and the fuzzer record.
// Every coordinate that reaches a sink is finite; data that would produce a
// non-finite point ends the outline there.

#include <cstddef>

class QVPathSink
{
public:
	virtual ~QVPathSink() = default;
	virtual void beginSubpath(double x, double y) = 0;
	virtual void addLine(double x, double y) = 0;
	virtual void addBezierCurve(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
	virtual void closeSubpath() = 0;
};

namespace qvsvg {

// Full turn and quarter turn as the artwork's arc splitting counts them; the
// quarter is slightly less than pi/2, so an exact half turn becomes three
// segments and an exact quarter turn two.
constexpr double kTwoPi = 6.28318530718;
constexpr double kQuarterTurn = 1.57079632679;

// The angle from vector u to vector v, counter-clockwise in the mathematical
// sense, in [0, kTwoPi).
double vectorAngle(double ux, double uy, double vx, double vy);

// Adds the elliptical arc of the seven path-data numbers (rx, ry, x-axis
// rotation in degrees, large-arc flag, sweep flag, end x, end y) from the
// current point (curX, curY) as cubic segments of at most a quarter turn.
// The end is relative to the current point unless absolute is set. Returns
// false, having added only finite segments, when the arc has no finite form.
bool addArc(QVPathSink& sink, const double numbers[7], double curX, double curY, bool absolute);

// Converts number text made of "-", ".", digits and "e" as a decimal
// conversion would (the longest leading part that forms a number; an empty or
// numberless text gives 0), independent of the process locale. A magnitude
// too large for a double gives an infinity, one too small gives 0.
double parseNumber(const char* text, std::size_t length);

// Reads zero-terminated path data (see addPathData) and emits its outline.
void addPathData(QVPathSink& sink, const char* data);

// The same for data of a known length, which need not be terminated.
void addPathData(QVPathSink& sink, const char* data, std::size_t length);

} // namespace qvsvg
