// The snapshot name dialog: the names it passes on or refuses, Return,
// the loss of focus that cancels (except over its button or while
// resizing), cancel, and the message line's hold and fade on the fake clock.
#include "app/pages/ConfirmName.h"
#include "app/pages/QVNotification.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/editing/QVTextEdit.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/VstKeyCode.h"

#include <string>
#include <vector>

using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;
using namespace VSTGUI;

namespace {

const int32_t kOk = fourCC("ok");
const int32_t kCancel = fourCC("cncl");

class NameDialog : public ::testing::Test
{
protected:
	explicit NameDialog(int mode = ConfirmName::kSaveMode) : host(500, 300)
	{
		dialog = new ConfirmName(CRect(0, 0, 465, 30), 1.f, &editor, nullptr);
		dialog->mode = mode;
		host.frame->addView(dialog);
		host.render();
	}
	~NameDialog() override { host.frame->removeView(dialog); }

	void type(const std::string& text)
	{
		for (char c : text)
		{
			VstKeyCode k;
			k.character = c;
			host.frame->platformOnKeyDown(k);
		}
	}
	void key(unsigned char virt)
	{
		VstKeyCode k;
		k.virt = virt;
		host.frame->platformOnKeyDown(k);
	}
	std::vector<int32_t> passedOn() const
	{
		std::vector<int32_t> tags;
		for (const auto& r : editor.reports)
			tags.push_back(r.tag);
		return tags;
	}
	CPoint okCentre() const { return dialog->okButton->getViewSize().getCenter(); }

	HeadlessFrame host;
	RecordingListener editor;
	ConfirmName* dialog;
};

} // namespace

TEST_F(NameDialog, LayoutAndFocus)
{
	ASSERT_NE(dialog->nameField, nullptr);
	EXPECT_EQ(dialog->nameField->getTag(), fourCC("file"));
	EXPECT_STREQ(dialog->okButton->caption, "save");
	EXPECT_STREQ(dialog->cancelButton->caption, "cancel");
	EXPECT_TRUE(dialog->nameField->entryOpen());
	EXPECT_EQ(host.frame->getFocusView(), dialog->nameField);
	EXPECT_TRUE(dialog->isReadyToClose());
	// The inner area is 460.35 x 27 at (2.325, 1.5); the panel is its left
	// 40 %, the buttons the outer fifths of the right 60 %.
	const CRect panel = dialog->panel->getViewSize();
	EXPECT_NEAR(panel.left, 2.325, 1e-9);
	EXPECT_NEAR(panel.getWidth(), 184.14, 1e-9);
	EXPECT_NEAR(dialog->nameField->getViewSize().getWidth(), 174.14, 1e-9);
	EXPECT_NEAR(dialog->okButton->getViewSize().left, 186.465 + 0.05 * 55.242, 1e-9);
	EXPECT_NEAR(dialog->cancelButton->getViewSize().right, 462.675, 1e-9);
	EXPECT_STREQ(dialog->getFilename(), "");
}

// Return with a typed name: accepted ones pass on "ok", refused ones keep
// the dialog open with the focus in the field.
TEST_F(NameDialog, NamesAsATable)
{
	struct NameCase
	{
		std::string name;
		bool accepted;
	};
	std::vector<NameCase> cases = {
	    {"Live set", true},
	    {"Live set.oxp", true}, // the core adds no second extension
	    {std::string(59, 'n'), true},
	    {std::string(60, 'n'), false},
	    {".", true}, // the core refuses it: "Save failed"
	    {"", false},
	};
	for (char c : std::string(ConfirmName::kRefused))
		cases.push_back({std::string("a") + c + "b", false});
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(ConfirmName::isAcceptedName(c.name), c.accepted);
		editor.reports.clear();
		dialog->nameField->setText("");
		if (!dialog->nameField->entryOpen())
			dialog->nameField->takeFocus();
		type(c.name);
		key(VKEY_RETURN);
		EXPECT_EQ(passedOn(), c.accepted ? std::vector<int32_t>{kOk} : std::vector<int32_t>{});
		EXPECT_EQ(dialog->nameField->entryOpen(), !c.accepted);
		if (c.accepted)
		{
			EXPECT_EQ(std::string(dialog->getFilename()), c.name);
		}
	}
}

TEST_F(NameDialog, OkButtonChecksTheNameToo)
{
	type("a?b");
	host.move(okCentre(), 0);
	host.press(okCentre());
	host.release(okCentre());
	EXPECT_TRUE(passedOn().empty());
	EXPECT_TRUE(dialog->nameField->entryOpen());

	dialog->nameField->setText("ab");
	host.press(okCentre());
	host.release(okCentre());
	EXPECT_EQ(passedOn(), std::vector<int32_t>{kOk});
	EXPECT_STREQ(dialog->getFilename(), "ab");
}

