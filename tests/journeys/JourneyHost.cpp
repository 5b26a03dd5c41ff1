/*
 * Runs the editor in a child host process inside a temporary directory of its own, drives it with
 * mouse and keys through a Screen, and reads its state back from files. The constructor lays out
 * home, settings and stub programs; start() forks the host and returns once its window is viewable
 * and a control map exists. From then on the map file, the host's log and the simulator socket are
 * the sources of what happened, and waits re-read them in one polling loop that also notices a
 * dead host. World holds the state shared by these calls. copyModule() has to come before the
 * start() that should load the copy, and stop() before another start().
 */
#include "tests/journeys/JourneyHost.h"
#include "tests/support/ProgramPath.h"

#include "tests/journeys/JourneyScreen.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace journey {

namespace {

using Clock = std::chrono::steady_clock;
// Bounds each single wait, not a whole journey: every poll() gets a fresh 60 seconds, and so does
// the wait for the host to exit after SIGTERM.
constexpr auto kDeadline = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);

// A file that is absent or cannot be opened reads as an empty string. The waits count on this,
// since the control map does not exist until the host has written it.
std::string readFile(const fs::path& path)
{
	std::ifstream in(path, std::ios::binary);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
	// Written beside the target and renamed over it, so a process reading the path at that moment
	// finds the old text or the new one, never half of it. The inner block closes the stream
	// before the rename.
	const fs::path part = path.string() + ".part";
	{
		std::ofstream out(part, std::ios::binary | std::ios::trunc);
		out << text;
		if (!out.flush())
			throw std::runtime_error("cannot write " + part.string());
	}
	fs::rename(part, path);
}

// A stub records its argv, NUL-separated, in one file per call; names sort
// in call order (nanosecond clock, then the process id).
std::string stubScript(const fs::path& calls, const std::string& extra)
{
	// The .part file becomes .call only once it is complete, and calls() reads .call files alone,
	// so a call still being recorded is not seen. The closing exit 0 hides the status of the extra
	// line, whose test fails for other arguments.
	return "#!/bin/sh\n"
	       "# Journey stub: records its arguments, one file per call.\n"
	       "f=\"" +
	       calls.string() +
	       "/$(date +%s%N)-$$\"\n"
	       "printf '%s\\0' \"$@\" > \"$f.part\" && mv \"$f.part\" \"$f.call\"\n" +
	       extra + "exit 0\n";
}

std::string tail(const std::string& text, size_t lines)
{
	// Steps back over lines + 1 newlines, because the one ending the text counts too. With
	// "a\nb\nc\n" and lines = 1 it finds the newlines at 5 and then 3, and returns "c\n". Running
	// out of newlines returns the whole text.
	size_t at = text.size();
	for (size_t n = 0; n <= lines && at != std::string::npos && at > 0; ++n)
		at = text.rfind('\n', at - 1);
	return at == std::string::npos ? text : text.substr(at + 1);
}

} // namespace

std::string sizeName(Size size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

int32_t tag(const char* name)
{
	// A name made of digits is the tag's decimal value, so "120" gives 120.
	if (*name && std::all_of(name, name + std::strlen(name), [](char c) { return c >= '0' && c <= '9'; }))
		return static_cast<int32_t>(std::strtol(name, nullptr, 10));
	// As the toolkit's fourCC: up to four characters, first one highest.
	int32_t v = 0;
	// Shorter names are not padded: "fw" gives 0x6677, not a value shifted up to four bytes.
	// Characters after the fourth are ignored.
	for (int i = 0; i < 4 && name[i]; ++i)
		v = (v << 8) | static_cast<unsigned char>(name[i]);
	return v;
}

std::vector<Control> parseControlMap(const std::string& text)
{
	std::vector<Control> controls;
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line))
	{
		std::istringstream in(line);
		Control c;
		long tagValue = 0;
		int shown = 0;
		// Nine fields separated by blanks, then the caption to the end of the line. A line that
		// does not yield all nine is skipped without an error.
		if (!(in >> tagValue >> c.sub >> c.left >> c.top >> c.right >> c.bottom >> c.cls >> shown >> c.value))
			continue;
		c.tag = static_cast<int32_t>(tagValue);
		c.shown = shown != 0;
		std::string rest;
		std::getline(in, rest);
		// Drops just the one separator after the value, so blanks inside or at the start of a
		// caption survive. "26231 0 10 20 90 40 CView 1 0 Update now" has the caption "Update
		// now".
		c.caption = rest.empty() ? rest : rest.substr(1);
		controls.push_back(std::move(c));
	}
	return controls;
}

