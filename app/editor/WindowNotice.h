#pragma once
// The notice over the window: a short text the editor and its parts say
// there (a question refused, a setting or test not sent, a firmware run's
// end, a snapshot's trouble while no snapshot page shows it), fading, or
// held at full strength until the user acts in the window. The notice is a
// view over the window, opened through the window's owner of overlays at its
// first text and put above every other view at each; the part holds its
// pointer, which the owner's `closed` clears as the notice leaves (with its
// view too). The snapshot's words for the window (the module's record,
// core/snapshot) go to the snapshot page's own line while the page is open;
// the user's act releases that line too. A held text is the user's to
// see: one held while another is shown waits for the user's act on that
// one, in the order said.
// GUI thread only.

#include "platform/gui/CFrame.h"

#include <deque>
#include <string>

class OverlayOwner;
class OXCLayout;
class PresetManager;
class QVNotification;

class WindowNotice
{
public:
	// The window's layout and snapshot page (null while absent), the owner
	// of what is over the window, its frame and scale, which outlive the
	// part.
	WindowNotice(OXCLayout* const& layout, PresetManager* const& snapshotPage, OverlayOwner& overlays,
	             VSTGUI::CFrame* const& frame, const float& scale)
	    : layout(layout), snapshotPage(snapshotPage), overlays(overlays), frame(frame), scale(scale)
	{}

	// Says `text` over the window: `held` until the user acts, otherwise
	// fading. Nothing while no window is built.
	void say(const char* text, bool held);
	// The tick: what a snapshot capture or load had to say, on the
	// snapshot page while it is open, otherwise over the window.
	void serveSnapshotWords();
	// The user acted: a held text, here or on the snapshot page, starts
	// fading, and the next held text waiting is shown.
	void release();
	// The notice while it is over the window, else null.
	QVNotification* view() const { return shown; }

private:
	OXCLayout* const& layout;
	PresetManager* const& snapshotPage;
	OverlayOwner& overlays;
	VSTGUI::CFrame* const& frame;
	const float& scale;
	QVNotification* shown = nullptr;
	std::string heldText;            // the held text shown
	std::deque<std::string> waiting; // held texts said while it was shown
};
