// Pictures of the help strip over the jack page, for review: a right click
// on a the calibrate button with a manual page and a video, at 500 x 300 and
// 1000 x 600. Written as help-strip-<width>.png into this build folder; the
// test checks that the strip drew its dark body under the click.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/editor/ControlTags.h"
#include "tests/support/ProgramPath.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/ViewSnapshot.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QV_Help_View.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace VSTGUI;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using toolkit_test::renderFrame;

namespace {

TEST(HelpStripPicture, OverTheJackPage)
{
	for (int scale : {1, 2})
	{
		SCOPED_TRACE(scale);
		HeadlessEditor h(500 * scale, 300 * scale);
		ASSERT_TRUE(h.attach());
		h.showJackPage(kPedalExpression);
		Editor& e = *h.editor;
		auto* field = pageControl<QVTextButton>(e, ControlTag::kCalibrate);
		ASSERT_TRUE(field && field->getCanSee());
		field->helpPage = 12;
		std::snprintf(field->helpVideo, sizeof field->helpVideo, "channel");
		CPoint click = field->getViewSize().getCenter();
		field->localToFrame(click);
		e.views().helpView->toggleHelp(field, click);
		// Place, start the fade, then draw until the artwork store has built
		// the icons (one drawing per pass).
		for (int i = 0; i < 40; ++i)
			renderFrame(e.getFrame());
		h.tick();
		auto image = renderFrame(e.getFrame());
		ASSERT_TRUE(image);
		EXPECT_TRUE(writeBitmapToPng(image, test_support::programPath(NB_APP_EDITOR_PICTURE_DIR).string() +
		                                        "/help-strip-" + std::to_string(500 * scale) + ".png"));
		EXPECT_TRUE(e.views().helpView->getCanSee());
		const CRect strip = e.views().helpView->stripRect();
		EXPECT_NEAR(strip.bottom, click.y - 0.5 * scale, 1);
		// Dark body under the icons' edge (black at 0.7 over the page).
		const CColor body =
		    toolkit_test::pixelAt(image, int(strip.left + 2 * scale), int(strip.bottom - 2 * scale));
		EXPECT_LT(body.red, 90);
		// The editor's tick raised it above everything else.
		EXPECT_EQ(e.getFrame()->getView(e.getFrame()->getNbViews() - 1), e.views().helpView);
	}
}

} // namespace