int leftToDraw(const std::vector<Control>& map)
{
	// The count is the value of the map's first entry, which must be the CFrame. Otherwise -1,
	// which screenshot() does not mistake for 0, so it goes on waiting.
	return !map.empty() && map.front().cls == "CFrame" ? static_cast<int>(map.front().value) : -1;
}

long long reportsTakenIn(const std::vector<Control>& map)
{
	for (const Control& c : map)
		if (c.cls == "UnitReports")
			return std::strtoll(c.caption.c_str(), nullptr, 10);
	// Below any real count, so waitServed() keeps waiting for the entry to appear even when the
	// units have sent nothing.
	return -1;
}

struct JourneyHost::World
{
	std::string journey;
	Size size;
	fs::path root, homeDir, binDir, callsDir, imagesDir, mapPath, socketPath, logPath, listingPath;
	fs::path bundle = test_support::programPath(NB_JOURNEY_BUNDLE);
	std::unique_ptr<Screen> screen;
	// Process id of the running host, or -1 when there is none. checkAlive() and stopHost() set it
	// back to -1 once the child is reaped, so that no later signal goes to a process id the system
	// may have reused.
	pid_t host = -1;
	uint32_t window = 0;
	size_t logStart = 0; // where this run's output starts in the log
	SimChannel channel;

	// Throws when the host has gone (with the end of its output).
	void checkAlive()
	{
		if (host < 0)
			throw std::runtime_error("the host is not running");
		int status = 0;
		if (::waitpid(host, &status, WNOHANG) == host)
		{
			// The message carries the raw wait status, not the exit code: a host that exits with
			// 127 shows as 32512 (127 * 256).
			host = -1;
			throw std::runtime_error("the host exited (status " + std::to_string(status) +
			                         "); its output:\n" + tail(readFile(logPath), 30));
		}
	}

	// The condition is tested before the host, so a state already reached counts even if the host
	// has just exited. With no host running it still polls until the deadline, which lets a
	// journey wait on files after stop(). Returns false on timeout and throws if the host dies
	// meanwhile.
	bool poll(const std::function<bool()>& cond)
	{
		const auto end = Clock::now() + kDeadline;
		for (;;)
		{
			if (cond())
				return true;
			if (host >= 0)
				checkAlive();
			if (Clock::now() > end)
				return false;
			std::this_thread::sleep_for(kPoll);
		}
	}

