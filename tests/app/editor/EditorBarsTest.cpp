// The page bar and the activity strip inside the editor: what the editor
// gives the bar's buttons at open, and what the version report sets, stay
// through a window resize, which rescales the bar without building it
// anew; hovering a bar button shows its tooltip.
#include "tests/app/editor/HeadlessEditor.h"

#include "app/pages/FirmwareUpdater.h"
#include "app/views/MIDIActivity.h"
#include "app/views/PageBar.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "toolkit/views/QVTipMan.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace VSTGUI;
using editor_test::HeadlessEditor;
using toolkit_test::renderFrame;

TEST(EditorPageBar, WhatOpenAndTheVersionReportSetOutlivesAWindowResize)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	CFrame* frame = h.editor->getFrame();
	PageBar& bar = *h.editor->views().pageBar;
	ASSERT_TRUE(bar.routingButton && bar.snapshotButton && bar.firmwareButton && bar.autoButton);
	renderFrame(frame);
	QVButton* routing = bar.routingButton;
	QVButton* snapshot = bar.snapshotButton;
	const double width = routing->getViewSize().getWidth();
	// As a version report does for a unit with older firmware.
	routing->setCanSee(false);
	bar.firmwareButton->updateBadge = true;

	ViewRect asked(0, 0, 1000, 600);
	ASSERT_EQ(h.editor->onSize(&asked), kResultTrue);
	h.ticks(8);
	renderFrame(frame);

	EXPECT_EQ(bar.routingButton, routing);
	EXPECT_EQ(bar.snapshotButton, snapshot);
	EXPECT_NEAR(snapshot->getViewSize().getWidth(), 2 * width, 0.01);
	EXPECT_FALSE(routing->getCanSee());
	EXPECT_TRUE(snapshot->getCanSee());
	EXPECT_TRUE(bar.firmwareButton->updateBadge);
	EXPECT_EQ(bar.autoButton->helpPage, 7);
	EXPECT_EQ(routing->helpPage, 20);
	EXPECT_EQ(bar.transformerButton->helpPage, 21);
	EXPECT_EQ(snapshot->helpPage, 26);
	EXPECT_EQ(bar.optionsButton->helpPage, 27);
	EXPECT_EQ(bar.firmwareButton->helpPage, 32);
	// Shown again, the hidden button takes the new size at its next draw.
	routing->setCanSee(true);
	renderFrame(frame);
	EXPECT_NEAR(routing->getViewSize().getWidth(), 2 * width, 0.01);
}

TEST(EditorPageBar, HoveringAButtonShowsItsTooltip)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	CFrame* frame = h.editor->getFrame();
	// As with a unit connected: the no-device notice lies over the bar.
	h.editor->views().noDeviceLabel->setCanSee(false);
	renderFrame(frame);
	PageBar& bar = *h.editor->views().pageBar;
	struct Case
	{
		QVButton* button;
		const char* title;
	};
	for (const Case& c :
	     {Case{bar.editorButton, "Input Editor"}, Case{bar.routingButton, "Routing"},
	      Case{bar.transformerButton, "Transformer"}, Case{bar.snapshotButton, "Snapshot Manager"},
	      Case{bar.autoButton, "Auto Select"}, Case{bar.optionsButton, "App Settings"},
	      Case{bar.pdfButton, "Open Manual"}, Case{bar.firmwareButton, "Update Firmware"}})
	{
		SCOPED_TRACE(c.title);
		CPoint centre = c.button->getViewSize().getCenter();
		c.button->localToFrame(centre);
		CPoint beside(centre.x + 1, centre.y);
		frame->platformOnMouseMoved(beside, CButtonState());
		frame->platformOnMouseMoved(centre, CButtonState());
		EXPECT_TRUE(c.button->mouseOver);
		EXPECT_STREQ(h.editor->views().tipMan->title, c.title);
		// The next bubble waits for the editor's ticks to hide this one.
		h.ticks(20);
	}
}

TEST(EditorActivityStrip, StartsHiddenWithItsMonitorButtonTitled)
{
	HeadlessEditor h;
	ASSERT_TRUE(h.attach());
	MIDIActivity& strip = *h.editor->views().midiActivity;
	ASSERT_TRUE(strip.monitorButton);
	EXPECT_FALSE(strip.monitorButton->getCanSee());
	for (LEDView* lamp : strip.lamps)
		EXPECT_FALSE(lamp->getCanSee());
	EXPECT_STREQ(strip.monitorButton->title, MIDIActivity::kMonitorTitle);
	EXPECT_STREQ(strip.monitorButton->onText, "---");
	EXPECT_STREQ(strip.monitorButton->offText, "---");
}

// A page-bar button the firmware page covers takes no hover and asks for no
// tooltip: the pointer on the page is the page's. Both ways the pointer gets
// there: moved onto the spot once the page is open, and resting on the
// button when its press opens the page.
TEST(EditorPageBar, AButtonUnderTheFirmwarePageShowsNoTooltip)
{
	for (bool restingOnTheButton : {false, true})
	{
		SCOPED_TRACE(restingOnTheButton ? "resting on the button" : "moved onto it");
		HeadlessEditor h;
		ASSERT_TRUE(h.attach());
		CFrame* frame = h.editor->getFrame();
		h.editor->views().noDeviceLabel->setCanSee(false);
		renderFrame(frame);
		QVButton* button = h.editor->views().pageBar->firmwareButton;
		CPoint centre = button->getViewSize().getCenter();
		button->localToFrame(centre);
		CPoint beside(centre.x + 1, centre.y);
		if (restingOnTheButton)
		{
			frame->platformOnMouseMoved(beside, CButtonState());
			frame->platformOnMouseMoved(centre, CButtonState());
			ASSERT_TRUE(button->mouseOver);
		}
		h.editor->showPage(kPageFirmware, -1);
		ASSERT_NE(h.editor->views().firmwarePage, nullptr);
		h.ticks(20);
		renderFrame(frame);
		ASSERT_TRUE(h.editor->views().firmwarePage->getViewSize().pointInside(centre));
		frame->platformOnMouseMoved(beside, CButtonState());
		frame->platformOnMouseMoved(centre, CButtonState());
		h.ticks(20);
		EXPECT_FALSE(button->mouseOver);
		const QVTipMan& tip = *h.editor->views().tipMan;
		EXPECT_FALSE(tip.source == button && (tip.showState >= 0 || tip.wanted)) << tip.title;
	}
}
