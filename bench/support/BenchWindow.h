// An offscreen window for the drawing benchmarks: a frame opened on a fake
// run loop (no X server, no timers firing) and an offscreen context the
// frame draws into, as the host window's redraw does.

#pragma once

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/FakeRunLoop.h"
#include "platform/gui/RunLoop.h"

struct BenchWindow
{
	VSTGUI::FakeRunLoop loop;
	VSTGUI::CFrame* frame;
	VSTGUI::SharedPointer<VSTGUI::COffscreenContext> context;

	BenchWindow(VSTGUI::CCoord width, VSTGUI::CCoord height) : BenchWindow(width, height, width, height) {}
	// A context larger than the frame leaves room for the frame to grow.
	BenchWindow(VSTGUI::CCoord width, VSTGUI::CCoord height, VSTGUI::CCoord contextWidth,
	            VSTGUI::CCoord contextHeight)
	    : frame(new VSTGUI::CFrame(VSTGUI::CRect(0, 0, width, height)))
	{
		VSTGUI::RunLoop::set(&loop);
		frame->open(nullptr);
		context = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(contextWidth, contextHeight));
	}
	~BenchWindow()
	{
		context = nullptr;
		frame->close();
		VSTGUI::RunLoop::release(&loop);
	}
	BenchWindow(const BenchWindow&) = delete;
	BenchWindow& operator=(const BenchWindow&) = delete;

	void draw() { draw(frame->getViewSize()); }
	// Only a part of the window, as the update of one view does.
	void draw(const VSTGUI::CRect& area)
	{
		context->beginDraw();
		frame->platformDrawRect(context, area);
		context->endDraw();
	}
};
