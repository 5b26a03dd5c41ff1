#pragma once
// A journey's own X server (Xvfb, display chosen by the server itself, so
// journeys run in parallel), real input through XTEST and pictures of a
// window as the server holds them.
#include "tests/platform/gui/x11/XTestInput.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct xcb_connection_t;

namespace journey {

class Screen
{
public:
	// Starts the server and points DISPLAY at it (XTestInput and the
	// programs started afterwards connect there); throws when it fails.
	Screen();
	~Screen(); // stops the server
	Screen(const Screen&) = delete;
	Screen& operator=(const Screen&) = delete;

	const std::string& displayName() const { return display; }
	bool viewable(uint32_t window);

	// Window coordinates.
	void moveTo(uint32_t window, int x, int y);
	void click(uint32_t window, int x, int y);
	// Both clicks in one batch (see XTestInput::doubleClick).
	void doubleClick(uint32_t window, int x, int y);
	void typeKeysym(uint32_t keysym);

	// Writes the window's picture once two captures in a row agree (or
	// after a few tries); false with a reason when it cannot be taken or is
	// blank or of one colour.
	bool capture(uint32_t window, const std::filesystem::path& png, std::string& problem);
	// The mean red, green and blue (0..255) of a window rectangle; false
	// when it cannot be read.
	bool meanColour(uint32_t window, int left, int top, int right, int bottom, double rgb[3]);

private:
	bool grab(uint32_t window, int& width, int& height, std::string& pixels);

	pid_t server = -1;
	std::string display;
	xcb_connection_t* connection = nullptr;
	std::unique_ptr<TestSupport::XTestInput> input;
};

// "Return", "a", "F5" -> keysym; throws for an unknown name.
uint32_t keysymOf(const std::string& name);

// Lists every PNG of the folder by journey, size and step in index.html;
// safe while other journeys write theirs.
void writeIndex(const std::filesystem::path& folder);

} // namespace journey
