#pragma once
// The fixed wiring under the unit picture of the routing page: the lines from
// the jacks and ports down to the rows of routing switches and into the
// collecting lines, and the bent wire of one route that the switch panel
// shows while the route is on. Each straight piece a wire drew is a shown
// picture of its own, its stroke's box, so that a layout check can tell a
// caption lying over a wire.

#include "app/views/OX_Device_Measurements.h"

#include "toolkit/views/QVView.h"
#include "toolkit/views/ShownParts.h"

#include <vector>

// One straight wire, its ends as fractions of the wiring view.
struct WiringSegment
{
	double x1, y1, x2, y2;
};

// The wires of a model number's family; none for a model above 12.
std::vector<WiringSegment> wiringSegments(int model);

class OXWriring : public QVView, public OX_Device_Measurements, public ShownParts
{
public:
	OXWriring(const CRect& rect, float scale);

	// The family and model are read from the current unit's header at every
	// draw; a model above 12 draws nothing.
	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return nullptr; }
};

// One L-shaped line: down from (left, top) of the given rect to (left,
// bottom), then across to (right, bottom), leftward when right lies left of
// left. The view itself covers the normalised rect grown by one line width
// on every side, so that a container's clip keeps the whole stroke, even of
// a line without width.
class BentLine : public QVView, public ShownParts
{
public:
	BentLine(const CRect& line, float scale);

	const bool leftward;

	// Where the line leaves its source: the top of its vertical leg.
	CPoint start() const;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return nullptr; }
};
