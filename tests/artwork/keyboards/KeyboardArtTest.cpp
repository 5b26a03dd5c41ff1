// The computer keyboard as its users read it: key layers looked up by id,
// key boxes in artwork coordinates anchored at the origin, and one key drawn
// lit over the keyboard with drawLayer.

#include "tests/artwork/ContractReader.h"
#include "tests/support/ProgramPath.h"

#include "artwork/keyboards/SVG_Keyboard.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CGraphicsPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr double kFrameWidth = 1313.354, kFrameHeight = 395.385;
const CColor kOwnColours(255, 255, 255, 0);
const CColor kLit(0, 255, 0, 255);
constexpr uint32_t kLitPixel = 0xFF00FF00; // premultiplied ARGB

class ArtworkKeyboards : public testing::Test
{
protected:
	void SetUp() override
	{
		context = COffscreenContext::create(CPoint(16, 16));
		ASSERT_TRUE(context);
		keyboard.getBounds(context);
		ASSERT_EQ(keyboard.getPaths().size(), 105u);
	}

	CRect boxOf(const char* id)
	{
		const QVPathNode* node = keyboard.getLayer(id, 0);
		return node ? node->path->getBoundingBox() : CRect();
	}

	SVG_Keyboard keyboard;
	SharedPointer<COffscreenContext> context;
};

