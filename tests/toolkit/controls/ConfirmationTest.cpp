// The confirmation box: layout, the answers and their call back, a box its
// owner refused, and a press on OK that is dragged off and released outside.

#include "tests/toolkit/controls/ButtonsTestSupport.h"

#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <functional>

using namespace buttons_test;

namespace {

// Drives a confirmation box through presses, moves and releases sent to the frame, and collects
// each answer its callback gives. OK answers on release and Cancel on press, so tests send the two
// halves of a click separately where that matters. The points are the centres of the OK and Cancel
// buttons and a spot below the panel, which ends at 195.
const CPoint kOk(212.5, 165);
const CPoint kCancel(287.5, 165);
const CPoint kAway(212.5, 250);

class Confirmation : public ::testing::Test
{
protected:
	Confirmation() : host(500, 300)
	{
		box = new QVConfirmation(CRect(0, 0, 500, 300), 1.f);
		host.frame->addView(box);
		box->setMessage("Reset all settings?");
		box->onAnswer = [this](bool ok) {
			// The result is taken from the box before the test's own hook runs, because that hook
			// may remove the box.
			answers.push_back(box->result);
			EXPECT_EQ(ok, box->result == QVConfirmation::kResultOK);
			if (onAnswer)
				onAnswer();
		};
	}

	void click(CPoint where)
	{
		host.press(where);
		host.release(where);
	}

	HeadlessFrame host;
	QVConfirmation* box;
	std::vector<int> answers;
	std::function<void()> onAnswer;
};

} // namespace

TEST_F(Confirmation, LaysOutBandMessageAndButtons)
{
	ASSERT_EQ(box->getNbViews(), 4u);
	EXPECT_EQ(box->getView(0), static_cast<CView*>(box->panel));
	EXPECT_EQ(box->getView(1), static_cast<CView*>(box->label));
	EXPECT_EQ(box->getView(2), static_cast<CView*>(box->okButton));
	EXPECT_EQ(box->getView(3), static_cast<CView*>(box->cancelButton));
	// The band is 90 high and centred in 300: (300 - 90) / 2 = 105.
	EXPECT_EQ(box->panel->getViewSize(), CRect(0, 105, 500, 195));
	EXPECT_EQ(box->label->getViewSize(), CRect(0, 120, 500, 150));
	// Both buttons are 67.5 wide and lie 3.75 to either side of the middle at 250, leaving a gap
	// of 7.5.
	EXPECT_EQ(box->okButton->getViewSize(), CRect(178.75, 150, 246.25, 180));
	EXPECT_EQ(box->cancelButton->getViewSize(), CRect(253.75, 150, 321.25, 180));
	EXPECT_EQ(box->okButton->getTag(), 0x6F6B);
	EXPECT_EQ(box->cancelButton->getTag(), 0x636E636C);
	EXPECT_STREQ(box->okButton->text, "OK");
	EXPECT_STREQ(box->cancelButton->text, "Cancel");
	EXPECT_EQ(box->okButton->flashColor, kWhiteCColor);
	EXPECT_EQ(box->getBackgroundColor(), CColor(0, 0, 0, 229));
}

TEST_F(Confirmation, OkAnswersOnReleaseOnceAndDisablesCancel)
{
	host.press(kOk);
	EXPECT_TRUE(answers.empty()) << "OK answers on release";
	host.release(kOk);
	EXPECT_EQ(answers, std::vector<int>{QVConfirmation::kResultOK});
	EXPECT_FALSE(box->cancelButton->getMouseEnabled());
	click(kCancel);
	EXPECT_EQ(answers.size(), 1u) << "Cancel no longer reacts";
}

TEST_F(Confirmation, CancelAnswersOnPress)
{
	host.press(kCancel);
	EXPECT_EQ(answers, std::vector<int>{QVConfirmation::kResultCancel});
	EXPECT_FALSE(box->okButton->getMouseEnabled());
	host.release(kCancel);
	EXPECT_EQ(answers.size(), 1u);
}

TEST_F(Confirmation, RefusedByItsOwnerTakesNoClickAndCallsNobody)
{
	box->refuse();
	click(kOk);
	click(kCancel);
	EXPECT_TRUE(answers.empty());
	EXPECT_FALSE(box->okButton->getMouseEnabled());
	EXPECT_FALSE(box->cancelButton->getMouseEnabled());
}

TEST_F(Confirmation, OkDraggedOffAndReleasedOutsideGivesNoAnswer)
{
	host.press(kOk);
	host.move(kAway);
	host.release(kAway);
	EXPECT_TRUE(answers.empty());
	EXPECT_TRUE(box->cancelButton->getMouseEnabled()) << "the box stays open for an answer";
	// This click shows that the abandoned press did not use up the single answer.
	click(kCancel);
	EXPECT_EQ(answers, std::vector<int>{QVConfirmation::kResultCancel});
}

TEST_F(Confirmation, OkReleasedOutsideWithoutAMoveGivesNoAnswer)
{
	host.press(kOk);
	// No move precedes this release, so the button must judge by the release point itself and not
	// by an earlier drag.
	host.release(kAway);
	EXPECT_TRUE(answers.empty());
	click(kOk);
	EXPECT_EQ(answers, std::vector<int>{QVConfirmation::kResultOK}) << "a later click still answers";
}

TEST_F(Confirmation, OwnerMayRemoveTheBoxWhileBeingCalledBack)
{
	// The box goes away while its release is still being handled, so nothing may touch it once the
	// callback returns. For the same reason the checks below read only the fixture's answers and
	// the frame's view count.
	onAnswer = [this] { host.frame->removeView(box, true); };
	click(kOk);
	EXPECT_EQ(answers, std::vector<int>{QVConfirmation::kResultOK});
	EXPECT_EQ(host.frame->getNbViews(), 0u);
}
