#include "app/views/OX_Device_Measurements.h"

#include "toolkit/draw/QVDrawTools.h"

using VSTGUI::CPoint;
using VSTGUI::CRect;

namespace {

// Size and centre of a lamp as fractions of the drawing. The centres written
// with an f are single-precision values, as the drawings were measured.
struct Lamp
{
	double w, h, fx, fy;
};

constexpr Lamp kClass0[] = {{0.03, 0.025, 0.608, 0.93f}, {0.03, 0.025, 0.637, 0.93f}};
constexpr Lamp kClass1[] = {{0.025, 0.023, 0.735, 0.93f}, {0.025, 0.023, 0.76, 0.93f}};
constexpr Lamp kClass2[] = {{0.017, 0.02, 0.7445f, 0.9f},
                            {0.017, 0.02, 0.7595f, 0.9f},
                            {0.035, 0.02, 0.627, 0.9f},
                            {0.035, 0.02, 0.876, 0.9f}};
// The second revision of the four-jack unit (model 10) and the first.
constexpr Lamp kClass8R2[] = {{0.017, 0.02, 0.775f, 0.85f},
                              {0.017, 0.02, 0.79f, 0.85f},
                              {0.035, 0.02, 0.618, 0.85f},
                              {0.035, 0.02, 0.88, 0.85f}};
constexpr Lamp kClass8[] = {{0.017, 0.02, 0.742f, 0.9f},
                            {0.017, 0.02, 0.757f, 0.9f},
                            {0.035, 0.02, 0.62, 0.9f},
                            {0.035, 0.02, 0.89, 0.9f}};

template <int N>
const Lamp* pick(const Lamp (&lamps)[N], int index)
{
	return index >= 0 && index < N ? &lamps[index] : nullptr;
}

} // namespace

CRect OX_Device_Measurements::getLED(const CRect& rect, int index) const
{
	const Lamp* lamp = nullptr;
	switch (layoutClass)
	{
	case 0:
		lamp = pick(kClass0, index);
		break;
	case 1:
		lamp = pick(kClass1, index);
		break;
	case 2:
		lamp = pick(kClass2, index);
		break;
	case 8:
		lamp = model == 10 ? pick(kClass8R2, index) : pick(kClass8, index);
		break;
	default:
		break;
	}
	if (!lamp)
		return CRect();
	const CRect box = QVDrawTools::getSmallerRect(rect, lamp->w, lamp->h, 3);
	return QVDrawTools::setCenterOnPoint(
	    box, CPoint(rect.left + lamp->fx * rect.getWidth(), rect.top + lamp->fy * rect.getHeight()));
}
