// What the logo and the overlays draw: golden pictures at 500 x 300 and at
// 1000 x 600 (the same window enlarged), the word mark's colours and
// proportions, fonts fixed at attachment, the store-less about box, and the
// text settings of the crash notice and the about box.

#include "tests/app/views/OverlaysTestSupport.h"

#include "app/views/AboutBox.h"
#include "app/views/CrashNotice.h"
#include "app/views/OX_Logo.h"
#include "app/views/TestResultView.h"
#include "app/views/Transpose.h"
#include "core/services/QV_Config.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVView.h"

#include "platform/gui/CDrawContext.h"

#include <functional>
#include <sstream>

using namespace overlays_test;

namespace {

// A window with something to see through the overlays: coloured bands
// that follow the window's size as every view does.
class Backdrop : public QVView
{
public:
	// The scaler is fixed at 1 because the bands are worked out from the rectangle passed to each
	// draw.
	explicit Backdrop(const CRect& r) : QVView(r, 1.f) {}
	void drawView(CDrawContext* context, CRect r) override
	{
		const CColor bands[] = {CColor(200, 60, 60), CColor(60, 160, 80), CColor(60, 90, 200),
		                        CColor(220, 200, 60)};
		// Each band ends where the next begins, i + 1 quarters across, so no gap shows between
		// them. At a width of 500 each is 125 wide.
		for (int i = 0; i < 4; ++i)
		{
			context->setFillColor(bands[i]);
			context->drawRect(
			    CRect(r.left + r.getWidth() * i / 4, r.top, r.left + r.getWidth() * (i + 1) / 4, r.bottom),
			    kDrawFilled);
		}
	}
};

void addResults(TestResultView* view)
{
	// The rows mix kinds, limits, ranges and conditions to exercise the drawing. "Supply" has a
	// range of no width, "Hidden" is the only row whose flags lack 0x04, and 4000000000 does not
	// fit a signed 32-bit number. Changing a row changes the golden pictures.
	const RowBytes rows[] = {
	    RowBytes().name("Jack 1 tip").flags(0x06).kind(1).value(1234).limit(1000).range(1200, 1260),
	    RowBytes()
	        .name("Jack 1 ring")
	        .flags(0x07)
	        .kind(0)
	        .average(3.14159f)
	        .decimals(1)
	        .condition(1)
	        .limit(2.5f),
	    RowBytes()
	        .name("Jack 2 tip")
	        .flags(0x04)
	        .kind(2)
	        .average(812.4f)
	        .limit(900)
	        .condition(1)
	        .range(790, 830),
	    RowBytes().name("Supply").flags(0x06).kind(0).average(0).range(10, 10),
	    RowBytes().name("Hidden").flags(0x02),
	    RowBytes().name("USB").flags(0x06).kind(1).value(4000000000u).limit(1),
	};
	// Every row is handed over as raw bytes with its length, the form addResult takes.
	for (const RowBytes& r : rows)
		view->addResult(r.bytes.data(), r.bytes.size());
}

TEST(OverlayPictures, GoldenAt500x300And1000x600)
{
	const std::pair<Overlay, const char*> cases[] = {{Overlay::Logo, "logo"},
	                                                 {Overlay::About, "about"},
	                                                 {Overlay::Crash, "crash"},
	                                                 {Overlay::Transpose, "transpose"},
	                                                 {Overlay::Results, "results"}};
	for (const auto& [which, name] : cases)
	{
		SCOPED_TRACE(name);
		HeadlessFrame window(500, 300, CColor(40, 40, 40));
		// The backdrop goes in before the overlay and so lies beneath it, which makes the
		// overlay's transparency part of the picture.
		window.frame->addView(new Backdrop(kWindowRect));
		CView* overlay = addOverlay(which, window.frame, nullptr);
		// Only the results view needs rows. For the other overlays the cast gives null and nothing
		// is added.
		if (auto* results = dynamic_cast<TestResultView*>(overlay))
			addResults(results);
		EXPECT_TRUE(matchesGolden(window.render(), std::string(name) + "_500x300"));
		// The same window is enlarged instead of opening a bigger one, so the second picture shows
		// how views that are already attached follow a resize.
		window.resize(1000, 600);
		EXPECT_TRUE(matchesGolden(window.render(), std::string(name) + "_1000x600"));
	}
}

struct Ink
{
	// The box starts inside out, so the first pixel sets all four edges. Right and bottom are one
	// past the last pixel: a single pixel at 3, 5 gives 3, 5, 4, 6 and a width of 1.
	CRect box{1e9, 1e9, -1, -1};
	int pixels = 0;
	void add(int x, int y)
	{
		box.left = std::min<double>(box.left, x);
		box.top = std::min<double>(box.top, y);
		box.right = std::max<double>(box.right, x + 1);
		box.bottom = std::max<double>(box.bottom, y + 1);
		++pixels;
	}
};

bool isAccent(const CColor& c)
{
	// The ranges leave room for small rendering differences. Blue stays below 148 here and above
	// 245 for white, so no pixel counts as both.
	return c.red > 235 && c.green > 160 && c.green < 200 && c.blue > 108 && c.blue < 148;
}

bool isWhite(const CColor& c) { return c.red > 245 && c.green > 245 && c.blue > 245; }

TEST(OverlayPictures, WordMarkAccentLeftOfWhiteAtItsProportions)
{
	HeadlessFrame window(600, 250, kBlackCColor);
	window.frame->addView(new OX_Logo(CRect(25, 25, 575, 225), nullptr, fourCC("logo"), 1.f));

	const auto measure = [&](CBitmap* image, Ink& all, Ink& accent, Ink& white) {
		for (int y = 0; y < int(image->getHeight()); ++y)
			for (int x = 0; x < int(image->getWidth()); ++x)
			{
				const CColor c = pixelAt(image, x, y);
				// Nearly black pixels are ignored, so a faint edge does not widen the measured
				// box.
				if (c.red + c.green + c.blue > 30)
					all.add(x, y);
				if (isAccent(c))
					accent.add(x, y);
				if (isWhite(c))
					white.add(x, y);
			}
	};
	Ink all, accent, white;
	measure(window.render(), all, accent, white);
	// An empty box is still inside out and its size means nothing, so the test stops here if
	// either colour was not found.
	ASSERT_GT(accent.pixels, 0);
	ASSERT_GT(white.pixels, 0);
	const double w = all.box.getWidth(), h = all.box.getHeight();
	// The view is 550 by 200, which is the same 2.75, so the mark should fill its width.
	EXPECT_NEAR(w / h, 2.75, 0.15);
	EXPECT_NEAR(all.box.getWidth(), 550, 4) << "fitted to the view's width";
	// The accent has to lie in the left 41 percent and between 30 and 56 percent of the height,
	// with two pixels allowed for smoothed edges.
	EXPECT_LE(accent.box.right, all.box.left + 0.41 * w + 2);
	EXPECT_GE(accent.box.top, all.box.top + 0.3 * h - 2);
	EXPECT_LE(accent.box.bottom, all.box.top + 0.56 * h + 2);
	EXPECT_GT(white.box.right, accent.box.right + 0.4 * w) << "the white part reaches to the right";

	// The outline is in the mark's own units: twice the window, four times
	// the accent's ink (its coverage, read from the red channel on black).
	const auto coverage = [](CBitmap* image, CRect r) {
		// The box holds only pixels close to the full accent colour, so it is widened by 4 to take
		// in the smoothed rim. The rectangle is passed by value, and the caller's box stays as it
		// was.
		r.extend(4, 4);
		double sum = 0;
		for (int y = int(r.top); y < int(r.bottom); ++y)
			for (int x = int(r.left); x < int(r.right); ++x)
				sum += pixelAt(image, x, y).red / 255.0;
		return sum;
	};
	const double small = coverage(window.render(), accent.box);
	window.resize(1200, 500);
	Ink all2, accent2, white2;
	const auto big = window.render();
	measure(big, all2, accent2, white2);
	// Doubling both sides gives four times the area. Summing red as a fraction counts a
	// half-covered edge pixel as a half, which keeps the ratio close enough for a tolerance of
	// 0.1.
	EXPECT_NEAR(coverage(big, accent2.box) / small, 4.0, 0.1);
	EXPECT_NEAR(all2.box.getWidth(), 2 * all.box.getWidth(), 4);
}

TEST(OverlayPictures, CrashNoticeFontsKeepTheirSizeFromAttachment)
{
	HeadlessFrame window(500, 300);
	auto* notice = new CrashNotice(kCrashRect, nullptr, fourCC("crsh"), 1.f);
	window.frame->addView(notice);
	window.render();
	ASSERT_TRUE(notice->textFont && notice->titleFont);
	// The notice is 255 high at attachment, which gives a text size of 12.75 and a title size of
	// 17.
	EXPECT_DOUBLE_EQ(notice->textFont->getSize(), 255.0 / 20);
	EXPECT_DOUBLE_EQ(notice->titleFont->getSize(), 255.0 / 15);
	EXPECT_DOUBLE_EQ(notice->buttonRect.getWidth(), 100);

	window.resize(1000, 600);
	// Only the button rectangle is worked out anew on a resize. The fonts keep the sizes above, so
	// code that recomputes them while drawing would fail here.
	EXPECT_DOUBLE_EQ(notice->textFont->getSize(), 255.0 / 20);
	EXPECT_DOUBLE_EQ(notice->titleFont->getSize(), 255.0 / 15);
	EXPECT_DOUBLE_EQ(notice->buttonRect.getWidth(), 200) << "the button follows the window";
}

TEST(OverlayPictures, AboutBoxWithoutStoreDrawsOnlyTheTexts)
{
	HeadlessFrame window(500, 300);
	auto* box = new AboutBox(kWindowRect, nullptr, fourCC("abt"), 1.f);
	window.frame->addView(box);
	// This is the part of the window where the artwork belongs. It has to be computed with the
	// same arguments as the box uses, or the counts below look at the wrong place.
	const CRect art = QVDrawTools::getSmallerRect(CRect(0, 0, 500, 300), 0.3, 0.3, 3, false, -0.4);
	const auto inkIn = [](CBitmap* image, const CRect& r) {
		int n = 0;
		for (int y = int(r.top); y < int(r.bottom); ++y)
			for (int x = int(r.left); x < int(r.right); ++x)
				if (pixelAt(image, x, y) != kBlackCColor)
					++n;
		return n;
	};
	EXPECT_EQ(inkIn(window.render(), art), 0);
	// The store is handed over after attachment, so the box has to look at the pointer when it
	// draws and not only when it is opened.
	box->artwork = &builtStore();
	box->setDirty(true);
	EXPECT_GT(inkIn(window.render(), art), 100);
}

// The text settings: read from the configuration, written only when they
// differ from their neutral defaults, and drawn in their lines.
void restoreTextDefaults()
{
	// The configuration is one object shared by the whole test program, so a changed text would
	// show up in later tests, golden pictures included.
	QV_Config& cfg = QV_Config::get();
	cfg.supportLine = QV_Config::kDefaultSupportLine;
	cfg.developerName = QV_Config::kDefaultDeveloperName;
	cfg.thanksNames = QV_Config::kDefaultThanksNames;
}

class TextSettings : public ::testing::Test
{
protected:
	// TearDown also runs after a failed assertion, so the defaults come back in that case too.
	void TearDown() override { restoreTextDefaults(); }
};

TEST_F(TextSettings, ReadAndWritten)
{
	const QV_Config& cfg = QV_Config::get();
	EXPECT_EQ(configText().find("supportLine"), std::string::npos) << "defaults are not written";

	// Each setting is one line of name, semicolon and value. The values contain spaces and must be
	// kept whole.
	std::istringstream in("supportLine;Mail it to help@example.org\ndeveloperName;A. Developer\n"
	                      "thanksNames;the testers\n");
	applyConfig(in);
	EXPECT_EQ(cfg.supportLine, "Mail it to help@example.org");
	EXPECT_EQ(cfg.developerName, "A. Developer");
	EXPECT_EQ(cfg.thanksNames, "the testers");
	const std::string text = configText();
	EXPECT_NE(text.find("supportLine;Mail it to help@example.org\n"), std::string::npos);
	EXPECT_NE(text.find("developerName;A. Developer\n"), std::string::npos);
	EXPECT_NE(text.find("thanksNames;the testers\n"), std::string::npos);

	// The first value has bytes beyond ASCII and the second a tab. Both are refused, and a refused
	// value leaves the earlier text in place instead of clearing it.
	std::istringstream bad(std::string("developerName;caf\xC3\xA9\nthanksNames;a\tb\n"));
	applyConfig(bad);
	EXPECT_EQ(cfg.developerName, "A. Developer") << "only printable text is taken";
	EXPECT_EQ(cfg.thanksNames, "the testers");

	// The field is set directly, past the checks made on reading, so this tests the writer alone:
	// it leaves the setting out.
	QV_Config::get().thanksNames = std::string(60, 'x');
	EXPECT_EQ(configText().find("thanksNames"), std::string::npos) << "a line the reader would stop at";
}

TEST_F(TextSettings, DrawnInTheirLines)
{
	struct Case
	{
		const char* what;
		std::function<CView*()> make;
		std::string* setting;
		// The band of the window where the line lies.
		double top, bottom;
	} cases[] = {
	    {"support line", [] { return new CrashNotice(kCrashRect, nullptr, fourCC("crsh"), 1.f); },
	     &QV_Config::get().supportLine, 45 + 255 * 0.25, 45 + 255 * 0.35},
	    {"developer", [] { return new AboutBox(kWindowRect, nullptr, fourCC("abt"), 1.f); },
	     &QV_Config::get().developerName, 300 * 0.62, 300 * 0.69},
	    {"thanks", [] { return new AboutBox(kWindowRect, nullptr, fourCC("abt"), 1.f); },
	     &QV_Config::get().thanksNames, 300 * 0.7, 300},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		HeadlessFrame window(500, 300);
		CView* view = c.make();
		window.frame->addView(view);
		// This picture shows the default text. The setting changes only afterwards, on the same
		// view, so each differing pixel comes from the text, and the view must read the setting as
		// it draws.
		const auto before = window.render();
		*c.setting = "Someone Else Entirely";
		view->setDirty(true);
		const auto after = window.render();
		int inside = 0, outside = 0;
		for (int y = 0; y < 300; ++y)
			for (int x = 0; x < 500; ++x)
				if (before->getPixel(x, y) != after->getPixel(x, y))
					++(y >= c.top && y < c.bottom ? inside : outside);
		// Text smoothing decides the exact number of changed pixels, so 50 is only a floor.
		// Outside the band not one may change, which also catches a longer text spilling into
		// another line.
		EXPECT_GT(inside, 50);
		EXPECT_EQ(outside, 0);
		// The restore happens inside the loop so that the next case starts from the defaults. The
		// about box draws both of the last two settings.
		restoreTextDefaults();
	}
}

} // namespace
