/*
 * Holds the look of a control that shows text (font, colours, inset, alignment, frame, number
 * precision) and splits its painting into overridable steps. The text label and the text edit
 * build on it: their draw methods call drawBack first and then drawPlatformText with a string of
 * their own. Subclasses also read the protected fields directly when they measure or place text.
 * Setters are virtual where a subclass may have to drop cached layout when a value changes.
 */
#pragma once

#include "platform/gui/CColor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CFontDesc.h"

#include <functional>
#include <string>

namespace VSTGUI {

// A control that shows its value as text on a back colour and frame.
class CParamDisplay : public CControl
{
public:
	using ValueToStringFunction =
	    std::function<bool (float value, char utf8String[256], CParamDisplay* display)>;

	CParamDisplay (const CRect& size, CBitmap* background = nullptr, const int32_t style = 0);
	CParamDisplay (const CParamDisplay& other);
	~CParamDisplay () override;

	// The multi-line label overrides this to drop its laid-out lines, so change the font through
	// the setter and not by writing fontID.
	virtual void setFont (CFontRef fontID);
	CFontRef getFont () const { return fontID; }
	virtual void setFontColor (CColor color);
	CColor getFontColor () const { return fontColor; }
	virtual void setBackColor (CColor color);
	CColor getBackColor () const { return backColor; }
	virtual void setFrameColor (CColor color);
	CColor getFrameColor () const { return frameColor; }
	virtual void setShadowColor (CColor color);
	CColor getShadowColor () const { return shadowColor; }
	virtual void setShadowTextOffset (const CPoint& offset);
	CPoint getShadowTextOffset () const { return shadowTextOffset; }
	virtual void setAntialias (bool state) { setStyleBit (kAntialias, state); }
	bool getAntialias () const { return (style & kAntialias) != 0; }
	virtual void setHoriAlign (CHoriTxtAlign hAlign);
	CHoriTxtAlign getHoriAlign () const { return horiTxtAlign; }
	// The inset counts on both sides: a width of 100 with an inset of 5 leaves 90 for the text.
	virtual void setTextInset (const CPoint& p);
	CPoint getTextInset () const { return textInset; }
	virtual void setStyle (int32_t val);
	int32_t getStyle () const { return style; }
	virtual void setRoundRectRadius (const CCoord& radius);
	CCoord getRoundRectRadius () const { return roundRectRadius; }
	virtual void setFrameWidth (const CCoord& width);
	CCoord getFrameWidth () const { return frameWidth; }
	virtual void setPrecision (uint8_t precision);
	uint8_t getPrecision () const { return valuePrecision; }
	// Stores the function and converts nothing, so a text edit shows the new format from its next
	// setValue.
	void setValueToStringFunction (const ValueToStringFunction& f) { valueToString = f; }
	void setBackOffset (const CPoint& offset) { backOffset = offset; }
	CPoint getBackOffset () const { return backOffset; }

	void draw (CDrawContext* context) override;

protected:
	// Unless transparent: fill with the back colour and stroke the frame.
	virtual void drawBack (CDrawContext* context, CBitmap* newBack = nullptr);
	// Unless kNoTextStyle: clip to the rect inset by the text inset, then the
	// shadow (with kShadowText) and the text in the font colour.
	virtual void drawPlatformText (CDrawContext* context, UTF8StringPtr string);
	// Overriding one of the two overloads in a subclass hides the other there unless a using
	// declaration brings it back.
	virtual void drawPlatformText (CDrawContext* context, UTF8StringPtr string, const CRect& size);
	void setStyleBit (int32_t bit, bool state);
	std::string formatValue () const;

	// May be empty, so test it before a call. In the text edit a false result falls back to the
	// printed number.
	ValueToStringFunction valueToString;
	CHoriTxtAlign horiTxtAlign{kCenterText};
	// Has no default here, unlike its neighbours, so a constructor must set it.
	int32_t style;
	uint8_t valuePrecision{2};
	CFontRef fontID{nullptr};
	CColor fontColor{kWhiteCColor};
	CColor backColor{kBlackCColor};
	CColor frameColor{kBlackCColor};
	CColor shadowColor{kRedCColor};
	CPoint textInset{0, 0};
	CPoint shadowTextOffset{1., 1.};
	CPoint backOffset{0, 0};
	CCoord roundRectRadius{6.};
	CCoord frameWidth{1.};
};

} // namespace VSTGUI
