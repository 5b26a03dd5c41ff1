// Every store member drawn into small and large offscreen images draws
// something: catches a reversed winding, an invisible drawing or a parser
// stall. Every plain drawing of the store is held by the contract to its
// shape count, so none is left unwritten.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "tests/artwork/ContractReader.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace VSTGUI;

namespace {

int drawnPixels(CBitmap* bitmap)
{
	int n = 0;
	for (int y = 0; y < int(bitmap->getHeight()); ++y)
		for (int x = 0; x < int(bitmap->getWidth()); ++x)
			n += (bitmap->getPixel(x, y) >> 24) != 0;
	return n;
}

TEST(ArtworkRenderSmoke, EveryMemberPaintsPixelsAtBothSizes)
{
	const std::vector<std::string> counted = artcontract::countedClasses(
	    artcontract::readContractFolder(test_support::programPath(NB_ARTWORK_DIR) / "contract"));
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	std::set<std::string> names;
	for (const SVGPathView::Member& m : store.members())
	{
		names.insert(m.className);
		if (dynamic_cast<QVPathContainer*>(m.artwork))
		{
			EXPECT_NE(std::find(counted.begin(), counted.end(), m.className), counted.end())
			    << m.className << " has no count record in the contract";
		}
		for (int size : {64, 256})
		{
			SCOPED_TRACE(std::string(m.memberName) + " at " + std::to_string(size));
			auto context = COffscreenContext::create(CPoint(size, size));
			ASSERT_TRUE(context);
			m.artwork->getBounds(context);
			m.artwork->buildPaths(context);
			context->beginDraw();
			const bool drawn =
			    m.artwork->draw(context, CRect(0, 0, size, size), 3, CColor(255, 255, 255, 0), false, 0);
			context->endDraw();
			EXPECT_TRUE(drawn);
			EXPECT_GT(drawnPixels(context->getBitmap()), 0);
		}
	}
	for (const std::string& name : counted)
		EXPECT_TRUE(names.count(name)) << name << " has a count record but is no store member";
}

} // namespace
