#pragma once
// A user journey's world: its own X server, our host program with the
// module's editor and the fake libusb preloaded, a temporary HOME with a
// configuration file, stub desktop programs first on PATH, real input
// through XTEST at places read from the editor's control map, and
// screenshots of the host window. Every wait polls with a generous deadline
// and throws std::runtime_error when it passes, so a journey stops at the
// first step that did not happen.
#include "tests/journeys/SimChannel.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace journey {

struct Size
{
	int width, height;
};
inline constexpr Size kSmall{500, 300}, kLarge{1000, 600};

// Test names and file names: "500x300".
std::string sizeName(Size size);
// How GoogleTest prints a size (in test names and failures).
inline void PrintTo(Size size, std::ostream* out) { *out << sizeName(size); }

// The "firmwareKey" setting of every journey's configuration file (not the
// built-in default, so that reading the setting is part of the journey).
inline constexpr const char* kFirmwareKey = "journey key 46";

// What the amidi stub lists with setAmidiPorts: two "MIDI Ondix" ports and
// another maker's. By default it lists only the other maker's port, so that
// no journey but the class-compliance one sees units as MIDI ports.
inline constexpr const char* kOndixPorts = "Dir Device    Name\n"
                                           "IO  hw:1,0,0  MIDI Ondix MIDI 1\n"
                                           "IO  hw:2,0,0  USB Keystation 49\n"
                                           "IO  hw:3,0,0  MIDI Ondix MIDI 1\n";

// "adv" -> the editor's four-character tag as the control map prints it
// (a number); a name of digits only is that number ("32").
int32_t tag(const char* name);

// One line of the control map.
struct Control
{
	int32_t tag = 0;
	int sub = 0;
	int left = 0, top = 0, right = 0, bottom = 0;
	std::string cls;
	bool shown = false;
	double value = 0;
	std::string caption;

	int cx() const { return (left + right) / 2; }
	int cy() const { return (top + bottom) / 2; }
};

// The map's text -> its lines (malformed lines are skipped).
std::vector<Control> parseControlMap(const std::string& text);

// What the window has still to draw, from the map's first line (the
// window's own, class CFrame); -1 for a map without it.
int leftToDraw(const std::vector<Control>& map);
// The units' reports the editor has taken in (line UnitReports); -1 for a
// map without it.
long long reportsTakenIn(const std::vector<Control>& map);

class JourneyHost
{
public:
	JourneyHost(std::string journey, Size size);
	~JourneyHost();
	JourneyHost(const JourneyHost&) = delete;
	JourneyHost& operator=(const JourneyHost&) = delete;

	// Starts the host on the units of simUnits (NOTABOARD_SIM_UNITS), with
	// extra environment variables; returns once the editor's window is on
	// the screen, its control map written and the sim channel connected.
	void start(const std::string& simUnits, std::vector<std::pair<std::string, std::string>> env = {});
	// Copies the module's bundle into the journey's folder; from the next
	// start() on the host loads the copy. Returns the folder of the copied
	// module file, beside which the editor looks for "firmware".
	std::filesystem::path copyModule();
	// SIGTERM and a clean exit (checked): the units' images are then in
	// imageDir(). The X server stays for another start().
	void stop();
	bool running() const;

	SimChannel& sim();

	std::vector<Control> controls();
	// Waits for the control of that tag and sub-index to satisfy pred
	// (default: shown) and returns it.
	Control waitFor(const char* tag, int sub = 0, std::function<bool(const Control&)> pred = {});
	// Waits until the unit chooser shows `units` icons (tags "OXD", "OXE",
	// ...) laid out in order inside it (it shows from two units on; until it
	// knows them all, an icon may sit elsewhere); returns the icons.
	std::vector<Control> waitForChooser(int units);
	// Waits until the editor has taken in every report the simulated units
	// have sent so far, so that the map shows their answers to what they
	// received: a press right after a unit's answer re-lays a page is not
	// lost to it. (A board's units before its last reboot are not counted.)
	void waitServed();
	// Polls cond until it holds (true) or the deadline passes (false).
	bool waitUntil(std::function<bool()> cond);

	// Waits until shown, then presses and releases button 1 at its centre.
	void click(const char* tag, int sub = 0);
	// Window coordinates.
	void clickAt(int x, int y);
	// Two clicks sent at once, so that they stay a double click however
	// late this process runs: a numeric field opens its text entry on this,
	// a snapshot row loads.
	void doubleClick(const char* tag, int sub = 0);
	void doubleClickAt(int x, int y);
	void moveTo(int x, int y);
	// XTEST keys to the window under the pointer.
	void type(const std::string& text);
	void key(const std::string& keysym); // "Return", "BackSpace", "a", ...

	// build/<preset>/journeys/<journey>-<W>x<H>-<step>.png, listed in the
	// folder's index.html, taken once the window has nothing left to draw
	// (the map says so). Fails the test when the picture is blank or of one
	// colour.
	void screenshot(const std::string& step);

	// The mean colour (red, green, blue, 0..255) of a control's rectangle
	// as the window shows it now.
	std::array<double, 3> meanColour(const Control& c);

	std::filesystem::path home() const;
	std::filesystem::path imageDir() const;
	std::filesystem::path desktop() const;
	// The units' images written at the last stop: unit<k>.bin in plug order
	// of the units still plugged.
	std::vector<uint8_t> imageFile(int k) const;
	// The argv (without the program) of each call of a stub, in call order.
	std::vector<std::vector<std::string>> calls(const std::string& stub);
	// What `amidi -l` prints from now on.
	void setAmidiPorts(const std::string& listing);
	// The host's output so far (printed when a journey fails).
	std::string hostLog() const;

private:
	struct World;
	std::unique_ptr<World> w;
};

} // namespace journey
