/*
 * Keeps the maximised flag and the frame marker, and leaves requests for the editor tick in
 * `oxuf`.
 */
#include "core/state/HostWindowHooks.h"

#include "core/state/SharedState.h"

namespace {
bool maximized = false;
FrameResizeMarker frameResizeMarker = nullptr;
} // namespace

void minimizeApp() {}

bool maximizeApp()
{
	maximized = !maximized;
	oxuf.maximizedMark = 0;
	if (frameResizeMarker)
		frameResizeMarker();
	// Stored after the marker has run, so it overwrites any countdown the marker sets.
	oxuf.resizeSettleCountdown = 0;
	return maximized;
}

// Resets the flag alone, marking no resize; the next maximizeApp returns true.
void resetMaximized() { maximized = false; }

void moveWindow(int phase)
{
	if (phase == 2)
		oxuf.refreshCountdown = 1;
}

bool setTopMost(bool on, bool force)
{
	const bool before = oxuf.topMost != 0;
	if (on != before || force)
		oxuf.topMost = on ? 1 : 0;
	return before;
}

bool getTopMost() { return oxuf.topMost != 0; }

void sendBeginEdit() {}
void sendEndEdit() {}

void setFrameResizeMarker(FrameResizeMarker marker) { frameResizeMarker = marker; }
