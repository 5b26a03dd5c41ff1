// Every record of the artwork contract (artwork/contract/) against the built
// artwork classes of the store, one test case per class.

#include "tests/artwork/ContractReader.h"
#include "tests/support/ProgramPath.h"

#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGradient.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

using namespace VSTGUI;
using artcontract::Record;

namespace {

const std::string kContract = test_support::programPath(NB_ARTWORK_DIR) / "contract";
const std::string kPlaces = test_support::programPath(NB_ARTWORK_DIR) / "generated";

// Runs while the tests are being registered, before any of them starts, since each name becomes a
// test case. A class has many records, so repeats are dropped: two cases of one name would clash.
std::vector<std::string> contractClasses()
{
	std::vector<std::string> names;
	for (const Record& r : artcontract::readContractFolder(kContract))
		if (std::find(names.begin(), names.end(), r.cls) == names.end())
			names.push_back(r.cls);
	return names;
}

CRect box(const QVPathNode& node) { return node.path->getBoundingBox(); }

// first is the field holding the left edge; top, right and bottom follow. It is 0 for a frame, 1
// for a place (after its name) and 2 for an id (after its name and number).
void expectBox(const CRect& got, const Record& r, size_t first, double tol)
{
	EXPECT_NEAR(got.left, r.number(first), tol) << r.text;
	EXPECT_NEAR(got.top, r.number(first + 1), tol) << r.text;
	EXPECT_NEAR(got.right, r.number(first + 2), tol) << r.text;
	EXPECT_NEAR(got.bottom, r.number(first + 3), tol) << r.text;
}

// Grey within a small cast: (100, 108, 112) spreads 12 and passes, (100, 108, 113) does not. Alpha
// is left to the caller.
bool isNeutral(const CColor& c)
{
	const int hi = std::max({c.red, c.green, c.blue}), lo = std::min({c.red, c.green, c.blue});
	return hi - lo <= 12;
}

// Holds a fresh store for the class under test, with the records that concern it. art points into
// that store and lives no longer than it.
class ArtworkContract : public testing::TestWithParam<std::string>
{
protected:
	void SetUp() override
	{
		context = COffscreenContext::create(CPoint(16, 16));
		ASSERT_TRUE(context);
		// The last member of the class is the one tested when several share it, as the two manuals
		// do. A composed drawing fails the cast and leaves art null.
		for (const SVGPathView::Member& m : store.members())
			if (GetParam() == m.className)
				art = dynamic_cast<QVPathContainer*>(m.artwork);
		// A fatal failure in SetUp keeps the test body from running, so the body can use art
		// without a check.
		ASSERT_NE(art, nullptr) << "no plain artwork class " << GetParam() << " in the store";
		for (const Record& r : artcontract::readContractFolder(kContract))
			if (r.cls == GetParam())
				records.push_back(r);
		places = artcontract::readPlaces(kPlaces);
	}

	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	SharedPointer<COffscreenContext> context;
	QVPathContainer* art = nullptr;
	std::vector<Record> records;
	std::map<std::pair<std::string, std::string>, int> places;
};

TEST_P(ArtworkContract, EveryRecordHolds)
{
	// The shapes are counted right after getBounds, then buildPaths is called on top: a build that
	// appended to its list would show as a larger count.
	const CRect frame = art->getBounds(context);
	const std::vector<QVPathNode>& shapes = art->getPaths();
	const size_t built = shapes.size();
	art->buildPaths(context);
	EXPECT_EQ(art->getPaths().size(), built) << "a second build changed the shape count";

	std::set<std::string> listedIds;
	// The ASSERT checks inside end the whole test, so records after a failed one go unchecked; the
	// EXPECT checks let the loop go on. An aspect is compared as a ratio of ratios, so its
	// tolerance is relative: 4 3 0.01 admits 1.32 to about 1.347.
	for (const Record& r : records)
	{
		SCOPED_TRACE(r.text);
		if (r.kind == "count")
			EXPECT_EQ(shapes.size(), size_t(r.number(0)));
		else if (r.kind == "frame")
			expectBox(frame, r, 0, r.number(4));
		else if (r.kind == "aspect")
			EXPECT_NEAR(frame.getWidth() / frame.getHeight() / (r.number(0) / r.number(1)), 1.0, r.number(2));
		else if (r.kind == "color")
		{
			// A double holds any 32-bit colour exactly, so the way through number() loses nothing.
			const size_t i = size_t(r.number(0));
			ASSERT_LT(i, shapes.size());
			EXPECT_EQ(shapes[i].colour, CColor::fromRGBA(uint32_t(r.number(1))));
		}
		else if (r.kind == "id")
		{
			const std::string& id = r.fields[0];
			listedIds.insert(id);
			QVPathNode* node = art->getLayer(id.c_str(), int(r.number(1)));
			ASSERT_NE(node, nullptr);
			expectBox(box(*node), r, 2, 0.01);
			// Shapes sharing an id are numbered from 0. With two records for an id, numbers 0 and
			// 1 must be found and number 2 must not, which catches an extra shape under a listed
			// name.
			int count = 0;
			for (const Record& o : records)
				count += o.kind == "id" && o.fields[0] == id;
			EXPECT_EQ(art->getLayer(id.c_str(), count), nullptr);
		}
		else if (r.kind == "place")
		{
			// The record names the place and its box; which shape that is comes from the generated
			// places files.
			auto p = places.find({r.cls, r.fields[0]});
			ASSERT_NE(p, places.end()) << "no places file names a shape for it";
			ASSERT_LT(size_t(p->second), shapes.size());
			expectBox(box(shapes[size_t(p->second)]), r, 1, r.number(5));
		}
		else if (r.kind == "kind")
		{
			const size_t i = size_t(r.number(0));
			ASSERT_LT(i, shapes.size());
			const CRect b = box(shapes[i]);
			if (r.fields[1] == "rect")
			{
				// Made by the engine's rectangle call, not from path data.
				const auto& elements = shapes[i].path->getElements();
				ASSERT_EQ(elements.size(), 1u);
				EXPECT_EQ(elements[0].type, CGraphicsPath::Element::kRect);
				EXPECT_NEAR(b.left, r.number(2), 1e-6);
				EXPECT_NEAR(b.top, r.number(3), 1e-6);
				EXPECT_NEAR(b.right, r.number(4), 1e-6);
				EXPECT_NEAR(b.bottom, r.number(5), 1e-6);
			}
			else
			{
				// Any other form is given by centre and radii: 10 20 3 4 means a box from (7, 16)
				// to (13, 24).
				EXPECT_NEAR(b.left, r.number(2) - r.number(4), 1e-4);
				EXPECT_NEAR(b.top, r.number(3) - r.number(5), 1e-4);
				EXPECT_NEAR(b.right, r.number(2) + r.number(4), 1e-4);
				EXPECT_NEAR(b.bottom, r.number(3) + r.number(5), 1e-4);
			}
		}
		else if (r.kind == "neutral")
		{
			// Only opaque shapes lying wholly inside the region are held to grey; one that crosses
			// its edge or is translucent may have a hue.
			const CRect region(r.number(0), r.number(1), r.number(2), r.number(3));
			for (size_t i = 0; i < shapes.size(); ++i)
			{
				const CRect b = box(shapes[i]);
				if (shapes[i].colour.alpha == 255 && b.left >= region.left && b.top >= region.top &&
				    b.right <= region.right && b.bottom <= region.bottom)
				{
					EXPECT_TRUE(isNeutral(shapes[i].colour)) << "shape " << i;
				}
			}
		}
		else if (r.kind == "grad")
		{
			QVGradientNode* g = art->getQVGradient(r.fields[0].c_str());
			ASSERT_NE(g, nullptr);
			const bool radial = r.fields[1] == "rad";
			EXPECT_EQ(g->kind, radial ? QVGradientNode::kRadial : QVGradientNode::kLinear);
			// The stops are ordered by position, so the first and last entries are the two ends,
			// matching fields 2 and 3.
			const auto& stops = g->gradient->getColorStops();
			ASSERT_EQ(stops.size(), 2u);
			EXPECT_EQ(stops.begin()->second, CColor::fromRGBA(uint32_t(r.number(2))));
			EXPECT_EQ(stops.rbegin()->second, CColor::fromRGBA(uint32_t(r.number(3))));
			if (radial)
			{
				// The reader does not check the length of a grad record, so it is checked here; 13
				// fields make index 12 the last one read.
				ASSERT_GE(r.fields.size(), 13u);
				EXPECT_NEAR(g->cx, r.number(4), 0.01);
				EXPECT_NEAR(g->cy, r.number(5), 0.01);
				EXPECT_NEAR(g->r, r.number(6), 0.01);
				EXPECT_NEAR(g->matrix.a, r.number(9), 1e-4);
				EXPECT_NEAR(g->matrix.d, r.number(12), 1e-4);
			}
			else
			{
				// The two x values come before the two y values, not point by point.
				ASSERT_GE(r.fields.size(), 8u);
				EXPECT_NEAR(g->x1, r.number(4), 0.01);
				EXPECT_NEAR(g->x2, r.number(5), 0.01);
				EXPECT_NEAR(g->y1, r.number(6), 0.01);
				EXPECT_NEAR(g->y2, r.number(7), 0.01);
			}
		}
	}

	// The ids are exactly the listed ones: none more.
	for (size_t i = 0; i < shapes.size(); ++i)
	{
		// Has to follow the loop above, which fills listedIds. An empty id marks a shape without a
		// name.
		if (shapes[i].id[0])
		{
			EXPECT_TRUE(listedIds.count(shapes[i].id))
			    << "shape " << i << " carries unlisted id " << shapes[i].id;
		}
	}
}

// The class name serves as the test's suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Contract, ArtworkContract, testing::ValuesIn(contractClasses()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(ArtworkContractFile, ReaderRejectsMalformedRecords)
{
	const std::string path = testing::TempDir() + "/bad-contract.txt";
	// In turn: too few fields for a frame, a count that is no number, an unknown kind, and a line
	// without any field after the class.
	for (const char* bad :
	     {"frame SVG_X 1 2 3\n", "count SVG_X many\n", "colour SVG_X 0 0xFF\n", "id SVG_X\n"})
	{
		// The temporary stream closes at the end of the statement, so the file is complete before
		// it is read. The valid lines ahead of the bad one show that comments and blank lines are
		// not what throws.
		std::ofstream(path) << "# comment\n\ncount SVG_X 3\n" << bad;
		EXPECT_THROW(artcontract::readContract(path), std::runtime_error) << bad;
	}
	std::ofstream(path) << "count SVG_X 3\nframe SVG_X -1 -2.5 3 4 0.005\n";
	EXPECT_EQ(artcontract::readContract(path).size(), 2u);
}

} // namespace
