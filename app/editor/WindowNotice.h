#pragma once
// The notice over the window: a short text the editor and its parts say
// there (a question refused, a setting or test not sent, a firmware run's
// end, a snapshot's trouble while no snapshot page shows it), fading, or
// held at full strength until the user acts in the window. The notice is a
// view over the window, opened through the window's owner of overlays at its
// first text and put above every other view at each (its pointer is the
// window's, `EditorViews::snapshotNotice`, which the owner clears as the
// notice leaves). The snapshot's words for the window (the module's
// record, core/snapshot) go to the snapshot page's own line while the page
// is open; the user's act releases that line too.
// GUI thread only.

#include "platform/gui/CFrame.h"

struct EditorViews;
class OverlayOwner;

class WindowNotice
{
public:
	// The editor's views, the owner of what is over its window, its frame
	// and scale, which outlive the part.
	WindowNotice(EditorViews& ui, OverlayOwner& overlays, VSTGUI::CFrame* const& frame, const float& scale)
	    : ui(ui), overlays(overlays), frame(frame), scale(scale)
	{}

	// Says `text` over the window: `held` until the user acts, otherwise
	// fading. Nothing while no window is built.
	void say(const char* text, bool held);
	// The tick: what a snapshot capture or load had to say, on the
	// snapshot page while it is open, otherwise over the window.
	void serveSnapshotWords();
	// The user acted: a held text, here or on the snapshot page, starts
	// fading.
	void release();

private:
	EditorViews& ui;
	OverlayOwner& overlays;
	VSTGUI::CFrame* const& frame;
	const float& scale;
};
