/*
 * Holds a colour as four 8-bit channels and converts it to and from packed integers, hue-based
 * models and 0..1 floats. The channels are straight, not multiplied by alpha, unlike the pixels a
 * bitmap returns.
 */
#pragma once

#include <cstdint>

namespace VSTGUI {

struct CColor
{
	// Without arguments this gives opaque white, whereas MakeCColor() gives opaque black.
	constexpr CColor (uint8_t r = 255, uint8_t g = 255, uint8_t b = 255, uint8_t a = 255)
	    : red (r), green (g), blue (b), alpha (a)
	{}

	// 0xRRGGBBAA: red in the top byte, alpha in the low byte.
	static constexpr CColor fromRGBA (uint32_t rgba)
	{
		// Each cast keeps the low 8 bits of the shifted value: 0xFF8000FF becomes red 255, green
		// 128, blue 0, alpha 255.
		return CColor (static_cast<uint8_t> (rgba >> 24), static_cast<uint8_t> (rgba >> 16),
		               static_cast<uint8_t> (rgba >> 8), static_cast<uint8_t> (rgba));
	}
	constexpr uint32_t toRGBA () const
	{
		// Widened before shifting, because a uint8_t promotes to a signed int, where 255 << 24
		// does not fit.
		return static_cast<uint32_t> (red) << 24 | static_cast<uint32_t> (green) << 16 |
		       static_cast<uint32_t> (blue) << 8 | alpha;
	}

	// Alpha counts too, so two fully transparent colours with different red, green or blue are
	// unequal.
	constexpr bool operator== (const CColor& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	constexpr bool operator!= (const CColor& o) const { return !(*this == o); }

	// Hue in degrees 0..360, saturation and lightness 0..1.
	void toHSL (double& hue, double& saturation, double& lightness) const;
	// Sets red, green and blue (rounded, clamped); alpha is kept.
	void fromHSL (double hue, double saturation, double lightness);
	void toHSV (double& hue, double& saturation, double& value) const;
	void fromHSV (double hue, double saturation, double value);

	// (max + min) / 2 of the three channels, as an integer.
	uint8_t getLightness () const;

	// Maps 0..255 onto 0..1 with both ends exact; 127 gives about 0.498.
	constexpr float getNormRed () const { return red / 255.f; }
	constexpr float getNormGreen () const { return green / 255.f; }
	constexpr float getNormBlue () const { return blue / 255.f; }
	constexpr float getNormAlpha () const { return alpha / 255.f; }
	void setNormRed (float v);
	void setNormGreen (float v);
	void setNormBlue (float v);
	void setNormAlpha (float v);

	uint8_t red;
	uint8_t green;
	uint8_t blue;
	uint8_t alpha;
};

constexpr CColor MakeCColor (uint8_t r = 0, uint8_t g = 0, uint8_t b = 0, uint8_t a = 255)
{
	return CColor (r, g, b, a);
}

// White with zero alpha, so it does not compare equal to a colour whose four channels are all 0.
inline constexpr CColor kTransparentCColor{255, 255, 255, 0};
inline constexpr CColor kBlackCColor{0, 0, 0, 255};
inline constexpr CColor kWhiteCColor{255, 255, 255, 255};
inline constexpr CColor kGreyCColor{127, 127, 127, 255};
inline constexpr CColor kRedCColor{255, 0, 0, 255};
inline constexpr CColor kGreenCColor{0, 255, 0, 255};
inline constexpr CColor kBlueCColor{0, 0, 255, 255};
inline constexpr CColor kYellowCColor{255, 255, 0, 255};
inline constexpr CColor kCyanCColor{0, 255, 255, 255};
inline constexpr CColor kMagentaCColor{255, 0, 255, 255};

} // namespace VSTGUI
