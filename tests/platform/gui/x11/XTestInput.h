#pragma once
// Real input for window tests: pointer and keys injected through the XTEST
// extension on a connection of the test's own, plus window geometry and
// pixels as the X server sees them. The pointer is shared by every client
// of the server: hold an InputLock while injecting.
#include <cstdint>

struct xcb_connection_t;

namespace TestSupport {

// Serialises input-injecting tests across processes of one test run (ctest
// runs test cases in parallel against one X server).
class InputLock
{
public:
	InputLock();
	~InputLock();
	InputLock(const InputLock&) = delete;
	InputLock& operator=(const InputLock&) = delete;

private:
	int fd{-1};
};

class XTestInput
{
public:
	XTestInput();
	~XTestInput();
	bool valid() const { return connection != nullptr; }

	// Root coordinates.
	void moveTo(int x, int y);
	void press(int button);
	void release(int button);
	void click(int button = 1)
	{
		press(button);
		release(button);
	}
	// Two clicks sent in one write, so that the server stamps all four
	// events at once: a busy test process cannot split them past the
	// double-click time.
	void doubleClick(int button = 1);
	// Presses and releases the key of a keysym (with Shift when the
	// keysym sits on the shifted level).
	bool typeKeysym(uint32_t keysym);
	// Waits until the server has handled everything sent so far.
	void sync();

	bool windowOrigin(uint32_t window, int& x, int& y);
	bool windowSize(uint32_t window, int& width, int& height);
	uint32_t focusWindow();
	// Moves a top-level window to the root position and raises it.
	void placeOnTop(uint32_t window, int x, int y);
	// Gives a top-level window a new size from outside, as the user's drag
	// or a window manager does.
	void resizeWindow(uint32_t window, int width, int height);
	// Destroys another client's window, as a host that destroys its own
	// window before removing the view destroys the view's child window.
	void destroyWindow(uint32_t window);
	// Whether the server offers an extension, e.g. "MIT-SHM".
	bool hasExtension(const char* name);
	// 0xRRGGBB of a window pixel, or -1.
	int64_t pixel(uint32_t window, int x, int y);

private:
	bool keycodeFor(uint32_t keysym, uint8_t& keycode, bool& shifted);
	void fake(uint8_t type, uint8_t detail, int x = 0, int y = 0);
	// As fake, without sending: the next flush sends it with the rest.
	void queue(uint8_t type, uint8_t detail, int x = 0, int y = 0);

	xcb_connection_t* connection{nullptr};
	uint32_t root{0};
};

} // namespace TestSupport
