/*
 * Drives a CFrame without a window by calling its platform callbacks directly. Headless installs
 * its fake run loop before it opens the frame, and its press, move, release, key and draw calls
 * then go through that frame to the views a test has added. A Recorder given to those views as
 * listener keeps what they report; a test declares it before the Headless, so that it is still
 * there when the frame closes.
 */
#pragma once
// A headless frame on a fake run loop with key, mouse and wheel injection,
// and a listener that records every report.
#include "core/services/QV_Config.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editing_test {

using namespace VSTGUI;

struct Report
{
	CControl* control;
	float value;
};

struct Recorder : IControlListener
{
	// The value is copied at the time of the report, so later changes to the control leave earlier
	// entries as they were.
	void valueChanged(CControl* control) override { reports.push_back({control, control->getValue()}); }
	std::vector<Report> reports;
};

// Keeps the note-naming settings of one test from leaking into the next.
struct NamingGuard
{
	NamingGuard() : naming(QV_Config::get().noteNaming), numbers(QV_Config::get().useNoteNumbers) {}
	~NamingGuard()
	{
		QV_Config::get().noteNaming = naming;
		QV_Config::get().useNoteNumbers = numbers;
	}
	int naming;
	bool numbers;
};

struct Headless
{
	Headless(double w = 400, double h = 300) : frame(new CFrame(CRect(0, 0, w, h)))
	{
		RunLoop::set(&loop);
		frame->open(nullptr);
	}
	~Headless()
	{
		frame->close();
		RunLoop::release(&loop);
	}
	void draw()
	{
		const CRect r = frame->getViewSize();
		auto context = COffscreenContext::create(CPoint(r.getWidth(), r.getHeight()));
		// A failed assertion returns from draw() only; the calling test runs on.
		ASSERT_TRUE(context);
		context->beginDraw();
		frame->platformDrawRect(context, r);
		context->endDraw();
	}
	CMouseEventResult press(CPoint p, int32_t buttons = kLButton, bool doubleClick = false)
	{
		// With no press before it, a double click lands at 2000 and 2100, while separate presses
		// are 1000 apart.
		clock += doubleClick ? 100 : 1000;
		return frame->platformOnMouseDown(p, CButtonState(buttons), clock);
	}
	void move(CPoint p, int32_t buttons = kLButton) { frame->platformOnMouseMoved(p, CButtonState(buttons)); }
	void release(CPoint p, int32_t buttons = kLButton) { frame->platformOnMouseUp(p, CButtonState(buttons)); }
	void doubleClick(CPoint p)
	{
		press(p);
		release(p);
		press(p, kLButton, true);
		release(p);
	}
	void type(const std::string& text)
	{
		for (char c : text)
		{
			VstKeyCode k;
			k.character = c;
			frame->platformOnKeyDown(k);
		}
	}
	// Puts text on the entries' clipboard through a scratch field.
	void copy(const std::string& text)
	{
		// With no listener, the scratch field's reports never reach a Recorder.
		auto* scratch = new CTextEdit(CRect(0, 0, 10, 10), nullptr, 6, text.c_str());
		frame->addView(scratch);
		scratch->takeFocus();
		key(0, MODIFIER_CONTROL, 'a');
		key(0, MODIFIER_CONTROL, 'c');
		frame->setFocusView(nullptr);
		frame->removeView(scratch);
	}
	void key(unsigned char virt, unsigned char modifier = 0, char character = 0)
	{
		VstKeyCode k;
		k.virt = virt;
		k.modifier = modifier;
		k.character = character;
		frame->platformOnKeyDown(k);
	}

	FakeRunLoop loop;
	CFrame* frame;
	uint64_t clock = 1000;
};

} // namespace editing_test
