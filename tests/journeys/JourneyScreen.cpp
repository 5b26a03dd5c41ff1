/*
 * Runs a private Xvfb for the lifetime of one Screen, sends it pointer and keyboard input and
 * reads windows back as pixels. The constructor forks the server, learns its display number
 * through a pipe, and only then opens two clients on it: an xcb connection for window state and
 * images, and the XTestInput for input and window geometry. Pictures and mean colours both start
 * from grab, which hands over raw 32-bit pixels. Two free functions need no server: one turns key
 * names into keysyms, the other rebuilds the HTML list of a folder's pictures.
 */
#include "tests/journeys/JourneyScreen.h"

#include <cairo.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace journey {

namespace {

using Clock = std::chrono::steady_clock;
// Measured on the steady clock, so a change of the system time neither shortens nor stretches a
// wait.
constexpr auto kDeadline = std::chrono::seconds(60);

// Reads the display number Xvfb writes to the -displayfd pipe once it
// accepts connections.
std::string readDisplayNumber(int fd)
{
	std::string text;
	const auto end = Clock::now() + kDeadline;
	// The number may come in pieces, so only a newline ends it: "9" followed later by "9\n" is
	// display 99. A failed or interrupted poll loops back to the deadline check.
	while (text.find('\n') == std::string::npos)
	{
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
		if (left <= 0)
			return {};
		pollfd p{fd, POLLIN, 0};
		if (::poll(&p, 1, static_cast<int>(left)) <= 0)
			continue;
		char buffer[32];
		const ssize_t n = ::read(fd, buffer, sizeof buffer);
		// 0 is the end of the pipe: the server exited without writing a full line, so the wait
		// ends at once and not after 60 seconds.
		if (n <= 0)
			return {};
		text.append(buffer, static_cast<size_t>(n));
	}
	return text.substr(0, text.find('\n'));
}

} // namespace

Screen::Screen()
{
	int fds[2];
	if (::pipe(fds) != 0)
		throw std::runtime_error("pipe failed");
	::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
	// Unlike the read end, the write end stays open across exec: Xvfb inherits it under this same
	// number.
	const std::string fd = std::to_string(fds[1]);
	server = ::fork();
	if (server == 0)
	{
		::close(fds[0]);
		const int null = ::open("/dev/null", O_WRONLY);
		::dup2(null, 1);
		::dup2(null, 2);
		::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
		         "-noreset", static_cast<char*>(nullptr));
		::_exit(127);
	}
	::close(fds[1]);
	// The parent's write end must be closed by now, or the read would not see the end of the pipe
	// when the server dies early. A failed fork takes the same error path through the empty
	// string.
	const std::string number = server > 0 ? readDisplayNumber(fds[0]) : std::string();
	::close(fds[0]);
	if (number.empty())
		throw std::runtime_error("Xvfb did not start");
	display = ":" + number;
	::setenv("DISPLAY", display.c_str(), 1);
	connection = xcb_connect(display.c_str(), nullptr);
	if (xcb_connection_has_error(connection))
		throw std::runtime_error("cannot connect to " + display);
	// XTestInput finds the server through DISPLAY, so it is built after setenv.
	input = std::make_unique<TestSupport::XTestInput>();
	if (!input->valid())
		throw std::runtime_error("XTEST input cannot connect to " + display);
}

Screen::~Screen()
{
	// As a member it would otherwise outlive this body and be destroyed only after the server is
	// gone.
	input.reset();
	if (connection)
		xcb_disconnect(connection);
	if (server > 0)
	{
		::kill(server, SIGTERM);
		int status = 0;
		const auto end = Clock::now() + kDeadline;
		pid_t done = 0;
		// waitpid gives 0 while the server still runs; SIGKILL is left for one that has not exited
		// by the deadline.
		while ((done = ::waitpid(server, &status, WNOHANG)) == 0 && Clock::now() < end)
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
		if (done == 0)
		{
			::kill(server, SIGKILL);
			::waitpid(server, &status, 0);
		}
	}
}

// A window that no longer exists gives a null reply and counts as not shown.
bool Screen::viewable(uint32_t window)
{
	auto* reply =
	    xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
	const bool shown = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
	std::free(reply);
	return shown;
}

// The origin is asked anew on each call, so a window that has moved is still hit: with its origin
// at (100, 50), the point (20, 30) becomes (120, 80) on the screen.
void Screen::moveTo(uint32_t window, int x, int y)
{
	int ox = 0, oy = 0;
	if (!input->windowOrigin(window, ox, oy))
		throw std::runtime_error("the host window is gone");
	input->moveTo(ox + x, oy + y);
	input->sync();
}

void Screen::click(uint32_t window, int x, int y)
{
	moveTo(window, x, y);
	input->click(1);
	input->sync();
}

void Screen::doubleClick(uint32_t window, int x, int y)
{
	moveTo(window, x, y);
	input->doubleClick(1);
	input->sync();
}

void Screen::typeKeysym(uint32_t keysym)
{
	if (!input->typeKeysym(keysym))
		throw std::runtime_error("no key for keysym " + std::to_string(keysym));
	input->sync();
}

// False means no usable pixels: the window is gone, the server refused, or the layout is not the
// one the callers read, depth 24 with 4 bytes per pixel. A 500x300 window needs at least 600000
// bytes.
bool Screen::grab(uint32_t window, int& width, int& height, std::string& pixels)
{
	if (!input->windowSize(window, width, height) || width <= 0 || height <= 0)
		return false;
	auto* reply =
	    xcb_get_image_reply(connection,
	                        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
	                                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
	                        nullptr);
	if (!reply)
		return false;
	const size_t length = static_cast<size_t>(xcb_get_image_data_length(reply));
	const bool ok = reply->depth == 24 && length >= static_cast<size_t>(width) * height * 4;
	if (ok)
		pixels.assign(reinterpret_cast<const char*>(xcb_get_image_data(reply)), length);
	std::free(reply);
	return ok;
}

