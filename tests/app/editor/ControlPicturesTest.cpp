// Pictures of what the control changes open, for review, at 500 x 300 and
// 1000 x 600: the behaviour pop-up of a footswitch output in mode 25 before
// 2.9.4.7 ("Press / Release" and "Short / Long" greyed), the calibration
// range in the option bar and the pedal reset question. Written as
// controls-<what>-<width>.png into this build folder.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/support/ProgramPath.h"

#include "app/editor/ControlTags.h"
#include "app/views/GestureSwitches.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/ViewSnapshot.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCombinationTextEdit.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using editor_test::HeadlessEditor;
using editor_test::pageControl;
using toolkit_test::renderFrame;

namespace {

// Draws until the artwork store has built its icons, then writes the picture.
SharedPointer<CBitmap> picture(Editor& e, const char* what, int width)
{
	for (int i = 0; i < 40; ++i)
		renderFrame(e.getFrame());
	auto image = renderFrame(e.getFrame());
	EXPECT_TRUE(writeBitmapToPng(image, test_support::programPath(NB_APP_EDITOR_PICTURE_DIR).string() +
	                                        "/controls-" + what + "-" + std::to_string(width) + ".png"));
	return image;
}

TEST(ControlPictures, PopupCalibrationAndQuestion)
{
	for (int scale : {1, 2})
	{
		SCOPED_TRACE(scale);
		HeadlessEditor h(500 * scale, 300 * scale);
		ASSERT_TRUE(h.attach());
		h.showJackPage(kPedalFootswitch, 2, 9, 4);
		h.tick();
		Editor& e = *h.editor;

		// Output 1 in mode 25 from the unit's memory page; its column stays
		// as laid (the request for the tick dropped), the pictures show
		// only the pop-up, the range and the question.
		h.applyPage({{25}, {}, {}});
		for (auto& request : oxuf.modeRequest)
			request = 0;
		pageControl<QVOpenTileSelector>(e, ControlTag::kBehaviour, 0)->valueChanged();
		ASSERT_NE(e.views().openPopup, nullptr);
		picture(e, "behaviour", 500 * scale);
		pageControl<QVOpenTileSelector>(e, ControlTag::kBehaviour, 0)->valueChanged();
		h.tick();

		// CALIBRATE clicked on (the footswitch hides the button itself).
		auto* calibrate = pageControl<QVTextButton>(e, ControlTag::kCalibrate);
		calibrate->setValue(1.f);
		calibrate->valueChanged();
		ASSERT_NE(e.views().calibrationRange, nullptr);
		auto image = picture(e, "calibration", 500 * scale);
		// The range's green bar lies inside the option bar.
		const CRect r = e.views().calibrationRange->getViewSize();
		CPoint c = r.getCenter();
		e.views().calibrationRange->localToFrame(c);
		const CColor mid = toolkit_test::pixelAt(image, int(c.x), int(c.y));
		EXPECT_GT(mid.green, mid.red);
		calibrate->setValue(0.f);
		calibrate->valueChanged();

		ASSERT_TRUE(editor_test::choosePedalType(e, 11));
		ASSERT_NE(e.overlays().box(), nullptr);
		picture(e, "question", 500 * scale);
		ASSERT_TRUE(editor_test::answerQuestion(e, false));
		h.ticks(3);
		HeadlessEditor::takeCommands();
	}
}

// An expression pedal in mode 45: a click on the "Switch 2" lamp lights
// output 2's Max field; the picture is taken one fade tick in.
TEST(ControlPictures, GestureLampLightsItsFieldMidFlash)
{
	for (int scale : {1, 2})
	{
		SCOPED_TRACE(scale);
		HeadlessEditor h(500 * scale, 300 * scale);
		ASSERT_TRUE(h.attach());
		curDevMem.store(OndixDevMem{11, 0, 3, 0, 0, 0, {0, 0}});
		h.showJackPage(kPedalExpression, 2, 9, 4, 7);
		const int modes[3] = {45, 1, 1}, subModes[3] = {};
		h.setModes(modes, subModes);
		h.enableDrawing();
		Editor& e = *h.editor;
		ASSERT_TRUE(pageControl<GestureSwitches>(e, ControlTag::kGestures)->isVisible());
		ASSERT_TRUE(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 1)->isVisible());
		picture(e, "gesture-idle", 500 * scale);

		pageControl<GestureSwitches>(e, ControlTag::kGestures)->clickedSwitch = 2;
		pageControl<GestureSwitches>(e, ControlTag::kGestures)->valueChanged();
		renderFrame(e.getFrame()); // starts the field's fade
		h.loop.advance(200);
		QVBasicNumbericTextEdit* max = pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMax, 1)->field;
		EXPECT_NEAR(max->level, 0.8, 1e-9);
		auto image = picture(e, "gesture-flash", 500 * scale);
		HeadlessEditor::takeCommands();

		// The glow behind Max's number is red; Min's field has none.
		auto glowAt = [&](QVBasicNumbericTextEdit* field) {
			CRect r = field->getViewSize();
			CPoint p(r.left + 2 * scale, r.top + r.getHeight() / 2);
			field->localToFrame(p);
			return toolkit_test::pixelAt(image, int(p.x), int(p.y));
		};
		const CColor lit = glowAt(max);
		const CColor dark = glowAt(pageControl<QVStackedNumericTextEdit>(e, ControlTag::kMin, 1)->field);
		EXPECT_GT(lit.red, dark.red + 60) << int(lit.red) << " " << int(dark.red);
	}
}

} // namespace
