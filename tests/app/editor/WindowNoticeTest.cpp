// The notice over the window on its own, on a headless frame with the main
// layout and no editor: made at its first text and put above every view at
// each, held until released or fading, and the snapshot's words said in it
// while no snapshot page is open. (Its place at each window size, and the
// snapshot page's own line, are the editor's tests: SnapshotNoticeTest.cpp.)
#include "app/editor/WindowNotice.h"

#include "app/editor/EditorViews.h"
#include "app/editor/OXCLayout.h"
#include "app/pages/QVNotification.h"
#include "app/views/OverlayOwner.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "platform/gui/CFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VSTGUI::CFrame;
using VSTGUI::CRect;
using VSTGUI::CView;

class NoticeAlone : public ::testing::Test
{
protected:
	NoticeAlone()
	{
		frame->open(nullptr);
		ui.layout = new OXCLayout(CRect(0, 0, 500, 300), {127, 127, 127, 255}, {127, 127, 127, 255}, 0, 0, 1);
		frame->addView(ui.layout);
	}
	~NoticeAlone() override
	{
		takeSnapshotWindowNotice();
		overlays.close();
		frame->close();
	}

	QVNotification* shown() const { return static_cast<QVNotification*>(ui.snapshotNotice); }
	bool onTop() const { return frame->getView(frame->getNbViews() - 1) == ui.snapshotNotice; }
	// The text it draws next.
	std::string text() const { return shown()->pendingText; }

	CFrame* frame = new CFrame(CRect(0, 0, 500, 300));
	float scale = 1;
	EditorViews ui;
	OverlayOwner overlays{[](const char*) {}, [](const BoundUnit&) { return false; }};
	WindowNotice notice{ui, overlays, frame, scale};
};

// One view for every text, above whatever was added since the last; a held
// text stays until released, a fading one is no longer held, and a release
// with nothing held changes no text.
TEST_F(NoticeAlone, OneViewOnTopHeldUntilReleased)
{
	notice.release();
	EXPECT_EQ(ui.snapshotNotice, nullptr) << "a release made a notice";

	notice.say("Setting not sent: the unit has been disconnected", false);
	QVNotification* first = shown();
	ASSERT_NE(first, nullptr);
	EXPECT_TRUE(onTop());
	EXPECT_FALSE(first->isHeld());

	frame->addView(new CView(CRect(0, 0, 50, 50)));
	EXPECT_FALSE(onTop());
	notice.say("OXIO update failed", true);
	EXPECT_EQ(shown(), first);
	EXPECT_TRUE(onTop());
	EXPECT_TRUE(first->isHeld());
	EXPECT_EQ(text(), "OXIO update failed");

	notice.release();
	EXPECT_FALSE(first->isHeld());
	EXPECT_EQ(text(), "OXIO update failed");
}

// Without a window built (no frame, or no layout yet) nothing is made.
TEST_F(NoticeAlone, NothingWithoutAWindow)
{
	EditorViews empty;
	CFrame* none = nullptr;
	WindowNotice noFrame{ui, overlays, none, scale};
	noFrame.say("a text", true);
	WindowNotice noLayout{empty, overlays, frame, scale};
	noLayout.say("a text", true);
	EXPECT_EQ(ui.snapshotNotice, nullptr);
	EXPECT_EQ(empty.snapshotNotice, nullptr);
}

// With no snapshot page open, a capture's or a load's trouble is said over
// the window at the next serve, held when it is a failure, once.
TEST_F(NoticeAlone, TheSnapshotsWordsWithoutItsPage)
{
	notice.serveSnapshotWords();
	EXPECT_EQ(ui.snapshotNotice, nullptr) << "a notice without words";

	const struct
	{
		void (SnapshotPageListener::*onPage)(const char*);
		const char* text;
		bool held;
	} cases[] = {{&SnapshotPageListener::snapshotTransferFailed,
	              "Load failed: the OXIO's memory may be half loaded", true},
	             {&SnapshotPageListener::snapshotNotLoaded, "Snapshot not loaded", false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.text);
		tellSnapshotTrouble(c.onPage, c.text);
		notice.serveSnapshotWords();
		ASSERT_NE(shown(), nullptr);
		EXPECT_EQ(text(), c.text);
		EXPECT_EQ(shown()->isHeld(), c.held);
		shown()->setText("", true);
		notice.serveSnapshotWords();
		EXPECT_EQ(text(), "") << "said twice";
	}
}

} // namespace
