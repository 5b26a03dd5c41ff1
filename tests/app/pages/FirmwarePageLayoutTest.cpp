// The firmware page as drawn at 500 x 300, 777 x 466 and 1000 x 600: the
// status line's middle elision (a table with a fixed character width) and
// a long message kept inside the page; the close button held off the
// edges; the main button and "Lock" drawn with clear bodies, with each
// caption the editor gives the main button; no view over another.
#include "tests/app/pages/FirmwarePageTestSupport.h"

#include "app/pages/FirmwareStatusLine.h"
#include "platform/gui/CDrawContext.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

using namespace firmware_test;
using toolkit_test::pixelAt;

namespace {

struct ElideRow
{
	const char* name;
	std::string text;
	double width; // in characters: every byte but a UTF-8 continuation is 1
	std::string shown;
};

void PrintTo(const ElideRow& r, std::ostream* os) { *os << r.name; }

double characters(const std::string& s)
{
	double n = 0;
	for (const char c : s)
		n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
	return n;
}

class ElideMiddle : public ::testing::TestWithParam<ElideRow>
{};

TEST_P(ElideMiddle, KeepsBothEndsAndFits)
{
	const ElideRow& r = GetParam();
	const std::string shown = elideMiddle(r.text, r.width, characters);
	EXPECT_EQ(shown, r.shown);
	if (characters("...") <= r.width)
	{
		EXPECT_LE(characters(shown), r.width);
	}
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ElideMiddle,
    ::testing::Values(ElideRow{"fits", "/a/b/RED.hex", 12, "/a/b/RED.hex"}, ElideRow{"empty", "", 0, ""},
                      ElideRow{"one too many", "/abc/def/RED.hex", 15, "/abc/d...ED.hex"},
                      ElideRow{"tail keeps the odd character", "0123456789", 8, "01...789"},
                      ElideRow{"only the ellipsis fits", "0123456789", 3, "..."},
                      ElideRow{"narrower than the ellipsis", "0123456789", 1, "..."},
                      // Two-byte characters are kept or cut whole.
                      ElideRow{"UTF-8 head", "/h\xc3\xa9l\xc3\xa8ne/firmware/OX/RED.hex", 13,
                               "/h\xc3\xa9l\xc3\xa8...D.hex"},
                      ElideRow{"UTF-8 tail", "abcdef\xc3\xa9gh", 8, "ab...\xc3\xa9gh"}),
    [](const auto& info) {
	    std::string n = info.param.name;
	    for (char& c : n)
		    if (!std::isalnum(static_cast<unsigned char>(c)))
			    c = '_';
	    return n;
    });

class FirmwarePageLayout : public FirmwarePageTest, public ::testing::WithParamInterface<double>
{
protected:
	// The page at the window's size (it takes its design size at its first
	// draw and rebuilds its children when the window grows), drawn twice so
	// that the texts set by its status pass show.
	SharedPointer<CBitmap> openAndDraw()
	{
		open();
		host.render();
		if (width() != kWidth)
			host.resize(width(), width() * 0.6);
		host.render();
		return host.render();
	}
	double width() const { return GetParam(); }
	// With the automatic-update marker, an OXIO with an update and its
	// image: every view of the page is shown, "Lock" too.
	void openWithEveryViewShown()
	{
		marker("autoUpdate.oxc");
		plugUnit(515);
		setUnitState({2, 9, 5, 16}, 0x02);
		image("OXIO", "RED");
		openAndDraw();
	}
};

// The margin columns of the status line, left and right, as drawn.
std::vector<CColor> marginColumns(CBitmap* image, const CRect& line, int margin)
{
	std::vector<CColor> pixels;
	for (int y = int(line.top); y < int(line.bottom); ++y)
		for (int x = 0; x < margin; ++x)
		{
			pixels.push_back(pixelAt(image, int(line.left) + x, y));
			pixels.push_back(pixelAt(image, int(line.right) - 1 - x, y));
		}
	return pixels;
}

bool reddish(const CColor& c) { return c.red > c.green + 30; }

// A run's message as long as a fatal-error text the configuration may set,
// written into the line as the editor writes a run's messages.
TEST_P(FirmwarePageLayout, LongMessageKeepsItsEndsInsideThePage)
{
	plugUnit(521);
	setUnitState({2, 9, 5, 17}, 8);
	openAndDraw();
	const std::string message = "The update failed: unplug the unit, plug it in again and send the log that "
	                            "was copied to your desktop to support@example.org";
	page->statusLabel->setText(message.c_str());
	host.render();
	auto image = host.render();
	ASSERT_TRUE(image);

	EXPECT_EQ(text(page->statusLabel), message) << "the line still holds the whole text";
	ASSERT_FALSE(page->statusLabel->shownParts().empty());
	const ShownParts::Part& shown = page->statusLabel->shownParts().front();
	ASSERT_TRUE(shown.drawn);
	EXPECT_NE(shown.text.find("..."), std::string::npos) << shown.text;
	EXPECT_EQ(shown.text.substr(0, 6), message.substr(0, 6));
	EXPECT_TRUE(shown.text.ends_with("example.org")) << shown.text;

	const CRect line = page->statusLabel->getViewSize();
	const double margin = 4 * width() / kWidth;
	EXPECT_GE(shown.box.left, line.left + margin);
	EXPECT_LE(shown.box.right, line.right - margin);
	// The margins look as they do without a text: the page's own edge.
	const auto withText = marginColumns(image, line, int(margin));
	page->statusLabel->setText("", true);
	host.render();
	EXPECT_EQ(withText, marginColumns(host.render(), line, int(margin)));
}

TEST_P(FirmwarePageLayout, StateTextIsShownWhole)
{
	plugUnit(515);
	setUnitState({2, 9, 5, 16}, 0x02);
	image("OXIO", "RED");
	openAndDraw();
	ASSERT_FALSE(page->statusLabel->shownParts().empty());
	EXPECT_EQ(page->statusLabel->shownParts().front().text,
	          "A firmware update for this device is available.");
}

TEST_P(FirmwarePageLayout, CloseButtonIsHeldOffTheEdges)
{
	plugUnit(515);
	setUnitState({2, 9, 5, 16}, 0x02);
	auto image = openAndDraw();
	ASSERT_TRUE(image);
	const CRect close = page->closeButton->getViewSize();
	const double margin = 3 * width() / kWidth;
	EXPECT_LE(close.right, width() - margin);
	EXPECT_GE(close.top, margin);
	// Nothing of the button's red on the window's last column or the page's
	// first row.
	for (int y = 0; y < int(close.bottom); ++y)
		EXPECT_FALSE(reddish(pixelAt(image, int(width()) - 1, y))) << "row " << y;
	for (int x = int(close.left); x < int(width()); ++x)
		EXPECT_FALSE(reddish(pixelAt(image, x, 0))) << "column " << x;
}

// The main button and "Lock" have clear bodies: just inside each of their
// four edges, at the middles, the picture is what it is with the button
// hidden (the black page), with each caption the editor gives the main
// button.
TEST_P(FirmwarePageLayout, MainAndLockButtonsShowThePageThroughTheirBodies)
{
	openWithEveryViewShown();
	ASSERT_TRUE(visible(page->updateButton));
	ASSERT_TRUE(visible(page->lockButton));
	auto insideEdges = [&](QVTextButton* button) {
		const CRect b = button->getViewSize();
		const double in = 4 * width() / kWidth;
		const CPoint middle = b.getCenter();
		return std::vector<CPoint>{{b.left + in, middle.y},
		                           {b.right - in, middle.y},
		                           {middle.x, b.top + in},
		                           {middle.x, b.bottom - in}};
	};
	const char* names[] = {"left", "right", "top", "bottom"};
	struct Shown
	{
		QVTextButton* button;
		const char* caption;
	};
	for (const Shown& shown :
	     {Shown{page->updateButton, "UPDATE"}, Shown{page->updateButton, "Apply Changes"},
	      Shown{page->updateButton, "Programming 42%"}, Shown{page->lockButton, "Lock"}})
	{
		shown.button->setText(shown.caption, -1);
		shown.button->invalid();
		auto image = host.render();
		ASSERT_TRUE(image);
		std::vector<CColor> drawn;
		for (const CPoint& p : insideEdges(shown.button))
			drawn.push_back(pixelAt(image, int(p.x), int(p.y)));
		shown.button->setVisible(false);
		image = host.render();
		ASSERT_TRUE(image);
		for (int i = 0; i < 4; ++i)
		{
			const CPoint p = insideEdges(shown.button)[i];
			EXPECT_EQ(drawn[i], pixelAt(image, int(p.x), int(p.y))) << shown.caption << ": " << names[i];
		}
		shown.button->setVisible(true);
		host.render();
	}
}

// What a view of the page shows, in the page's coordinates: a label its
// drawn texts, a check or radio button its mark and caption (from its left
// edge to the caption's end: the rest of its row is empty), any other view
// its whole rectangle.
struct Shown
{
	std::string name;
	CRect box;
	bool panel; // a group's background: what lies wholly on it belongs to it
};

const ShownParts* labelTexts(CView* view)
{
	if (auto* label = dynamic_cast<QVTextLabel*>(view))
		return label;
	return dynamic_cast<QVTextLabel2*>(view);
}

std::vector<Shown> shownViews(FirmwareUpdater& page)
{
	std::vector<Shown> shown;
	for (uint32_t i = 0; i < page.getNbViews(); ++i)
	{
		CView* view = page.getView(i);
		// The page's background, and the control that only carries a tag.
		if (!view->isVisible() || view == page.dragBar || view == page.reconnectControl)
			continue;
		const std::string name = typeid(*view).name() + std::string(" ") + std::to_string(i);
		if (const ShownParts* texts = labelTexts(view))
		{
			for (const ShownParts::Part& part : texts->shownParts())
				if (part.drawn)
					shown.push_back({name + " \"" + part.text + "\"", part.box, false});
			continue;
		}
		CRect box = view->getViewSize();
		if (dynamic_cast<QVCheckBoxAndText*>(view) || dynamic_cast<QVRadialButtonAndText*>(view))
		{
			const auto& parts = dynamic_cast<ShownParts*>(view)->shownParts();
			if (!parts.empty() && parts.front().drawn)
				box.right = parts.front().box.right;
		}
		shown.push_back({name, box, dynamic_cast<QVPanel*>(view) != nullptr});
	}
	return shown;
}

bool overlap(const CRect& a, const CRect& b)
{
	return std::max(a.left, b.left) < std::min(a.right, b.right) &&
	       std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

bool inside(const CRect& inner, const CRect& outer)
{
	return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
	       inner.bottom <= outer.bottom;
}

// No two views of the page meet, but for what lies wholly on the
// class-compliance panel.
TEST_P(FirmwarePageLayout, NoViewLiesPartlyOverAnother)
{
	openWithEveryViewShown();
	ASSERT_TRUE(visible(page->lockButton));
	ASSERT_TRUE(visible(page->compliancePanel));
	ASSERT_TRUE(visible(page->factoryResetButton));
	const std::vector<Shown> shown = shownViews(*page);
	for (std::size_t i = 0; i < shown.size(); ++i)
		for (std::size_t j = i + 1; j < shown.size(); ++j)
		{
			const Shown& a = shown[i];
			const Shown& b = shown[j];
			if (!overlap(a.box, b.box) || (a.panel && inside(b.box, a.box)) ||
			    (b.panel && inside(a.box, b.box)))
				continue;
			ADD_FAILURE() << a.name << " [" << a.box.left << "," << a.box.top << "," << a.box.right << ","
			              << a.box.bottom << "] meets " << b.name << " [" << b.box.left << "," << b.box.top
			              << "," << b.box.right << "," << b.box.bottom << "]";
		}
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirmwarePageLayout, ::testing::Values(500.0, 777.0, 1000.0),
                         [](const auto& info) { return std::to_string(int(info.param)); });

} // namespace
