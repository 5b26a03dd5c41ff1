/*
 * Finds artworks by class name, builds and compares their outlines, and draws one offscreen so
 * that its pixels can be read. DrawnArtwork::draw() must succeed before at() is called, since it
 * makes the image and fills in the placed rectangle that at() maps points with.
 */
#include "tests/artwork/ArtworkProbe.h"

#include "platform/gui/CBitmap.h"

#include <algorithm>
#include <cmath>

using namespace VSTGUI;

namespace arttest {

QVPathContainer* artworkOf(SVGPathView& store, const std::string& cls)
{
	// The cast also gives null when the named member is not a QVPathContainer.
	for (const SVGPathView::Member& m : store.members())
		if (cls == m.className)
			return dynamic_cast<QVPathContainer*>(m.artwork);
	return nullptr;
}

bool sameOutline(const CGraphicsPath& a, const CGraphicsPath& b)
{
	const auto& x = a.getElements();
	const auto& y = b.getElements();
	if (x.size() != y.size())
		return false;
	for (size_t i = 0; i < x.size(); ++i)
		if (x[i].type != y[i].type || !(x[i].point == y[i].point) || !(x[i].control1 == y[i].control1) ||
		    !(x[i].control2 == y[i].control2))
			return false;
	return true;
}

void StoreTest::SetUp()
{
	context = COffscreenContext::create(CPoint(16, 16));
	ASSERT_TRUE(context);
}

const std::vector<QVPathNode>& StoreTest::built(QVPathContainer& piece)
{
	// Called for its side effect: asking for the bounds builds the shapes.
	piece.getBounds(context);
	return piece.getPaths();
}

int Pixel::spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }

DrawnArtwork::DrawnArtwork(const std::string& cls, int width) : art(artworkOf(store, cls)), width(width)
{
	auto probe = COffscreenContext::create(CPoint(4, 4));
	if (art)
		frame = art->getBounds(probe);
}

bool DrawnArtwork::draw(CColor colour, int colourMode)
{
	if (!art || frame.getWidth() <= 0 || frame.getHeight() <= 0)
		return false;
	// Rounded up so that a fractional last row still fits.
	const int height = int(std::ceil(width * frame.getHeight() / frame.getWidth()));
	context = COffscreenContext::create(CPoint(width, height));
	if (!context)
		return false;
	context->beginDraw();
	const bool drawn = art->draw(context, CRect(0, 0, width, height), 3, colour, false, colourMode, CRect(),
	                             0, CPoint(), 0, &placed);
	context->endDraw();
	return drawn;
}

Pixel DrawnArtwork::at(CPoint p) const
{
	// One scale serves both axes: a frame 200 wide placed over 1600 pixels gives 8.
	const double s = placed.getWidth() / frame.getWidth();
	const int x = int(placed.left + (p.x - frame.left) * s), y = int(placed.top + (p.y - frame.top) * s);
	// The pixel is packed as ARGB, so 0xFF102030 gives 255, 16, 32, 48.
	const uint32_t v = context->getBitmap()->getPixel(x, y);
	return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

} // namespace arttest
