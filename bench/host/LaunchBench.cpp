// What a user waits for when the plug-in opens: our host launched on the
// built bundle (simulated units preloaded, as scripts/run-editor.sh runs it)
// until the editor's first frame is on screen, and the view's attach alone
// (from the host's window mapped, the module loaded and its view made, to
// that frame). A frame is on screen once the X server has drawn it: this
// program watches the server's drawing through the DAMAGE extension on a
// connection of its own, and the first drawing, once the view's window
// shows, after which the host's window holds more than one colour is the
// first frame (the window's background is one colour). Targets: the attach 30 ms; the whole launch
// half of what it took before the module learnt to open fast (bench/README.md).
#include "tests/support/ProgramPath.h"

#include <benchmark/benchmark.h>

#include <X11/extensions/damagewire.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

xcb_extension_t damageExtension = {"DAMAGE", 0};

// The server's drawing anywhere on the screen, one event per drawing
// request, on a connection of this program's own. Also hears of windows
// made and mapped on the root window.
class ScreenWatch
{
public:
	ScreenWatch()
	{
		int screenNumber = 0;
		connection = xcb_connect(nullptr, &screenNumber);
		if (xcb_connection_has_error(connection))
			return;
		auto roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
		for (int i = 0; i < screenNumber && roots.rem; ++i)
			xcb_screen_next(&roots);
		root = roots.data->root;
		const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
		xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
		const auto* damage = xcb_get_extension_data(connection, &damageExtension);
		if (!damage || !damage->present)
			return;
		damageEvent = damage->first_event + XDamageNotify;
		// The server accepts no other request of a client that has not
		// asked for the version first.
		struct
		{
			uint8_t major, minor;
			uint16_t length;
			uint32_t majorVersion, minorVersion;
		} version{0, 0, 0, DAMAGE_MAJOR, DAMAGE_MINOR};
		std::free(xcb_wait_for_reply(connection, send(X_DamageQueryVersion, &version, sizeof version, true),
		                             nullptr));
		struct
		{
			uint8_t major, minor;
			uint16_t length;
			uint32_t damage, drawable;
			uint8_t level, pad[3];
		} create{0, 0, 0, xcb_generate_id(connection), root, XDamageReportRawRectangles, {}};
		send(X_DamageCreate, &create, sizeof create, false);
		xcb_flush(connection);
		ready = !xcb_connection_has_error(connection);
	}
	~ScreenWatch() { xcb_disconnect(connection); }

	bool valid() const { return ready; }

	// The next event, or null when none came before the deadline.
	xcb_generic_event_t* next(Clock::time_point deadline)
	{
		for (;;)
		{
			if (auto* event = xcb_poll_for_event(connection))
				return event;
			const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
			if (left <= 0 || xcb_connection_has_error(connection))
				return nullptr;
			pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
			::poll(&fd, 1, static_cast<int>(left));
		}
	}

	// Whether a window in window shows (the view's, once it is mapped).
	bool showsAChild(xcb_window_t window)
	{
		auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
		if (!tree)
			return false;
		bool shown = false;
		const xcb_window_t* children = xcb_query_tree_children(tree);
		for (int i = 0; i < xcb_query_tree_children_length(tree) && !shown; ++i)
		{
			auto* attributes = xcb_get_window_attributes_reply(
			    connection, xcb_get_window_attributes(connection, children[i]), nullptr);
			shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
			std::free(attributes);
		}
		std::free(tree);
		return shown;
	}

	// Whether the window shows more than one colour.
	bool shows(xcb_window_t window, uint16_t width, uint16_t height)
	{
		auto* image = xcb_get_image_reply(
		    connection,
		    xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u), nullptr);
		if (!image)
			return false;
		const auto* pixels = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
		const int count = xcb_get_image_data_length(image) / 4;
		bool varied = false;
		for (int i = 1; i < count && !varied; ++i)
			varied = ((pixels[i] ^ pixels[0]) & 0xFFFFFF) != 0;
		std::free(image);
		return varied;
	}

	uint8_t damageEvent = 0;

private:
	unsigned send(uint8_t opcode, void* request, size_t bytes, bool reply)
	{
		xcb_protocol_request_t header{1, &damageExtension, opcode, static_cast<uint8_t>(reply ? 0 : 1)};
		iovec parts[3]{{}, {}, {request, bytes}};
		return xcb_send_request(connection, reply ? XCB_REQUEST_CHECKED : 0, parts + 2, &header);
	}

	xcb_connection_t* connection = nullptr;
	xcb_window_t root = 0;
	bool ready = false;
};

struct Launch
{
	double toFrame = 0; // from the launch, seconds
	double attachToFrame = 0;
};

class HostLauncher
{
public:
	HostLauncher(int width, int height) : width(width), height(height)
	{
		std::string pattern = (fs::temp_directory_path() / "nb-launch-XXXXXX").string();
		if (::mkdtemp(pattern.data()))
			home = pattern;
	}
	~HostLauncher()
	{
		std::error_code ignored;
		if (!home.empty())
			fs::remove_all(home, ignored);
	}

