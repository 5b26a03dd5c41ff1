// Pictures of what the control changes open, for review, at 500 x 300 and
// 1000 x 600: the behaviour pop-up of a footswitch output in mode 25 before
// 2.9.4.7 ("Press / Release" and "Short / Long" greyed), the calibration
// range in the option bar and the pedal reset question. Written as
// controls-<what>-<width>.png into this build folder.
#include "tests/app/editor/HeadlessEditor.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/ViewSnapshot.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/ranges/QVRangeControl.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"

#include <gtest/gtest.h>

#include <string>

using namespace VSTGUI;
using editor_test::HeadlessEditor;

namespace {

SharedPointer<CBitmap> render(CFrame* frame)
{
	const CRect r = frame->getViewSize();
	auto context = COffscreenContext::create(CPoint(r.getWidth(), r.getHeight()));
	context->beginDraw();
	frame->platformDrawRect(context, r);
	context->endDraw();
	return shared(context->getBitmap());
}

// Draws until the artwork store has built its icons, then writes the picture.
SharedPointer<CBitmap> picture(Editor& e, const char* what, int width)
{
	for (int i = 0; i < 40; ++i)
		render(e.getFrame());
	auto image = render(e.getFrame());
	EXPECT_TRUE(writeBitmapToPng(image, std::string(NB_APP_EDITOR_PICTURE_DIR) + "/controls-" + what + "-" +
	                                        std::to_string(width) + ".png"));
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

		e.outputMode[0] = 25;
		e.valueChanged(e.behaviourPicker[0]);
		ASSERT_NE(e.openPopup, nullptr);
		picture(e, "behaviour", 500 * scale);
		e.valueChanged(e.behaviourPicker[0]);
		h.tick();

		e.setCal(true);
		ASSERT_NE(e.calibrationRange, nullptr);
		auto image = picture(e, "calibration", 500 * scale);
		// The range's green bar lies inside the option bar.
		const CRect r = e.calibrationRange->getViewSize();
		CPoint c = r.getCenter();
		e.calibrationRange->localToFrame(c);
		const CColor mid = toolkit_test::pixelAt(image, int(c.x), int(c.y));
		EXPECT_GT(mid.green, mid.red);
		e.setCal(false);

		e.pedalTypePicker->selectedValue = 11;
		e.pedalTypePicker->changed = 1;
		e.valueChanged(e.pedalTypePicker);
		ASSERT_NE(e.resetConfirmation, nullptr);
		picture(e, "question", 500 * scale);
		e.resetConfirmation->result = QVConfirmation::kResultCancel;
		e.valueChanged(e.pedalTypePicker);
		h.ticks(3);
		HeadlessEditor::takeCommands();
	}
}

} // namespace