	void startHost(const std::string& simUnits, const std::vector<std::pair<std::string, std::string>>& env)
	{
		// The stub directory leads PATH, so the host finds the stubs before the real programs,
		// while the rest of PATH still supplies the tools the stubs themselves call.
		std::vector<std::pair<std::string, std::string>> set = {
		    {"DISPLAY", screen->displayName()},
		    {"HOME", homeDir.string()},
		    {"PATH", binDir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")},
		    {"LD_PRELOAD", test_support::programPath(NB_JOURNEY_FAKEUSB).string()},
		    {"NOTABOARD_SIM_UNITS", simUnits},
		    {"NOTABOARD_CONTROL_MAP", mapPath.string()},
		    {"NOTABOARD_SIM_IMAGE_DIR", imagesDir.string()},
		    {"NOTABOARD_SIM_CONTROL", socketPath.string()},
		};
		for (const auto& extra : env)
			set.push_back(extra);
		std::vector<std::string> strings;
		for (char** e = environ; *e; ++e)
		{
			const std::string entry = *e;
			const std::string name = entry.substr(0, entry.find('='));
			// The outer X server's authority and the real-USB switch do not
			// belong to this world.
			const bool replaced =
			    std::any_of(set.begin(), set.end(), [&](auto& s) { return s.first == name; });
			if (!replaced && name != "NOTABOARD_REAL_USB" && name != "XAUTHORITY")
				strings.push_back(entry);
		}
		for (const auto& [name, value] : set)
			strings.push_back(name + "=" + value);
		// These pointers refer into the elements of `strings`, which must not change or go away
		// before the exec.
		std::vector<char*> envp;
		for (auto& s : strings)
			envp.push_back(s.data());
		envp.push_back(nullptr);
		std::string program = test_support::programPath(NB_JOURNEY_HOST).string(), editor = "--editor",
		            module = bundle.string();
		char* argv[] = {program.data(), editor.data(), module.data(), nullptr};

		// Removes the map of an earlier run; otherwise the last wait below could be satisfied by
		// stale controls.
		fs::remove(mapPath);
		// The log is appended to across starts. Searching from this offset keeps the window id
		// printed by an earlier run from being taken for the new one.
		logStart = fs::exists(logPath) ? fs::file_size(logPath) : 0;
		// Close-on-exec applies to this descriptor only. The copies dup2 makes as 1 and 2 do not
		// inherit the flag, so the host keeps its output.
		const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
		if (log < 0)
			throw std::runtime_error("cannot open " + logPath.string());
		const std::string cwd = root.string();
		// Arguments, environment and working directory are all prepared before the fork, so the
		// child makes nothing but plain system calls. If chdir or exec fails it leaves with 127,
		// which the parent meets in the next poll as an exited host.
		host = ::fork();
		if (host == 0)
		{
			::dup2(log, 1);
			::dup2(log, 2);
			if (::chdir(cwd.c_str()) == 0)
				::execve(argv[0], argv, envp.data());
			::_exit(127);
		}
		::close(log);
		if (host < 0)
			throw std::runtime_error("fork failed");

		// The host prints the window's id once the editor is attached.
		const std::string marker = "editor open in window 0x";
		if (!poll([&] { return readFile(logPath).find(marker, logStart) != std::string::npos; }))
			throw std::runtime_error("the editor's window did not open; host output:\n" +
			                         tail(readFile(logPath), 30));
		const std::string text = readFile(logPath);
		window = static_cast<uint32_t>(
		    std::stoul(text.substr(text.find(marker, logStart) + marker.size()), nullptr, 16));
		// Both are needed before start() returns: clicks need a viewable window, and finding a
		// control needs a map with text in it.
		if (!poll([&] { return screen->viewable(window) && !readFile(mapPath).empty(); }))
			throw std::runtime_error("the editor's window is not shown or wrote no control map");
	}

	// Does nothing more than disconnect when no host runs. Otherwise it asks with SIGTERM and
	// falls back to SIGKILL after the deadline; either that or an exit status other than 0 throws,
	// so an unclean shutdown fails the journey.
	void stopHost()
	{
		channel.disconnect();
		if (host < 0)
			return;
		::kill(host, SIGTERM);
		int status = 0;
		pid_t done = 0;
		const auto end = Clock::now() + kDeadline;
		while ((done = ::waitpid(host, &status, WNOHANG)) == 0 && Clock::now() < end)
			std::this_thread::sleep_for(kPoll);
		if (done == 0)
		{
			::kill(host, SIGKILL);
			::waitpid(host, &status, 0);
		}
		// Cleared before the throws below, so the destructor does not signal a child that is
		// already reaped.
		host = -1;
		window = 0;
		if (done == 0)
			throw std::runtime_error("the host did not exit on SIGTERM");
		if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
			throw std::runtime_error("the host did not exit cleanly (status " + std::to_string(status) +
			                         "); its output:\n" + tail(readFile(logPath), 30));
	}
};

JourneyHost::JourneyHost(std::string journey, Size size) : w(std::make_unique<World>())
{
	w->journey = std::move(journey);
	w->size = size;
	// For the directory name only: "Page / 2" becomes "Page___2". The journey's full name is kept
	// for messages and screenshots.
	std::string name = w->journey.substr(0, 40);
	for (char& c : name)
		if (!std::isalnum(static_cast<unsigned char>(c)))
			c = '_';
	std::string pattern = (fs::temp_directory_path() / ("nb-" + name + "-XXXXXX")).string();
	// Replaces the XXXXXX in place, so from here `pattern` is the path of the new directory.
	if (!::mkdtemp(pattern.data()))
		throw std::runtime_error("mkdtemp failed");
	w->root = pattern;
	w->homeDir = w->root / "home";
	w->binDir = w->root / "bin";
	w->callsDir = w->root / "calls";
	w->imagesDir = w->root / "images";
	w->mapPath = w->root / "controls.map";
	w->socketPath = w->root / "sim.sock";
	w->logPath = w->root / "host.log";
	w->listingPath = w->root / "amidi-ports.txt";
	const fs::path config = w->homeDir / ".QuartzVale" / "MIDI_ONDIX";
	fs::create_directories(config);
	fs::create_directories(desktop());
	fs::create_directories(w->binDir);
	fs::create_directories(w->imagesDir);
	writeFile(config / "MIDI_ONDIX.cfg", "lastx;" + std::to_string(size.width) + "\nlasty;" +
	                                         std::to_string(size.height) + "\nfirmwareKey;" + kFirmwareKey +
	                                         "\n");
	setAmidiPorts("Dir Device    Name\nIO  hw:2,0,0  USB Keystation 49\n");
	for (const char* stub : {"xdg-open", "nautilus", "amidi"})
	{
		const fs::path calls = w->callsDir / stub;
		fs::create_directories(calls);
		// The amidi stub prints the listing file each time it is called with -l, so
		// setAmidiPorts() takes effect at the next call without rewriting the script.
		const std::string extra = std::string(stub) == "amidi"
		                              ? "[ \"$1\" = -l ] && cat \"" + w->listingPath.string() + "\"\n"
		                              : std::string();
		writeFile(w->binDir / stub, stubScript(calls, extra));
		fs::permissions(w->binDir / stub, fs::perms::owner_all);
	}
	w->screen = std::make_unique<Screen>();
}

JourneyHost::~JourneyHost()
{
	// Kills outright rather than calling stopHost(), which can throw, and a destructor that may
	// run during another exception must not.
	if (w->host >= 0)
	{
		::kill(w->host, SIGKILL);
		::waitpid(w->host, nullptr, 0);
	}
	w->screen.reset();
	// A journey that stopped with an exception has not been marked failed yet.
	if (::testing::Test::HasFailure() || std::uncaught_exceptions() > 0)
	{
		std::cerr << "journey " << w->journey << ": its files are kept in " << w->root.string()
		          << "; the host's output ends:\n"
		          << tail(readFile(w->logPath), 40) << '\n';
		return;
	}
	std::error_code ignored;
	fs::remove_all(w->root, ignored);
}

// May be called again after stop(). The new host gets the same home, images and log, so what the
// previous one saved there is still present.
void JourneyHost::start(const std::string& simUnits, std::vector<std::pair<std::string, std::string>> env)
{
	if (w->host >= 0)
		throw std::runtime_error("the host is already running");
	w->startHost(simUnits, env);
}

// Makes later starts load a private copy of the bundle, which a journey can alter without touching
// the built one. Returns the directory holding the first .so found in it. Calling it again
// discards the earlier copy.
fs::path JourneyHost::copyModule()
{
	const fs::path copy = w->root / "module" / test_support::programPath(NB_JOURNEY_BUNDLE).filename();
	fs::remove_all(copy);
	fs::create_directories(copy.parent_path());
	fs::copy(test_support::programPath(NB_JOURNEY_BUNDLE), copy, fs::copy_options::recursive);
	w->bundle = copy;
	for (const auto& entry : fs::recursive_directory_iterator(copy))
		if (entry.is_regular_file() && entry.path().extension() == ".so")
			return entry.path().parent_path();
	throw std::runtime_error("no module file in " + copy.string());
}

void JourneyHost::stop() { w->stopHost(); }

bool JourneyHost::running() const { return w->host >= 0; }

// Connects on first use. stopHost() drops the connection, so the first call after a restart
// reaches the new host's socket.
SimChannel& JourneyHost::sim()
{
	if (!w->channel.connected())
	{
		w->checkAlive();
		w->channel.connect(w->socketPath.string());
	}
	return w->channel;
}

// Reads the map anew at each call. A returned Control is a snapshot and does not follow later
// changes of place or state.
std::vector<Control> JourneyHost::controls() { return parseControlMap(readFile(w->mapPath)); }

Control JourneyHost::waitFor(const char* name, int sub, std::function<bool(const Control&)> pred)
{
	// With no predicate, waiting for a control means waiting until it is shown; a predicate
	// replaces that test, so it can also match a hidden control.
	if (!pred)
		pred = [](const Control& c) { return c.shown; };
	const int32_t wanted = tag(name);
	Control found;
	const bool ok = w->poll([&] {
		for (const Control& c : controls())
			if (c.tag == wanted && c.sub == sub && pred(c))
			{
				found = c;
				return true;
			}
		return false;
	});
	if (ok)
		return found;
	// On timeout, lists the controls with that tag under every sub, which tells a wrong sub or
	// state from a tag that is not in the map.
	std::string lines;
	for (const Control& c : controls())
		if (c.tag == wanted)
			lines += "\n  sub " + std::to_string(c.sub) + " " + c.cls + " shown " + std::to_string(c.shown) +
			         " value " + std::to_string(c.value) + " \"" + c.caption + "\"";
	throw std::runtime_error("control \"" + std::string(name) + "\" sub " + std::to_string(sub) +
	                         " did not reach the awaited state; the map has" +
	                         (lines.empty() ? std::string(" no such control") : lines));
}

bool JourneyHost::waitUntil(std::function<bool()> cond) { return w->poll(cond); }

// Adds up what the units have sent at this moment and waits until the editor's count reaches it:
// units that sent 5 and 7 reports mean waiting for 12. Reports sent after the sum are not waited
// for.
void JourneyHost::waitServed()
{
	const size_t units = sim().request("list").size();
	long long sent = 0;
	for (size_t k = 0; k < units; ++k)
		sent += sim().sent(static_cast<int>(k));
	long long taken = -1;
	if (!w->poll([&] { return (taken = reportsTakenIn(controls())) >= sent; }))
		throw std::runtime_error("the editor took in " + std::to_string(taken) + " of the " +
		                         std::to_string(sent) + " reports the units sent");
}

std::vector<Control> JourneyHost::waitForChooser(int units)
{
	static const char* const kIcons[4] = {"OXD", "OXE", "OXF", "OXG"};
	std::vector<Control> icons;
	const bool laidOut = w->poll([&] {
		const auto map = controls();
		auto find = [&](const char* name) {
			for (const Control& c : map)
				if (c.tag == tag(name))
					return c;
			return Control{};
		};
		const Control chooser = find("esl");
		icons.clear();
		// The right edge of the previous icon. Each icon must start at or after it and end inside
		// the chooser: with 110 to 150 first, a second icon starting at 140 fails and the map is
		// read again. With units = 2, OXF and OXG must also be hidden.
		int left = chooser.left;
		for (int k = 0; k < 4; ++k)
		{
			const Control icon = find(kIcons[k]);
			if (icon.shown != (k < units))
				return false;
			if (k < units)
			{
				if (icon.left < left || icon.right > chooser.right)
					return false;
				left = icon.right;
				icons.push_back(icon);
			}
		}
		return chooser.shown;
	});
	if (!laidOut)
		throw std::runtime_error("the unit chooser did not show " + std::to_string(units) + " units");
	return icons;
}

// Waits until the control is shown, then clicks the centre of the place it had in that reading.
void JourneyHost::click(const char* name, int sub)
{
	const Control c = waitFor(name, sub);
	clickAt(c.cx(), c.cy());
}

void JourneyHost::clickAt(int x, int y)
{
	w->checkAlive();
	w->screen->click(w->window, x, y);
}

void JourneyHost::doubleClick(const char* name, int sub)
{
	const Control c = waitFor(name, sub);
	doubleClickAt(c.cx(), c.cy());
}

void JourneyHost::doubleClickAt(int x, int y)
{
	w->checkAlive();
	w->screen->doubleClick(w->window, x, y);
}

void JourneyHost::moveTo(int x, int y)
{
	w->checkAlive();
	w->screen->moveTo(w->window, x, y);
}

void JourneyHost::type(const std::string& text)
{
	w->checkAlive();
	// For these characters the X keysym equals the character code, except newline, which is sent
	// as Return. Text should be ASCII, since each byte becomes a key press of its own.
	for (char c : text)
		w->screen->typeKeysym(c == '\n' ? keysymOf("Return") : static_cast<unsigned char>(c));
}

void JourneyHost::key(const std::string& keysym)
{
	w->checkAlive();
	w->screen->typeKeysym(keysymOf(keysym));
}

void JourneyHost::screenshot(const std::string& step)
{
	w->checkAlive();
	std::string safe = step;
	for (char& c : safe)
		if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
			c = '_';
	const fs::path folder = test_support::programPath(NB_JOURNEY_SHOTS);
	// Journey "update" at 800x600 with step "page open" gives update-800x600-page_open.png.
	const fs::path file = folder / (w->journey + "-" + sizeName(w->size) + "-" + safe + ".png");
	int left = -1;
	// Waits for the frame's count of undrawn parts to reach 0, so the picture does not catch a
	// half-drawn window.
	if (!w->poll([&] { return (left = leftToDraw(controls())) == 0; }))
		throw std::runtime_error("screenshot " + step + ": the window never finished drawing (" +
		                         std::to_string(left) + " left to draw)");
	std::string problem;
	if (!w->screen->capture(w->window, file, problem))
	{
		// A failed capture marks the test failed but lets the journey run on, unlike the timeout
		// above, which throws.
		ADD_FAILURE() << "screenshot " << file.string() << ": " << problem;
		return;
	}
	writeIndex(folder);
}

// Averages over the bounds in the Control passed in, so that should come from a recent reading of
// the map.
std::array<double, 3> JourneyHost::meanColour(const Control& c)
{
	w->checkAlive();
	std::array<double, 3> rgb{};
	if (!w->screen->meanColour(w->window, c.left, c.top, c.right, c.bottom, rgb.data()))
		throw std::runtime_error("the window's pixels cannot be read");
	return rgb;
}

fs::path JourneyHost::home() const { return w->homeDir; }

fs::path JourneyHost::imageDir() const { return w->imagesDir; }

fs::path JourneyHost::desktop() const { return w->homeDir / "Desktop"; }

std::vector<uint8_t> JourneyHost::imageFile(int k) const
{
	const fs::path path = w->imagesDir / ("unit" + std::to_string(k) + ".bin");
	if (!fs::exists(path))
		throw std::runtime_error("no image " + path.string());
	const std::string bytes = readFile(path);
	return {bytes.begin(), bytes.end()};
}

std::vector<std::vector<std::string>> JourneyHost::calls(const std::string& stub)
{
	std::vector<fs::path> files;
	const fs::path folder = w->callsDir / stub;
	if (fs::exists(folder))
		for (const auto& entry : fs::directory_iterator(folder))
			if (entry.path().extension() == ".call")
				files.push_back(entry.path());
	// Directory order is unspecified; sorting by name restores call order.
	std::sort(files.begin(), files.end());
	std::vector<std::vector<std::string>> result;
	for (const fs::path& file : files)
	{
		std::vector<std::string> argv;
		const std::string text = readFile(file);
		// Each argument ends in a NUL, so "a\0\0" splits into "a" and an empty argument, and the
		// last NUL adds nothing further.
		for (size_t at = 0; at < text.size();)
		{
			const size_t end = text.find('\0', at);
			argv.push_back(text.substr(at, end - at));
			at = end == std::string::npos ? text.size() : end + 1;
		}
		result.push_back(std::move(argv));
	}
	return result;
}

void JourneyHost::setAmidiPorts(const std::string& listing) { writeFile(w->listingPath, listing); }

// The output of every start so far, not just the current run's.
std::string JourneyHost::hostLog() const { return readFile(w->logPath); }

} // namespace journey
