#include "platform/gui/CFontDesc.h"

#include "platform/gui/detail/PangoText.h"

#include <new>

namespace VSTGUI {

CFontDesc::CFontDesc (UTF8StringPtr name, const CCoord& size, const int32_t style)
    : name (name), size (size), style (style)
{}

CFontDesc::CFontDesc (const CFontDesc& font)
    : CBaseObject (), name (font.name), size (font.size), style (font.style)
{}

double CFontDesc::getAscent () const { return detail::fontMetrics (*this).ascent; }

double CFontDesc::getDescent () const { return detail::fontMetrics (*this).descent; }

double CFontDesc::getCapHeight () const { return detail::fontMetrics (*this).capHeight; }

UTF8String CFontDesc::getResolvedFamily () const { return UTF8String (detail::resolvedFamily (*this)); }

// The standard fonts live as long as the code that names them. They sit in
// the module's own static storage and are never destroyed, so that unloading
// the module leaves nothing behind on the heap and no destructor can run
// while another static object still holds one.
namespace {

struct StandardFont
{
	template <typename... Args>
	explicit StandardFont (Args... args)
	{
		new (storage) CFontDesc (args...);
	}
	CFontDesc* get () { return std::launder (reinterpret_cast<CFontDesc*> (storage)); }

	alignas (CFontDesc) unsigned char storage[sizeof (CFontDesc)];
};

StandardFont systemFont ("Arial", 12);
StandardFont normalFontVeryBig ("Arial", 18);
StandardFont normalFontBig ("Arial", 14);
StandardFont normalFont ("Arial", 12);
StandardFont normalFontSmall ("Arial", 11);
StandardFont normalFontSmaller ("Arial", 10);
StandardFont normalFontVerySmall ("Arial", 9);
StandardFont symbolFont ("Symbol", 12);

} // namespace

const CFontRef kSystemFont = systemFont.get ();
const CFontRef kNormalFontVeryBig = normalFontVeryBig.get ();
const CFontRef kNormalFontBig = normalFontBig.get ();
const CFontRef kNormalFont = normalFont.get ();
const CFontRef kNormalFontSmall = normalFontSmall.get ();
const CFontRef kNormalFontSmaller = normalFontSmaller.get ();
const CFontRef kNormalFontVerySmall = normalFontVerySmall.get ();
const CFontRef kSymbolFont = symbolFont.get ();

} // namespace VSTGUI
