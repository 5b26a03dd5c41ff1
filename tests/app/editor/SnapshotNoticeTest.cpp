// The notice over the window that says what a snapshot capture or load had
// to say while no snapshot page was open, across window sizes: shown and
// then resized, it lies and reads as in a window opened at the new size,
// its text whole on one line inside it. Pictures of each message in each
// resized window for review: snapshot-notice-<save|load>-<from>to<to>.png
// (the widths) in this build folder.
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/support/ProgramPath.h"
#include "tests/toolkit/ToolkitTestSupport.h"

#include "app/pages/QVNotification.h"
#include "core/snapshot/SnapshotCapture.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/ViewSnapshot.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Steinberg;
using namespace VSTGUI;
using editor_test::HeadlessEditor;
using toolkit_test::renderFrame;

namespace {

struct Size
{
	int width, height;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << " x " << size.height; }

constexpr int kOXIOB4R2 = 10; // the model type with the longest code

// The longest of each kind the window says: the longest model code.
const struct
{
	const char* name;
	const char* text;
} kMessages[] = {{"save", "Save failed: the OXIOB4R2's settings did not all arrive"},
                 {"load", "Load failed: the OXIOB4R2's memory may be half loaded"}};

// The message told with no snapshot page open, shown by the next tick, and
// the window drawn with it.
QVNotification* showNotice(HeadlessEditor& h, const char* text)
{
	tellSnapshotTrouble(&SnapshotPageListener::snapshotTransferFailed, text);
	h.tick();
	auto* notice = h.editor->notice().view();
	if (notice)
		renderFrame(h.editor->getFrame());
	return notice;
}

// Where the notice lies and how its text is drawn.
struct Seen
{
	CRect box;
	double fontSize = 0;
	float windowScale = 0;
	ShownParts::Part text;
};

Seen seen(const HeadlessEditor& h, const QVNotification& notice)
{
	const auto& parts = notice.shownParts();
	return {notice.getViewSize(), notice.getFont()->getSize(), h.editor->windowScale(),
	        parts.empty() ? ShownParts::Part{} : parts[0]};
}

void expectNear(const CRect& a, const CRect& b, double by)
{
	EXPECT_NEAR(a.left, b.left, by);
	EXPECT_NEAR(a.top, b.top, by);
	EXPECT_NEAR(a.right, b.right, by);
	EXPECT_NEAR(a.bottom, b.bottom, by);
}

// A notice shown at `from` and the window resized to `to` by the host.
class SnapshotNoticeResized : public ::testing::TestWithParam<std::pair<Size, Size>>
{};

TEST_P(SnapshotNoticeResized, LiesAndReadsAsInAWindowOpenedAtTheNewSize)
{
	const auto [from, to] = GetParam();
	for (const auto& message : kMessages)
	{
		SCOPED_TRACE(message.name);
		Seen fresh;
		{
			HeadlessEditor h(to.width, to.height);
			ASSERT_TRUE(h.attach());
			QVNotification* notice = showNotice(h, message.text);
			ASSERT_NE(notice, nullptr);
			fresh = seen(h, *notice);
		}
		// The text whole on one line, inside the notice with room to spare,
		// at the window's scale.
		ASSERT_TRUE(fresh.text.drawn);
		EXPECT_EQ(fresh.text.text, message.text);
		EXPECT_LT(fresh.text.box.getWidth(), 0.95 * fresh.box.getWidth());
		EXPECT_LE(fresh.text.box.getHeight(), fresh.box.getHeight());
		EXPECT_NEAR(fresh.fontSize, 9.0 * fresh.windowScale, 0.01);

		// Over the jack page of the unit it names, as after a save whose
		// unit the user left.
		HeadlessEditor h(from.width, from.height);
		ASSERT_TRUE(h.attach());
		h.openUnits({kOXIOB4R2});
		h.showJackPage(kPedalExpression);
		h.enableDrawing();
		QVNotification* notice = showNotice(h, message.text);
		ASSERT_NE(notice, nullptr);
		ViewRect asked(0, 0, to.width, to.height);
		ASSERT_EQ(h.editor->onSize(&asked), kResultTrue);
		h.ticks(8);
		// The artwork store builds a drawing or two per draw.
		for (int i = 0; i < 40; ++i)
			renderFrame(h.editor->getFrame());
		EXPECT_TRUE(writeBitmapToPng(
		    renderFrame(h.editor->getFrame()),
		    test_support::programPath(NB_APP_EDITOR_PICTURE_DIR).string() + "/snapshot-notice-" +
		        message.name + "-" + std::to_string(from.width) + "to" + std::to_string(to.width) + ".png"));
		ASSERT_EQ(h.editor->notice().view(), notice);
		const Seen resized = seen(h, *notice);
		expectNear(resized.box, fresh.box, 1);
		EXPECT_NEAR(resized.fontSize, fresh.fontSize, 0.01);
		ASSERT_TRUE(resized.text.drawn) << "still shown: the resize takes less than its hold time";
		EXPECT_EQ(resized.text.text, message.text);
		expectNear(resized.text.box, fresh.text.box, 2);
	}
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SnapshotNoticeResized,
    testing::Values(std::pair{Size{500, 300}, Size{1000, 600}}, std::pair{Size{1000, 600}, Size{500, 300}},
                    std::pair{Size{500, 300}, Size{600, 360}}, std::pair{Size{1000, 600}, Size{1500, 900}}),
    [](const auto& info) {
	    return std::to_string(info.param.first.width) + "To" + std::to_string(info.param.second.width);
    });

} // namespace
