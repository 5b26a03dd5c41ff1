#pragma once

#include "platform/gui/CBaseObject.h"
#include "platform/gui/UTF8String.h"

namespace VSTGUI {

// A font by family name, absolute pixel size and face bits (CTxtFace).
// Families resolve through fontconfig ("Arial" -> Liberation Sans).
class CFontDesc : public CBaseObject
{
public:
	CFontDesc (UTF8StringPtr name = "", const CCoord& size = 0, const int32_t style = 0);
	CFontDesc (const CFontDesc& font);

	const UTF8String& getName () const { return name; }
	const CCoord& getSize () const { return size; }
	const int32_t& getStyle () const { return style; }
	virtual void setName (UTF8StringPtr newName) { name.assign (newName); }
	virtual void setSize (CCoord newSize) { size = newSize; }
	virtual void setStyle (int32_t newStyle) { style = newStyle; }

	// Metrics in pixels from the resolved font.
	double getAscent () const;
	double getDescent () const;
	// Height of the ink of "M"; size / 2 + 1 when it cannot be measured.
	double getCapHeight () const;
	// The family fontconfig and pango actually use for this font.
	UTF8String getResolvedFamily () const;

	bool operator== (const CFontDesc& o) const
	{
		return name == o.name && size == o.size && style == o.style;
	}
	bool operator!= (const CFontDesc& o) const { return !(*this == o); }

private:
	UTF8String name;
	CCoord size;
	int32_t style;
};

using CFontRef = CFontDesc*;

// Standard fonts, "Arial" but the symbol font; never deleted.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

} // namespace VSTGUI
