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

// Pass 1: the points, and at each slot the command that starts there.
// Returns the number of slots used.
std::size_t readSlots(const char* data, Slot (&slots)[SVGSupport::kMaxPoints])
{
	constexpr std::size_t kMaxPoints = SVGSupport::kMaxPoints;
	std::size_t count = 0;
	char text[SVGSupport::kMaxNumberText];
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
			if (textLength < SVGSupport::kMaxNumberText)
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
	return count;
}

// Pass 2: draws the slots one after the other. P is the current point, S the
// subpath start.
class SlotDrawer
{
public:
	explicit SlotDrawer(QVPathSink& sink) : sink_(sink) {}

	void draw(const Slot& slot)
	{
		if (slot.command)
		{
			command_ = slot.command;
			begun_ = false;
			group_ = 0;
			if (command_ == 'z')
			{
				close();
				return;
			}
		}
		if (!command_ || command_ == 'z')
			return;
		const bool rel = command_ >= 'a';
		const double x = rel ? px_ + slot.x : slot.x;
		const double y = rel ? py_ + slot.y : slot.y;
		switch (command_)
		{
		case 'm':
		case 'M':
			move(x, y);
			break;
		case 'c':
		case 'C':
			curvePoint(x, y);
			break;
		// h, H, v and V take the pair's first number, l and L the pair.
		case 'h':
		case 'H':
			line(x, py_);
			break;
		case 'v':
		case 'V':
			line(px_, rel ? py_ + slot.x : slot.x);
			break;
		default:
			line(x, y);
			break;
		}
	}

private:
	void close()
	{
		if (anySubpath_)
			sink_.closeSubpath();
		px_ = sx_;
		py_ = sy_;
	}
	// The first point of an m or M starts a subpath, the others are lines.
	void move(double x, double y)
	{
		if (!begun_)
		{
			sink_.beginSubpath(x, y);
			begun_ = anySubpath_ = true;
			sx_ = x;
			sy_ = y;
		}
		else
			sink_.addLine(x, y);
		px_ = x;
		py_ = y;
	}
	// Each point of a group is relative to P before the curve.
	void curvePoint(double x, double y)
	{
		curve_[2 * group_] = x;
		curve_[2 * group_ + 1] = y;
		if (++group_ < 3)
			return;
		group_ = 0;
		beginAtPIfNone();
		sink_.addBezierCurve(curve_[0], curve_[1], curve_[2], curve_[3], curve_[4], curve_[5]);
		px_ = curve_[4];
		py_ = curve_[5];
	}
	void line(double x, double y)
	{
		beginAtPIfNone();
		sink_.addLine(x, y);
		px_ = x;
		py_ = y;
	}
	void beginAtPIfNone()
	{
		if (anySubpath_)
			return;
		sink_.beginSubpath(px_, py_);
		anySubpath_ = true;
	}

	QVPathSink& sink_;
	double px_ = 0, py_ = 0, sx_ = 0, sy_ = 0;
	char command_ = 0;
	bool begun_ = false; // the m or M of this command placed its first point
	bool anySubpath_ = false;
	std::size_t group_ = 0; // points of the curve being collected
	double curve_[6] = {};
};

} // namespace

void SVGSupport::addToSink(QVPathSink& sink, const char* data)
{
	if (!data)
		return;
	Slot slots[kMaxPoints];
	const std::size_t count = readSlots(data, slots);
	SlotDrawer drawer(sink);
	for (std::size_t i = 0; i < count; ++i)
		drawer.draw(slots[i]);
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
