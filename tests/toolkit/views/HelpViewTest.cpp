// The help overlay: where the strip lands for a manual link, a video, both
// and none, and at the window's edge; the links of its icons; its fade on
// the fake clock, held by the pointer; and the clicks that open a link with
// the desktop's opener as one argument.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "core/services/QV_Paths.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace views_test;

namespace {

namespace fs = std::filesystem;

class HelpView : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::snprintf(help->manualPrefix, sizeof help->manualPrefix, "https://m.example/manual.pdf#page=");
		std::snprintf(help->videoPrefix, sizeof help->videoPrefix, "https://v.example/");
		window.frame->addView(item);
		window.frame->addView(help);
	}

	void links(int page, const char* video)
	{
		item->helpPage = page;
		std::snprintf(item->helpVideo, sizeof item->helpVideo, "%s", video);
	}
	// Shown at the point and placed by the first draw.
	void showAt(CPoint p)
	{
		help->toggleHelp(item, p);
		window.render();
	}

	HeadlessFrame window{500, 300};
	QVControl* item = new QVControl(CRect(10, 10, 50, 30), nullptr, 7, 1.f);
	QV_Help_View* help = new QV_Help_View(CRect(0, 0, 60, 25), nullptr, 0, 1.f);
};

struct Place
{
	const char* name;
	int page;
	const char* video;
	CPoint click;
	CRect view;
	double stripLeft, stripRight; // before the one-pixel inset
};

TEST_F(HelpView, StripPlaces)
{
	const Place places[] = {
	    // From a quarter of the width left of the click to a twelfth right.
	    {"manual", 12, "", {200, 150}, {185, 125, 245, 150}, 185, 205},
	    // From half the width left to a sixth right.
	    {"both", 12, "abc", {200, 150}, {170, 125, 230, 150}, 170, 210},
	    // Ending a sixth of the width left of the click.
	    {"video", 0, "abc", {200, 150}, {170, 125, 230, 150}, 170, 190},
	    {"none", 0, "", {200, 150}, {185, 125, 245, 150}, 185, 185},
	    {"at the right and top edges", 12, "abc", {495, 5}, {440, 0, 500, 25}, 440, 480},
	    {"at the left edge", 12, "", {2, 150}, {0, 125, 60, 150}, 0, 20},
	};
	for (const Place& p : places)
	{
		SCOPED_TRACE(p.name);
		links(p.page, p.video);
		showAt(p.click);
		EXPECT_EQ(help->getViewSize(), p.view);
		EXPECT_TRUE(help->raisePending);
		window.render();
		const CRect strip = help->stripRect();
		EXPECT_DOUBLE_EQ(strip.left, p.stripLeft + (p.stripLeft == p.stripRight ? 0 : 0.5));
		EXPECT_DOUBLE_EQ(strip.right, p.stripRight - (p.stripLeft == p.stripRight ? 0 : 0.5));
		EXPECT_EQ(help->getMouseableArea(), strip);
		// The same control again closes it.
		help->toggleHelp(item, p.click);
		EXPECT_FALSE(help->getCanSee());
		EXPECT_EQ(help->helpItem, nullptr);
		help->setViewSize(CRect(0, 0, 60, 25));
	}
}

TEST_F(HelpView, Links)
{
	links(12, "abc");
	showAt({200, 150});
	EXPECT_EQ(help->linkAt({175, 140}), "https://m.example/manual.pdf#page=12");
	EXPECT_EQ(help->linkAt({195, 140}), "https://v.example/abc?rel=0");
	EXPECT_EQ(help->linkAt({215, 140}), "");
	// Edges: left and top inside, right and bottom outside.
	EXPECT_EQ(help->linkAt({170, 125}), "https://m.example/manual.pdf#page=12");
	EXPECT_EQ(help->linkAt({190, 125}), "https://v.example/abc?rel=0");
	EXPECT_EQ(help->linkAt({190, 150}), "");

	help->toggleHelp(nullptr, {});
	links(0, "watch?v=xy");
	showAt({200, 150});
	EXPECT_EQ(help->linkAt({175, 140}), "https://v.example/watch?v=xy&rel=0");
}

