// Arbitrary bytes as path data for both readers: no read past the data, no
// non-finite coordinate handed on, no element before a subpath begins.

#include "platform/gui/CGraphicsPath.h"
#include "toolkit/vector/QVPathContainer.h"
#include "toolkit/vector/SVGPathData.h"
#include "toolkit/vector/SVGSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class CheckingSink : public QVPathSink
{
public:
	void beginSubpath(double x, double y) override
	{
		check(x, y);
		begun = true;
	}
	void addLine(double x, double y) override
	{
		check(x, y);
		requireBegun();
	}
	void addBezierCurve(double a, double b, double c, double d, double e, double f) override
	{
		check(a, b);
		check(c, d);
		check(e, f);
		requireBegun();
	}
	void closeSubpath() override { requireBegun(); }

private:
	static void check(double x, double y)
	{
		if (!std::isfinite(x) || !std::isfinite(y))
			std::abort();
	}
	void requireBegun() const
	{
		if (!begun)
			std::abort();
	}
	bool begun = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const char* text = reinterpret_cast<const char*>(data);
	CheckingSink bounded;
	qvsvg::addPathData(bounded, text, size);

	// The zero-terminated forms read up to the first zero byte.
	const std::string terminated(text, size);
	CheckingSink old;
	SVGSupport::addToSink(old, terminated.c_str());

	VSTGUI::CGraphicsPath path;
	QVPathContainer::addSVGPath(&path, terminated.c_str());
	const VSTGUI::CRect box = path.getBoundingBox();
	if (!std::isfinite(box.left) || !std::isfinite(box.top) || !std::isfinite(box.right) ||
	    !std::isfinite(box.bottom))
		std::abort();
	return 0;
}
