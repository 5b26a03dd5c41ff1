#include "toolkit/vector/SVGSupport.h"

#include "toolkit/draw/QVDrawTools.h"
#include "toolkit/vector/QVGraphicsPathSink.h"
#include "toolkit/vector/SVGPathData.h"

#include <cmath>

using namespace VSTGUI;

namespace {

bool isCommand(char c)
{
	switch (c)
	{
	case 'm':
	case 'M':
	case 'l':
	case 'L':
	case 'h':
	case 'H':
	case 'v':
	case 'V':
	case 'c':
	case 'C':
	case 'z':
		return true;
	default:
		return false;
	}
}

struct Slot
{
	double x = 0, y = 0;
	char command = 0;
};

} // namespace

void SVGSupport::addToSink(QVPathSink& sink, const char* data)
{
	if (!data)
		return;
	// Pass 1: the points, and at each slot the command that starts there.
	Slot slots[kMaxPoints];
	std::size_t count = 0;
	char text[kMaxNumberText];
	std::size_t textLength = 0;
	double pendingX = 0;
	bool havePendingX = false;
	for (const char* p = data; *p; ++p)
	{
		const char ch = *p;
		if (isCommand(ch))
		{
			if (count < kMaxPoints)
				slots[count].command = ch;
			if (ch == 'z' && count < kMaxPoints)
				++count; // a close takes a slot of its own
		}
		else if (ch == '-' || ch == '.' || ch == 'e' || (ch >= '0' && ch <= '9'))
		{
			if (textLength < kMaxNumberText)
				text[textLength++] = ch;
		}
		else if (ch == ',')
		{
			pendingX = qvsvg::parseNumber(text, textLength);
			havePendingX = true;
			textLength = 0;
		}
		else if (ch == ' ' && textLength > 0 && havePendingX)
		{
			const double y = qvsvg::parseNumber(text, textLength);
			textLength = 0;
			havePendingX = false;
			if (count < kMaxPoints && std::isfinite(pendingX) && std::isfinite(y))
			{
				slots[count].x = pendingX;
				slots[count].y = y;
				++count;
			}
		}
	}

	// Pass 2: drawing. P is the current point, S the subpath start.
	double px = 0, py = 0, sx = 0, sy = 0;
	char command = 0;
	bool begun = false; // the m or M of this command placed its first point
	bool anySubpath = false;
	std::size_t group = 0; // points of the curve being collected
	double curve[6] = {};
	for (std::size_t i = 0; i < count; ++i)
	{
		const Slot& slot = slots[i];
		if (slot.command)
		{
			command = slot.command;
			begun = false;
			group = 0;
			if (command == 'z')
			{
				if (anySubpath)
					sink.closeSubpath();
				px = sx;
				py = sy;
				continue;
			}
		}
		if (!command || command == 'z')
			continue;
		const bool rel = command >= 'a';
		const double x = rel ? px + slot.x : slot.x;
		const double y = rel ? py + slot.y : slot.y;
		switch (command)
		{
		case 'm':
		case 'M':
			if (!begun)
			{
				sink.beginSubpath(x, y);
				begun = anySubpath = true;
				sx = x;
				sy = y;
			}
			else
				sink.addLine(x, y);
			px = x;
			py = y;
			break;
		case 'c':
		case 'C':
			// Each point of a group is relative to P before the curve.
			curve[2 * group] = x;
			curve[2 * group + 1] = y;
			if (++group == 3)
			{
				group = 0;
				if (!anySubpath)
				{
					sink.beginSubpath(px, py);
					anySubpath = true;
				}
				sink.addBezierCurve(curve[0], curve[1], curve[2], curve[3], curve[4], curve[5]);
				px = curve[4];
				py = curve[5];
			}
			break;
		default:
		{
			// l and L take the pair; h, H, v and V the pair's first number.
			double lx = x, ly = y;
			if (command == 'h' || command == 'H')
				ly = py, lx = rel ? px + slot.x : slot.x;
			else if (command == 'v' || command == 'V')
				lx = px, ly = rel ? py + slot.x : slot.x;
			if (!anySubpath)
			{
				sink.beginSubpath(px, py);
				anySubpath = true;
			}
			sink.addLine(lx, ly);
			px = lx;
			py = ly;
			break;
		}
		}
	}
}

void SVGSupport::addToPath(CGraphicsPath* path, const char* data)
{
	if (!path)
		return;
	QVGraphicsPathSink sink(*path);
	addToSink(sink, data);
}

float SVGSupport::centerPathTransform(CGraphicsTransform* transform, CRect src, CRect dest, float dx,
                                      float dy)
{
	const float s = QVDrawTools::getFitScale(src, dest);
	if (!transform)
		return s;
	const double cx = dest.left + (dest.getWidth() - src.getWidth() * s) / 2 + dx - s * src.left;
	const double cy = dest.top + (dest.getHeight() - src.getHeight() * s) / 2 + dy - s * src.top;
	transform->m11 *= s;
	transform->m12 *= s;
	transform->m21 *= s;
	transform->m22 *= s;
	transform->dx = s * transform->dx + cx;
	transform->dy = s * transform->dy + cy;
	return s;
}
