#pragma once
// A top-level X11 window for a host: the parent into which a plug-in view
// embeds its own child window. Used by our host program and the tests.
#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace VSTGUI::X11 {

class TopLevelWindow
{
public:
	// Connects to $DISPLAY and creates (but does not map) the window.
	TopLevelWindow (int width, int height, const std::string& title);
	~TopLevelWindow ();
	TopLevelWindow (const TopLevelWindow&) = delete;
	TopLevelWindow& operator= (const TopLevelWindow&) = delete;

	bool valid () const { return window != 0; }
	// Why the window could not be made (empty when valid).
	const std::string& error () const { return errorText; }

	uint32_t id () const { return window; }
	int descriptor () const;
	void show ();
	void resize (int width, int height);
	int width () const { return w; }
	int height () const { return h; }

	// Reads pending events; answers false once the user asked to close the
	// window or the connection broke.
	bool processEvents ();
	// The size the window was given from outside (the user's drag, a window
	// manager, another client) since the last call; false when none.
	bool takeOutsideResize (int& width, int& height);
	bool closeRequested () const { return closed; }

	// Saves what the window shows (its children included) as a PNG file.
	bool saveScreenshot (const std::string& pngPath);

private:
	xcb_connection_t* connection = nullptr;
	uint32_t window = 0;
	uint32_t deleteAtom = 0;
	int w;
	int h;
	bool closed = false;
	bool mapped = false;
	bool resizedFromOutside = false;
	// Sequence number of this window's own latest resize request: notices
	// the server sent before handling it tell of sizes already replaced.
	bool resizeSent = false;
	uint16_t resizeSequence = 0;
	std::string errorText;
};

} // namespace VSTGUI::X11