TEST_F(ArtworkKeyboards, LayerLookups)
{
	// Every usage of the keyboard page from 4 to 99 has its key, except the
	// non-US hash key; anything outside finds nothing.
	for (int usage = -1; usage <= 256; ++usage)
	{
		const std::string id = "k" + std::to_string(usage);
		const bool key = usage >= 4 && usage <= 99 && usage != 50;
		EXPECT_EQ(keyboard.getLayer(id.c_str(), 0) != nullptr, key) << id;
	}
	const struct
	{
		const char* id;
		bool found;
	} cases[] = {
	    {"m1", true},    {"m2", true},  {"m4", true},  {"m8", true},   {"m10", true},  {"m20", true},
	    {"m40", true},   {"m80", true}, {"m9", true},  {"back", true}, {"m0", false},  {"m3", false},
	    {"m100", false}, {"M9", false}, {"K4", false}, {"k04", false}, {"k4 ", false}, {"", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(keyboard.getLayer(c.id, 0) != nullptr, c.found) << '"' << c.id << '"';
}

TEST_F(ArtworkKeyboards, EdgeCaseKeysHaveTheirBoxes)
{
	// Two rows high, two keys wide and the space bar, written here once more
	// so that a slip in the contract's rows shows.
	const struct
	{
		const char* id;
		double l, t, r, b;
	} cases[] = {
	    {"k87", 1240.58, 154.48, 1289.10, 259.58},
	    {"k88", 1240.58, 266.55, 1289.10, 371.55},
	    {"k98", 1073.97, 322.59, 1178.26, 371.11},
	    {"k44", 228.78, 322.61, 568.39, 371.13},
	};
	for (const auto& c : cases)
	{
		const CRect box = boxOf(c.id);
		EXPECT_NEAR(box.left, c.l, 0.01) << c.id;
		EXPECT_NEAR(box.top, c.t, 0.01) << c.id;
		EXPECT_NEAR(box.right, c.r, 0.01) << c.id;
		EXPECT_NEAR(box.bottom, c.b, 0.01) << c.id;
	}
}

TEST_F(ArtworkKeyboards, CaseIsExactlyTheFrameAtTheOrigin)
{
	const CRect frame = keyboard.getBounds(context);
	EXPECT_DOUBLE_EQ(frame.left, 0);
	EXPECT_DOUBLE_EQ(frame.top, 0);
	EXPECT_DOUBLE_EQ(frame.right, kFrameWidth);
	EXPECT_DOUBLE_EQ(frame.bottom, kFrameHeight);
	const QVPathNode& first = keyboard.getPaths().front();
	EXPECT_STREQ(first.id, "back");
	EXPECT_EQ(first.path->getBoundingBox(), frame);
}

TEST_F(ArtworkKeyboards, KeysInTheContractOrderWithTheirLegends)
{
	std::vector<std::string> order;
	for (const artcontract::Record& r :
	     artcontract::readContract(test_support::programPath(NB_ARTWORK_DIR) / "contract" / "keyboards.txt"))
		if (r.kind == "id" && r.cls == "SVG_Keyboard")
			order.push_back(r.fields[0]);
	std::vector<std::string> built;
	for (const QVPathNode& node : keyboard.getPaths())
		built.push_back(node.id);
	EXPECT_EQ(built, order);

	// Two-line legends keep the blank after the comma; a backslash and a
	// quote survive the generated source.
	const struct
	{
		const char* id;
		const char* label;
	} legends[] = {
	    {"back", "back"},      {"k83", "Num,Lock"}, {"k72", "Pause, Break"},
	    {"k78", "Page, Down"}, {"k49", "|,\\"},     {"k54", "<,,"},
	    {"k52", "'"},          {"k70", "Prt Scrn"}, {"m9", "Meta"},
	    {"k42", "Backspace"},
	};
	for (const auto& l : legends)
	{
		const QVPathNode* node = keyboard.getLayer(l.id, 0);
		ASSERT_NE(node, nullptr) << l.id;
		EXPECT_STREQ(node->label, l.label) << l.id;
	}
}

TEST(ArtworkKeyboardsUnbuilt, FrameWithoutADrawContextBuildsNothing)
{
	SVG_Keyboard keyboard;
	EXPECT_EQ(keyboard.getBounds(nullptr), CRect());
	EXPECT_TRUE(keyboard.getPaths().empty());
	EXPECT_EQ(keyboard.getLayer("k4", 0), nullptr);
	keyboard.drawLayer(nullptr, CRect(0, 0, 100, 30), "k4", 3, kLit, 1.f);
	EXPECT_TRUE(keyboard.getPaths().empty());

	// Once a context is there the same question builds it.
	auto context = COffscreenContext::create(CPoint(8, 8));
	ASSERT_TRUE(context);
	const CRect frame = keyboard.getBounds(context);
	EXPECT_EQ(keyboard.getPaths().size(), 105u);
	EXPECT_DOUBLE_EQ(frame.right, kFrameWidth);
}

std::vector<uint32_t> pixels(COffscreenContext& context)
{
	CBitmap* bitmap = context.getBitmap();
	std::vector<uint32_t> out;
	for (int y = 0; y < int(bitmap->getHeight()); ++y)
		for (int x = 0; x < int(bitmap->getWidth()); ++x)
			out.push_back(bitmap->getPixel(x, y));
	return out;
}

struct LitCase
{
	const char* id;
	bool drawn;
};

void PrintTo(const LitCase& c, std::ostream* os) { *os << c.id; }

class ArtworkKeyboardsLit : public testing::TestWithParam<LitCase>
{};

// The image is wider than the keyboard's proportions allow at full height,
// so the fit leaves bands above and below: the layer must be placed by the
// whole frame, not stretched over the image by its own box.
TEST_P(ArtworkKeyboardsLit, DrawLayerChangesPixelsInsideTheKeyOnly)
{
	constexpr int kW = 400, kH = 200;
	auto context = COffscreenContext::create(CPoint(kW, kH));
	ASSERT_TRUE(context);
	SVG_Keyboard keyboard;
	const CRect dest(0, 0, kW, kH);
	keyboard.getBounds(context);
	context->beginDraw();
	ASSERT_TRUE(keyboard.draw(context, dest, 3, kOwnColours, false, 0));
	context->endDraw();
	const std::vector<uint32_t> before = pixels(*context);

	context->beginDraw();
	keyboard.drawLayer(context, dest, GetParam().id, 3, kLit, 1.f);
	context->endDraw();
	const std::vector<uint32_t> after = pixels(*context);

	int changed = 0, outside = 0;
	CRect inside;
	if (const QVPathNode* node = keyboard.getLayer(GetParam().id, 0))
	{
		const double s = std::min(kW / kFrameWidth, kH / kFrameHeight);
		const double ox = (kW - kFrameWidth * s) / 2, oy = (kH - kFrameHeight * s) / 2;
		const CRect box = node->path->getBoundingBox();
		inside = CRect(ox + box.left * s, oy + box.top * s, ox + box.right * s, oy + box.bottom * s);
		const CPoint centre = inside.getCenter();
		EXPECT_EQ(after[size_t(int(centre.y) * kW + int(centre.x))], kLitPixel);
		inside.extend(2, 2); // edge pixels are shared with the neighbours
	}
	for (int y = 0; y < kH; ++y)
		for (int x = 0; x < kW; ++x)
			if (before[size_t(y * kW + x)] != after[size_t(y * kW + x)])
			{
				++changed;
				outside += !inside.pointInside(CPoint(x + 0.5, y + 0.5));
			}
	EXPECT_EQ(changed > 0, GetParam().drawn);
	EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, ArtworkKeyboardsLit,
                         testing::Values(LitCase{"k4", true}, LitCase{"k87", true}, LitCase{"k98", true},
                                         LitCase{"k44", true}, LitCase{"k41", true}, LitCase{"m9", true},
                                         LitCase{"m80", true}, LitCase{"k49", true}, LitCase{"k50", false},
                                         LitCase{"k100", false}),
                         [](const testing::TestParamInfo<LitCase>& info) {
	                         return std::string(info.param.id);
                         });

} // namespace
