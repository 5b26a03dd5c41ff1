#pragma once

#include "platform/gui/GuiTypes.h"

#include <string>
#include <vector>

namespace VSTGUI {

// UTF-8 text that also reads as a C string.
class UTF8String
{
public:
	UTF8String (UTF8StringPtr s = nullptr) : str (s ? s : "") {}
	UTF8String (std::string s) : str (std::move (s)) {}

	const std::string& getString () const { return str; }
	UTF8StringPtr data () const { return str.c_str (); }
	UTF8StringPtr get () const { return str.c_str (); }
	operator UTF8StringPtr () const { return str.c_str (); }
	size_t length () const { return str.length (); }
	bool empty () const { return str.empty (); }
	void assign (UTF8StringPtr s) { str = s ? s : ""; }
	bool operator== (const UTF8String& o) const { return str == o.str; }
	bool operator!= (const UTF8String& o) const { return str != o.str; }
	bool operator== (UTF8StringPtr s) const { return str == (s ? s : ""); }
	bool operator!= (UTF8StringPtr s) const { return !(*this == s); }

private:
	std::string str;
};

// Byte offsets of the character starts of UTF-8 text, then its end: the
// places where it may be cut.
inline std::vector<size_t> utf8CharStarts (const std::string& s)
{
	std::vector<size_t> starts;
	for (size_t i = 0; i < s.size (); ++i)
		if ((static_cast<unsigned char> (s[i]) & 0xC0) != 0x80)
			starts.push_back (i);
	starts.push_back (s.size ());
	return starts;
}

} // namespace VSTGUI
