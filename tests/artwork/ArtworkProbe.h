#pragma once
// Test helpers shared by the artwork test folders: the store's member of a
// class, a fixture that builds pieces, and an artwork drawn into an image of
// its own proportions whose pixels are read under artwork points.

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arttest {

// The store's plain artwork of the class, or null.
QVPathContainer* artworkOf(SVGPathView& store, const std::string& cls);

// The same elements at the same points: one outline filled twice.
bool sameOutline(const VSTGUI::CGraphicsPath& a, const VSTGUI::CGraphicsPath& b);

// The store and a small offscreen context to build its pieces with.
class StoreTest : public testing::Test
{
protected:
	void SetUp() override;
	// Builds the piece and answers its shapes.
	const std::vector<QVPathNode>& built(QVPathContainer& piece);

	SVGPathView store{VSTGUI::CRect(0, 0, 1, 1), 1.f};
	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> context;
};

struct Pixel
{
	int a, r, g, b;
	int spread() const; // largest minus smallest channel: 0 for a grey
};

// An artwork of a store of its own, drawn whole (alignment 3) into an image
// width pixels wide and of the artwork's proportions; art is null when the
// store has no plain artwork of the class.
class DrawnArtwork
{
public:
	explicit DrawnArtwork(const std::string& cls, int width = 1600);
	// Draws afresh; false when there is nothing to draw or the draw fails.
	bool draw(VSTGUI::CColor colour, int colourMode);
	// The pixel under a point in the artwork's own coordinates.
	Pixel at(VSTGUI::CPoint p) const;

	SVGPathView store{VSTGUI::CRect(0, 0, 1, 1), 1.f};
	QVPathContainer* art;
	VSTGUI::CRect frame, placed;
	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> context;

private:
	int width;
};

} // namespace arttest