// Clicking elsewhere ends the entry: the dialog passes on "cncl"; over its
// own button or while the window resizes it waits instead.
TEST_F(NameDialog, FocusLossCancelsExceptOverTheButtonOrWhileResizing)
{
	type("kept");
	dialog->nameField->resizing = true;
	dialog->nameField->looseFocus();
	EXPECT_TRUE(passedOn().empty());
	dialog->nameField->resizing = false;

	dialog->nameField->takeFocus();
	type("x");
	host.press(CPoint(300, 200));
	host.release(CPoint(300, 200));
	EXPECT_EQ(passedOn(), std::vector<int32_t>{kCancel});
}

TEST_F(NameDialog, CancelPassesOnCancelOnce)
{
	type("abc");
	host.move(dialog->cancelButton->getViewSize().getCenter(), 0);
	host.press(dialog->cancelButton->getViewSize().getCenter());
	host.release(dialog->cancelButton->getViewSize().getCenter());
	EXPECT_EQ(passedOn(), std::vector<int32_t>{kCancel});
	EXPECT_FALSE(dialog->nameField->entryOpen());
}

// The editor marks the field once it has acted on "ok": the coming loss of
// focus reports nothing.
TEST_F(NameDialog, MarkedFieldLosesTheFocusQuietly)
{
	type("abc");
	dialog->nameField->skipNextFocusLoss = true;
	host.press(CPoint(300, 200));
	EXPECT_TRUE(passedOn().empty());
	EXPECT_FALSE(dialog->nameField->skipNextFocusLoss);
	EXPECT_STREQ(dialog->getFilename(), "abc");
}

class RenameDialog : public NameDialog
{
protected:
	RenameDialog() : NameDialog(ConfirmName::kRenameMode) {}
};

TEST_F(RenameDialog, CaptionAndReturn)
{
	EXPECT_STREQ(dialog->okButton->caption, "rename");
	type("new name");
	key(VKEY_RETURN);
	EXPECT_EQ(passedOn(), std::vector<int32_t>{kOk});
}

namespace {

class Notification : public ::testing::Test
{
protected:
	Notification() : host(500, 300)
	{
		label = new QVNotification(CRect(0, 270, 500, 300), 1.f);
		host.frame->addView(label);
		host.render();
	}
	// The box colour shows at the label's left edge while the level is above 0.1.
	bool boxShown()
	{
		const auto bitmap = host.render();
		const CColor c = toolkit_test::pixelAt(bitmap, 2, 285);
		return c != kWhiteCColor;
	}

	HeadlessFrame host;
	QVNotification* label;
};

} // namespace

// Full for 2 s, then 0.05 less every 20 ms; gone once no longer above 0.1.
TEST_F(Notification, HoldsThenFades)
{
	EXPECT_FALSE(boxShown());
	label->show("Snapshot Saved");
	EXPECT_TRUE(boxShown());
	EXPECT_STREQ(label->getText().data(), "Snapshot Saved");
	host.loop.advance(1999);
	EXPECT_DOUBLE_EQ(label->level, 1.0);
	host.loop.advance(1);
	EXPECT_NEAR(label->level, 0.95, 1e-9);
	host.loop.advance(20);
	EXPECT_NEAR(label->level, 0.90, 1e-9);
	host.loop.advance(15 * 20);
	EXPECT_NEAR(label->level, 0.15, 1e-9);
	EXPECT_TRUE(boxShown());
	host.loop.advance(20);
	EXPECT_NEAR(label->level, 0.10, 1e-9);
	EXPECT_FALSE(boxShown());
	host.loop.advance(200);
	EXPECT_EQ(label->level, 0.0);
	EXPECT_FALSE(label->timer->isRunning());
}

TEST_F(Notification, ASecondMessageRestartsTheHold)
{
	label->show("Snapshot Saved");
	host.render();
	host.loop.advance(1500);
	label->show("Snapshot Deleted");
	host.render();
	host.loop.advance(1999);
	EXPECT_DOUBLE_EQ(label->level, 1.0);
	EXPECT_STREQ(label->getText().data(), "Snapshot Deleted");
	host.loop.advance(1);
	EXPECT_NEAR(label->level, 0.95, 1e-9);
}

TEST_F(Notification, AHiddenLabelTakesTheTextOnly)
{
	label->setVisible(false);
	label->show("Snapshot Renamed");
	EXPECT_EQ(label->level, 0.0);
	label->setVisible(true);
	host.render();
	EXPECT_STREQ(label->getText().data(), "Snapshot Renamed");
	EXPECT_FALSE(boxShown());
}