	// One launch until its first frame, the host stopped after it; an
	// error text when it failed.
	std::optional<Launch> run(ScreenWatch& watch, std::string& error)
	{
		// Every launch starts from the same configuration: the window's size.
		const fs::path config = home / ".QuartzVale" / "MIDI_ONDIX";
		fs::create_directories(config);
		std::ofstream(config / "MIDI_ONDIX.cfg") << "lastx;" << width << "\nlasty;" << height << '\n';
		const auto start = Clock::now();
		const pid_t child = ::fork();
		if (child == 0)
			exec();
		if (child < 0)
		{
			error = "fork failed";
			return std::nullopt;
		}
		std::optional<Launch> result = watchUntilFirstFrame(watch, start, error);
		stop(child);
		return result;
	}

private:
	[[noreturn]] void exec()
	{
		const std::string host = test_support::programPath(NB_HOST_PROGRAM).string();
		const std::string bundle = test_support::programPath(NB_HOST_BUNDLE).string();
		const std::string preload = test_support::programPath(NB_FAKEUSB).string();
		::setenv("HOME", home.c_str(), 1);
		::setenv("LD_PRELOAD", preload.c_str(), 1);
		::unsetenv("NOTABOARD_SIM_UNITS");
		if (std::FILE* quiet = std::fopen("/dev/null", "w"))
		{
			::dup2(fileno(quiet), 1);
			::dup2(fileno(quiet), 2);
		}
		::execl(host.c_str(), host.c_str(), "--editor", "--seconds", "60", bundle.c_str(), nullptr);
		::_exit(127);
	}

	std::optional<Launch> watchUntilFirstFrame(ScreenWatch& watch, Clock::time_point start,
	                                           std::string& error)
	{
		const auto deadline = start + std::chrono::seconds(30);
		xcb_window_t window = 0;
		// The server's drawing before the view's window shows (the host
		// window's background) is not read back, so that reading the
		// pictures holds up nothing of the launch.
		bool viewShown = false;
		std::optional<Clock::time_point> mapped;
		while (auto* event = watch.next(deadline))
		{
			const auto now = Clock::now();
			const uint8_t type = event->response_type & 0x7F;
			if (type == XCB_CREATE_NOTIFY && !window)
				window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
			else if (type == XCB_MAP_NOTIFY &&
			         reinterpret_cast<xcb_map_notify_event_t*>(event)->window == window)
				mapped = now;
			std::free(event);
			if (type != watch.damageEvent || !mapped)
				continue;
			viewShown = viewShown || watch.showsAChild(window);
			if (viewShown && watch.shows(window, static_cast<uint16_t>(width), static_cast<uint16_t>(height)))
				return Launch{std::chrono::duration<double>(now - start).count(),
				              std::chrono::duration<double>(now - *mapped).count()};
		}
		error = mapped ? "the editor drew no frame in 30 s" : "the host mapped no window in 30 s";
		return std::nullopt;
	}

	// As a user closes the window: the host tears the plug-in down in order.
	static void stop(pid_t child)
	{
		::kill(child, SIGTERM);
		for (int i = 0; i < 1000; ++i)
		{
			if (::waitpid(child, nullptr, WNOHANG) == child)
				return;
			::usleep(10000);
		}
		::kill(child, SIGKILL);
		::waitpid(child, nullptr, 0);
	}

	int width, height;
	fs::path home;
};

void runLaunches(benchmark::State& state, double Launch::*figure)
{
	if (!std::getenv("DISPLAY"))
	{
		state.SkipWithError("needs an X server (run under tests/support/own-x-server.sh)");
		return;
	}
	ScreenWatch watch;
	if (!watch.valid())
	{
		state.SkipWithError("the X server offers no DAMAGE extension");
		return;
	}
	HostLauncher launcher(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	for (auto _ : state)
	{
		std::string error;
		const auto launch = launcher.run(watch, error);
		if (!launch)
		{
			state.SkipWithError(error.c_str());
			return;
		}
		state.SetIterationTime((*launch).*figure);
	}
}

// The host started (exec'd) until the editor's first frame is on screen.
void BM_HostLaunchToFirstFrame(benchmark::State& state) { runLaunches(state, &Launch::toFrame); }
BENCHMARK(BM_HostLaunchToFirstFrame)
    ->Args({500, 300})
    ->Args({1000, 600})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The host's window mapped, just before it attaches the view (the module
// loaded and the view made), until the editor's first frame is on screen.
void BM_AttachToFirstFrame(benchmark::State& state) { runLaunches(state, &Launch::attachToFrame); }
BENCHMARK(BM_AttachToFirstFrame)
    ->Args({500, 300})
    ->Args({1000, 600})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