bool Screen::capture(uint32_t window, const fs::path& png, std::string& problem)
{
	// Drawing follows a change on the editor's next tick: take the picture
	// once it holds still (animated views may never; then the last one).
	int width = 0, height = 0;
	std::string pixels, previous;
	for (int tries = 0; tries < 30; ++tries)
	{
		if (!grab(window, width, height, pixels))
		{
			problem = "the window's pixels cannot be read";
			return false;
		}
		// previous starts empty, so the first grab cannot match and at least two are taken. 30
		// tries with 100 ms pauses bound the wait to about three seconds plus the grabs
		// themselves.
		if (pixels == previous)
			break;
		previous = pixels;
		std::this_thread::sleep_for(std::chrono::milliseconds(100));
	}
	// Depth 24 in 32-bit pixels (BGRX): cairo's RGB24 layout, stride w * 4.
	const auto* words = reinterpret_cast<const uint32_t*>(pixels.data());
	const size_t count = static_cast<size_t>(width) * height;
	// The top byte of each word is padding, so it is masked off before comparing.
	const uint32_t first = words[0] & 0xFFFFFF;
	if (std::all_of(words, words + count, [&](uint32_t p) { return (p & 0xFFFFFF) == first; }))
	{
		problem = "the picture is of one colour";
		return false;
	}
	fs::create_directories(png.parent_path());
	// Written aside and then renamed, so that no half-written PNG appears under the final name;
	// writeIndex does not match names ending in ".part".
	const fs::path part = png.string() + ".part";
	// The surface borrows the memory of pixels without copying it, so pixels must stay alive and
	// unresized until the surface is destroyed.
	cairo_surface_t* surface = cairo_image_surface_create_for_data(
	    reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24, width, height, width * 4);
	const bool written = cairo_surface_write_to_png(surface, part.c_str()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy(surface);
	if (!written)
	{
		problem = "cannot write the file";
		return false;
	}
	fs::rename(part, png);
	return true;
}

bool Screen::meanColour(uint32_t window, int left, int top, int right, int bottom, double rgb[3])
{
	int width = 0, height = 0;
	std::string pixels;
	if (!grab(window, width, height, pixels))
		return false;
	// right and bottom are exclusive. A rectangle partly outside is cut to the window; an empty or
	// wholly outside one gives false, which also keeps the division below from a zero count.
	left = std::max(left, 0);
	top = std::max(top, 0);
	right = std::min(right, width);
	bottom = std::min(bottom, height);
	if (left >= right || top >= bottom)
		return false;
	const auto* words = reinterpret_cast<const uint32_t*>(pixels.data());
	double sum[3] = {};
	for (int y = top; y < bottom; ++y)
		for (int x = left; x < right; ++x)
		{
			// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 adds 255, 128
			// and 0.
			const uint32_t p = words[static_cast<size_t>(y) * width + x];
			sum[0] += (p >> 16) & 0xFF;
			sum[1] += (p >> 8) & 0xFF;
			sum[2] += p & 0xFF;
		}
	const double count = static_cast<double>(right - left) * (bottom - top);
	for (int k = 0; k < 3; ++k)
		rgb[k] = sum[k] / count;
	return true;
}

uint32_t keysymOf(const std::string& name)
{
	const xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
	if (keysym == XKB_KEY_NoSymbol)
		throw std::runtime_error("unknown keysym \"" + name + "\"");
	return keysym;
}

// The lock is taken before the folder is read and held until after the rename. Otherwise a journey
// that scanned early could replace a newer index with its older list.
void writeIndex(const fs::path& folder)
{
	fs::create_directories(folder);
	const int lock = ::open((folder / ".index.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
	if (lock >= 0)
		::flock(lock, LOCK_EX);
	struct Shot
	{
		std::string journey, size, step, file;
	};
	std::vector<Shot> shots;
	// The size in the middle splits the name, so dashes may stand on both sides:
	// "unit-chooser-500x300-two-units.png" gives "unit-chooser", "500x300" and "two-units".
	static const std::regex name(R"((.+?)-(\d+x\d+)-(.+)\.png)");
	for (const auto& entry : fs::directory_iterator(folder))
	{
		const std::string file = entry.path().filename().string();
		std::smatch m;
		if (std::regex_match(file, m, name))
			shots.push_back({m[1], m[2], m[3], file});
	}
	std::sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.file < b.file; });
	std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Journeys</title>\n"
	                   "<style>body{font-family:sans-serif}td{vertical-align:top;padding:4px}"
	                   "img{max-width:520px;border:1px solid #888}</style></head><body>\n"
	                   "<h1>Journey screenshots</h1>\n<table>\n<tr><th>journey</th><th>size</th><th>step</th>"
	                   "<th>picture</th></tr>\n";
	for (const Shot& s : shots)
		html += "<tr><td>" + s.journey + "</td><td>" + s.size + "</td><td>" + s.step + "</td><td><a href=\"" +
		        s.file + "\"><img src=\"" + s.file + "\" alt=\"" + s.file + "\"></a></td></tr>\n";
	html += "</table>\n</body></html>\n";
	const fs::path part = folder / "index.html.part";
	{
		// The inner scope closes the stream, and so flushes it, before the rename.
		std::ofstream out(part, std::ios::trunc);
		out << html;
	}
	fs::rename(part, folder / "index.html");
	if (lock >= 0)
		::close(lock);
}

} // namespace journey