TEST_F(HelpView, FadesOutOnTheTimerAndHoverHoldsIt)
{
	links(3, "");
	showAt({200, 150});
	window.render(); // starts the 1.5 s wait
	window.loop.advance(1499);
	EXPECT_DOUBLE_EQ(help->level, 1.0);
	window.loop.advance(1);
	EXPECT_NEAR(help->level, 0.8, 1e-9);
	window.loop.advance(120);
	EXPECT_NEAR(help->level, 0.6, 1e-9);

	// The pointer over the strip: opaque, no fade.
	CPoint inside(190, 140);
	help->onMouseMoved(inside, CButtonState(0));
	EXPECT_DOUBLE_EQ(help->level, 1.0);
	window.loop.advance(2000);
	EXPECT_DOUBLE_EQ(help->level, 1.0);

	// Leaving it starts the wait again; gone about 2.2 s later.
	help->onMouseExited(inside, CButtonState(0));
	window.render();
	window.loop.advance(1500 + 5 * 120);
	EXPECT_TRUE(help->getCanSee());
	window.loop.advance(120);
	EXPECT_EQ(help->level, 0.0);
	window.render();
	EXPECT_FALSE(help->getCanSee());
	EXPECT_EQ(help->helpItem, nullptr);
	EXPECT_FLOAT_EQ(help->getAlphaValue(), 1.f);
}

// A stub xdg-open first on PATH writes its arguments, one a line.
class HelpViewOpener : public HelpView
{
protected:
	void SetUp() override
	{
		HelpView::SetUp();
		root = fs::temp_directory_path() / ("nb-help-" + std::to_string(::getpid()));
		fs::remove_all(root);
		fs::create_directories(root / "bin");
		fs::create_directories(root / "home");
		std::ofstream(root / "bin" / "xdg-open")
		    << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > " << (root / "argv.tmp").string()
		    << "\nmv " << (root / "argv.tmp").string() << " " << (root / "argv.txt").string() << "\n";
		fs::permissions(root / "bin" / "xdg-open", fs::perms::owner_all);
		oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
		oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
		::setenv("PATH", ((root / "bin").string() + ":" + oldPath).c_str(), 1);
		::setenv("HOME", (root / "home").c_str(), 1);
		QV_Paths::Get().forget();
	}
	void TearDown() override
	{
		::setenv("PATH", oldPath.c_str(), 1);
		::setenv("HOME", oldHome.c_str(), 1);
		QV_Paths::Get().forget();
		fs::remove_all(root);
	}
	std::string argv()
	{
		const fs::path out = root / "argv.txt";
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
		while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		std::ifstream in(out);
		std::stringstream s;
		s << in.rdbuf();
		return s.str();
	}
	void click(CPoint p)
	{
		window.press(p);
		window.release(p);
	}

	fs::path root;
	std::string oldPath, oldHome;
};

TEST_F(HelpViewOpener, AClickOnAnIconOpensItsLinkAndCloses)
{
	links(0, "a b;$(x)");
	showAt({200, 150});
	window.render();
	click({175, 140});
	EXPECT_EQ(argv(), "https://v.example/a b;$(x)?rel=0\n");
	EXPECT_FALSE(help->getCanSee());
	EXPECT_EQ(help->helpItem, nullptr);
}

TEST_F(HelpViewOpener, ALinkTooLongIsLoggedNotOpened)
{
	std::string prefix = "https://m.example/" + std::string(120, 'x') + "#page=";
	std::snprintf(help->manualPrefix, sizeof help->manualPrefix, "%s", prefix.c_str());
	links(4, "");
	showAt({200, 150});
	window.render();
	click({190, 140});
	EXPECT_FALSE(help->getCanSee());
	std::ifstream in(root / "home" / ".QuartzVale" / "OXC_log.txt");
	std::stringstream s;
	s << in.rdbuf();
	EXPECT_NE(s.str().find(prefix + "4"), std::string::npos) << s.str();
	EXPECT_FALSE(fs::exists(root / "argv.txt"));
}

} // namespace
