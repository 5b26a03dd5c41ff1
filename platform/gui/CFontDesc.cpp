#include "platform/gui/CFontDesc.h"

#include "platform/gui/detail/PangoText.h"

namespace VSTGUI {

CFontDesc::CFontDesc (UTF8StringPtr name, const CCoord& size, const int32_t style)
: name (name), size (size), style (style)
{
}

CFontDesc::CFontDesc (const CFontDesc& font)
: CBaseObject (), name (font.name), size (font.size), style (font.style)
{
}

double CFontDesc::getAscent () const
{
	return detail::fontMetrics (*this).ascent;
}

double CFontDesc::getDescent () const
{
	return detail::fontMetrics (*this).descent;
}

double CFontDesc::getCapHeight () const
{
	return detail::fontMetrics (*this).capHeight;
}

UTF8String CFontDesc::getResolvedFamily () const
{
	return UTF8String (detail::resolvedFamily (*this));
}

// Standard fonts live for the whole program; they are never deleted.
const CFontRef kSystemFont = new CFontDesc ("Arial", 12);
const CFontRef kNormalFontVeryBig = new CFontDesc ("Arial", 18);
const CFontRef kNormalFontBig = new CFontDesc ("Arial", 14);
const CFontRef kNormalFont = new CFontDesc ("Arial", 12);
const CFontRef kNormalFontSmall = new CFontDesc ("Arial", 11);
const CFontRef kNormalFontSmaller = new CFontDesc ("Arial", 10);
const CFontRef kNormalFontVerySmall = new CFontDesc ("Arial", 9);
const CFontRef kSymbolFont = new CFontDesc ("Symbol", 12);

} // namespace VSTGUI
