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

#include <functional>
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

	QVNotification* shown() const { return notice.view(); }
	bool onTop() const { return frame->getView(frame->getNbViews() - 1) == notice.view(); }
	// The text it draws next.
	std::string text() const { return shown()->pendingText; }

	CFrame* frame = new CFrame(CRect(0, 0, 500, 300));
	float scale = 1;
	EditorViews ui;
	OverlayOwner overlays{[](const char*) {}, [](const BoundUnit&) { return false; }};
	WindowNotice notice{ui.layout, ui.snapshotPage, overlays, frame, scale};
};

// One view for every text, above whatever was added since the last; a held
// text stays until released, a fading one is no longer held, and a release
// with nothing held changes no text.
TEST_F(NoticeAlone, OneViewOnTopHeldUntilReleased)
{
	notice.release();
	EXPECT_EQ(shown(), nullptr) << "a release made a notice";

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

// A held text is not lost to another held one: a failed run's notice and
// a snapshot's failure said after it are each shown, in order, the next
// once the user acted on the one before; the same text is not said twice.
TEST_F(NoticeAlone, HeldTextsWaitTheirTurn)
{
	notice.say("OXIO update failed: the unit did not answer", true);
	notice.say("Save failed: the unit has been disconnected", true);
	notice.say("OXIO update failed: the unit did not answer", true);
	EXPECT_EQ(text(), "OXIO update failed: the unit did not answer");
	EXPECT_TRUE(shown()->isHeld());

	notice.release();
	EXPECT_EQ(text(), "Save failed: the unit has been disconnected");
	EXPECT_TRUE(shown()->isHeld());
	notice.release();
	EXPECT_EQ(text(), "Save failed: the unit has been disconnected");
	EXPECT_FALSE(shown()->isHeld());
}

// Without a window built (no frame, or no layout yet) nothing is made.
TEST_F(NoticeAlone, NothingWithoutAWindow)
{
	EditorViews empty;
	CFrame* none = nullptr;
	WindowNotice noFrame{ui.layout, ui.snapshotPage, overlays, none, scale};
	noFrame.say("a text", true);
	WindowNotice noLayout{empty.layout, empty.snapshotPage, overlays, frame, scale};
	noLayout.say("a text", true);
	EXPECT_EQ(noFrame.view(), nullptr);
	EXPECT_EQ(noLayout.view(), nullptr);
	EXPECT_EQ(frame->getNbViews(), 1u) << "a notice without a window";
}

// The notice leaves with the window's overlays (the view's close) or with
// the frame's views: its pointer goes with it, and the next text makes a
// notice anew.
TEST_F(NoticeAlone, ItsViewGoneTheNextTextMakesItAnew)
{
	const struct
	{
		const char* name;
		std::function<void()> takeAway;
	} ways[] = {
	    {"the view closed", [this] { overlays.close(); }},
	    {"removed with the frame's views",
	     [this] {
		     frame->removeView(notice.view(), true);
		     overlays.serve();
	     }},
	};
	for (const auto& way : ways)
	{
		SCOPED_TRACE(way.name);
		notice.say("Setting not sent: the unit has been disconnected", true);
		ASSERT_NE(shown(), nullptr);
		way.takeAway();
		EXPECT_EQ(shown(), nullptr);
		notice.say("Test not run: the unit has been disconnected", false);
		ASSERT_NE(shown(), nullptr);
		EXPECT_TRUE(onTop());
		EXPECT_EQ(text(), "Test not run: the unit has been disconnected");
		EXPECT_FALSE(shown()->isHeld());
	}
}

// With no snapshot page open, a capture's or a load's trouble is said over
// the window at the next serve, held when it is a failure, once.
TEST_F(NoticeAlone, TheSnapshotsWordsWithoutItsPage)
{
	notice.serveSnapshotWords();
	EXPECT_EQ(shown(), nullptr) << "a notice without words";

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
