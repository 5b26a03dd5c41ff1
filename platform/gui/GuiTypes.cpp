/*
 * Defines the GUI layer's message ids and two line styles, converts colours between bytes and HSL
 * or HSV, and builds gradients. The HSL functions do the hue arithmetic; the HSV ones call them
 * and work out the other two components themselves. Hue is in degrees, the other components run
 * from 0 to 1. Colours written back pass through one rounding and clamping helper.
 */
#include "platform/gui/GuiTypes.h"
#include "platform/gui/CColor.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CLineStyle.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

// The first two texts differ from their variables' names, which matters to receivers that compare
// by content.
IdStringPtr kMsgTimer = "timer fired";
IdStringPtr kMsgLooseFocus = "LooseFocus";
IdStringPtr kMsgNewFocusView = "kMsgNewFocusView";
IdStringPtr kMsgOldFocusView = "kMsgOldFocusView";
IdStringPtr kMsgViewSizeChanged = "kMsgViewSizeChanged";

const CLineStyle kLineSolid;
const CLineStyle kLineOnOffDash (CLineStyle::kLineCapButt, CLineStyle::kLineJoinMiter, 0., {1., 1.});

namespace {
uint8_t toByte (double v)
{
	if (!(v > 0.)) // NaN included
		return 0;
	// 0.5 gives 127.5, which rounds to 128. The clamp comes before the cast because converting a
	// double beyond the byte's range is undefined.
	return static_cast<uint8_t> (std::min (255., std::round (v * 255.)));
}
} // namespace

void CColor::toHSL (double& hue, double& saturation, double& lightness) const
{
	const double r = red / 255., g = green / 255., b = blue / 255.;
	const double mx = std::max ({r, g, b}), mn = std::min ({r, g, b});
	const double d = mx - mn;
	lightness = (mx + mn) / 2.;
	// A grey has no hue, and going on would divide by zero.
	if (d == 0.)
	{
		hue = 0.;
		saturation = 0.;
		return;
	}
	saturation = lightness > 0.5 ? d / (2. - mx - mn) : d / (mx + mn);
	// The strongest channel picks the sector; adding 6 keeps hues between blue and red positive.
	// Red 255, green 0, blue 128 gives -0.502 + 6, about 330 degrees.
	if (mx == r)
		hue = (g - b) / d + (g < b ? 6. : 0.);
	else if (mx == g)
		hue = (b - r) / d + 2.;
	else
		hue = (r - g) / d + 4.;
	hue *= 60.;
}

void CColor::fromHSL (double hue, double saturation, double lightness)
{
	hue = std::fmod (hue, 360.);
	if (hue < 0.)
		hue += 360.;
	// Hue 120, saturation 1, lightness 0.5 gives c = 1, hp = 2, x = 0 and m = 0: sector 2 puts c
	// in green alone.
	const double c = (1. - std::fabs (2. * lightness - 1.)) * saturation;
	const double hp = hue / 60.;
	const double x = c * (1. - std::fabs (std::fmod (hp, 2.) - 1.));
	// Each 60-degree sector gives red, green and blue one of c, x and 0.
	enum
	{
		C,
		X,
		Z
	};
	static constexpr int kSectors[6][3] = {{C, X, Z}, {X, C, Z}, {Z, C, X}, {Z, X, C}, {X, Z, C}, {C, Z, X}};
	// A tiny negative hue can round to exactly 360 above, making hp 6; the last sector then serves
	// instead of an index past the table.
	const int* sector = kSectors[hp < 6. ? static_cast<int> (hp) : 5];
	const double m = lightness - c / 2.;
	const double part[3] = {c + m, x + m, m};
	red = toByte (part[sector[0]]);
	green = toByte (part[sector[1]]);
	blue = toByte (part[sector[2]]);
}

void CColor::toHSV (double& hue, double& saturation, double& value) const
{
	double l;
	toHSL (hue, saturation, l);
	const double r = red / 255., g = green / 255., b = blue / 255.;
	const double mx = std::max ({r, g, b}), mn = std::min ({r, g, b});
	value = mx;
	saturation = mx == 0. ? 0. : (mx - mn) / mx;
}

void CColor::fromHSV (double hue, double saturation, double value)
{
	const double l = value * (1. - saturation / 2.);
	// At lightness 0 or 1 the divisor would be zero.
	const double s = (l == 0. || l == 1.) ? 0. : (value - l) / std::min (l, 1. - l);
	fromHSL (hue, s, l);
}

uint8_t CColor::getLightness () const
{
	const int mx = std::max ({red, green, blue});
	const int mn = std::min ({red, green, blue});
	return static_cast<uint8_t> (mx / 2 + mn / 2);
}

void CColor::setNormRed (float v) { red = toByte (v); }
void CColor::setNormGreen (float v) { green = toByte (v); }
void CColor::setNormBlue (float v) { blue = toByte (v); }
void CColor::setNormAlpha (float v) { alpha = toByte (v); }

CGradient* CGradient::create (const ColorStopMap& stops) { return new CGradient (stops); }

CGradient* CGradient::create (double color1Start, double color2Start, const CColor& color1,
                              const CColor& color2)
{
	auto g = new CGradient;
	g->addColorStop (color1Start, color1);
	g->addColorStop (color2Start, color2);
	return g;
}

} // namespace VSTGUI
