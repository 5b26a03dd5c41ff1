/*
 * Lets another process steer the simulated units through text lines on a Unix socket. A server
 * thread takes one client at a time, cuts its input into lines and hands each to
 * SimControl::answer(), which holds the entries' lock for the whole request and ends the reply
 * with "ok" or turns a thrown problem into a single "error" line. Units are numbered by their
 * place in a list that only grows, so a number stays valid. listen() starts the thread; stop()
 * wakes and joins it, removes the socket file and then ends the pedal players.
 */
#include "sim/SimControl.h"

#include "sim/HalfKayBoard.h"
#include "sim/SimPedalPlayer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace nbsim {

// --- the unit's side

std::vector<std::uint8_t> SimUnit::sysexSlot(int jack, int output) const
{
	// Slots are kept for four jacks at most, even when the model has more.
	if (jack < 0 || jack >= std::min(model_->jacks, 4) || output < 0 || output > 2)
		return {};
	std::lock_guard<std::mutex> g(lock_);
	const std::uint8_t* slot = sysex_[jack][output];
	// The first byte of a slot is its length, capped at 11 here, and the message follows it: 3
	// returns bytes 1 to 3.
	return std::vector<std::uint8_t>(slot + 1, slot + 1 + std::min<int>(slot[0], 11));
}

void SimUnit::setMonitorScript(const SimMonitorScript& script)
{
	std::lock_guard<std::mutex> g(lock_);
	monitorScript_ = script;
}

namespace {

// A longer request line is refused whole.
constexpr std::size_t kMaxRequest = 64 * 1024;

// Why a request gets "error": the text after it.
struct BadRequest
{
	std::string text;
};

std::string hex(const std::uint8_t* bytes, std::size_t count)
{
	static const char digits[] = "0123456789abcdef";
	std::string text(2 * count, '0');
	for (std::size_t i = 0; i < count; ++i)
	{
		text[2 * i] = digits[bytes[i] >> 4];
		text[2 * i + 1] = digits[bytes[i] & 0x0F];
	}
	return text;
}

std::string hex(const std::vector<std::uint8_t>& bytes) { return hex(bytes.data(), bytes.size()); }

// Hex digits, spaces between bytes allowed.
std::vector<std::uint8_t> parseHex(const std::string& text)
{
	// Blanks are dropped before the digits are paired, so "90 3c 7f" and "903c7f" both give three
	// bytes.
	std::vector<std::uint8_t> bytes;
	std::string digits;
	for (const char c : text)
		if (c != ' ' && c != '\t')
			digits += c;
	if (digits.empty() || digits.size() % 2 != 0)
		throw BadRequest{"\"" + text + "\" is not whole bytes of hex"};
	for (std::size_t i = 0; i < digits.size(); i += 2)
	{
		unsigned value = 0;
		const auto [end, ec] = std::from_chars(digits.data() + i, digits.data() + i + 2, value, 16);
		// Both digits must be used up: for "4g" the conversion stops after the 4 without an error
		// code.
		if (ec != std::errc() || end != digits.data() + i + 2)
			throw BadRequest{"\"" + text + "\" is not hex"};
		bytes.push_back(static_cast<std::uint8_t>(value));
	}
	return bytes;
}

// The words of a request, and the rest of the line after any of them.
class Words
{
public:
	// Stores offsets into the caller's line, not copies, so the line must outlive this object.
	// "pedal 0 1" gives the pairs (0,5), (6,7) and (8,9).
	explicit Words(const std::string& line) : line_(line)
	{
		std::size_t at = 0;
		while ((at = line.find_first_not_of(" \t", at)) != std::string::npos)
		{
			const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
			words_.emplace_back(at, end);
			at = end;
		}
	}

	std::size_t count() const { return words_.size(); }
	std::string word(std::size_t i) const
	{
		// A word past the end reads as empty, which lets number() and the verb check report it in
		// their own terms.
		return i < words_.size() ? line_.substr(words_[i].first, words_[i].second - words_[i].first) : "";
	}
	// The line from word i on, as typed (scripts and entries may hold spaces).
	std::string rest(std::size_t i, const char* what) const
	{
		if (i >= words_.size())
			throw BadRequest{std::string("missing ") + what};
		return line_.substr(words_[i].first);
	}
	// Takes the word only if all of it is a decimal number within the limits, both included: "12x"
	// is refused although its start converts.
	int number(std::size_t i, int low, int high, const char* what) const
	{
		const std::string text = word(i);
		int value = 0;
		const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
		if (text.empty())
			throw BadRequest{std::string("missing ") + what};
		if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
			throw BadRequest{std::string(what) + " \"" + text + "\" is not a number from " +
			                 std::to_string(low) + " to " + std::to_string(high)};
		return value;
	}
	// Sets an upper limit only; too few words are caught where the words are read.
	void expect(std::size_t words) const
	{
		if (words_.size() > words)
			throw BadRequest{"\"" + word(words) + "\" is one word too many"};
	}

private:
	const std::string& line_;
	std::vector<std::pair<std::size_t, std::size_t>> words_;
};

// One unit of a NOTABOARD_SIM_UNITS entry; its problems make the request fail.
SimUnitConfig parseEntry(const std::string& entry)
{
	if (entry.find(',') != std::string::npos)
		throw BadRequest{"one unit at a time: \"" + entry + "\""};
	std::string problems;
	std::vector<SimUnitConfig> units = parseSimUnitList(entry, problems);
	if (!problems.empty())
		throw BadRequest{problems};
	if (units.size() != 1)
		throw BadRequest{"\"" + entry + "\" names no unit"};
	return units.front();
}

std::string versionText(const std::array<std::int8_t, 4>& v)
{
	return std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." +
	       std::to_string(v[3]);
}

const OX_ModelInfo& modelOf(const SimUnit& unit)
{
	const OX_ModelInfo* model = modelInfo(unit.config().modelType);
	// An unknown type falls back to model 1, which the table must therefore hold.
	return model ? *model : *modelInfo(1);
}

// An answer is one line each; a text echoed from a request must not break it.
std::string oneLine(std::string text)
{
	// Newlines at the end go first, so that they do not turn into trailing blanks.
	while (!text.empty() && text.back() == '\n')
		text.pop_back();
	for (char& c : text)
		if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
			c = ' ';
	return text;
}

// Writes all of `text`, waiting while the client is slow; false when the
// client has gone or `wakeFd` says to stop.
bool writeAll(int fd, int wakeFd, const std::string& text, bool& stopping)
{
	std::size_t done = 0;
	while (done < text.size())
	{
		// MSG_NOSIGNAL makes a client that hung up an error return; otherwise SIGPIPE could end
		// the whole process.
		const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
		if (n > 0)
		{
			done += static_cast<std::size_t>(n);
			continue;
		}
		if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
			return false;
		// Reached when the socket is full or the call was interrupted. Waiting on wakeFd as well
		// keeps a client that stops reading from holding up stop().
		pollfd p[2] = {{fd, POLLOUT, 0}, {wakeFd, POLLIN, 0}};
		if (::poll(p, 2, -1) < 0 && errno != EINTR)
			return false;
		if (p[1].revents)
		{
			// Tells the caller that the channel is stopping and not merely that this client has
			// gone.
			stopping = true;
			return false;
		}
		if (p[0].revents & (POLLERR | POLLHUP | POLLNVAL))
			return false;
	}
	return true;
}

} // namespace

// The state behind SimControl, under two locks. The server thread takes `lock` through answer()
// but not `serverLock`, so stop() can hold `serverLock` while it joins the thread. Joining with
// `lock` held would hang as soon as a request was waiting for it.
struct SimControl::State
{
	struct Entry
	{
		std::shared_ptr<SimUnit> unit; // a board's unit: the one it ran last
		std::unique_ptr<SimHalfKayBoard> board;
		std::map<int, std::unique_ptr<SimPedalPlayer>> pedals; // by jack; stopped before the board goes
	};

	std::mutex lock; // the entries; held for a whole request
	std::vector<Entry> entries;

	std::mutex serverLock; // listening and stopping
	// Compared in stop() to recognise a forked child, which has a copy of this object but not the
	// thread.
	const pid_t owner = ::getpid();
	int listenFd = -1;
	int wakeFd = -1;
	std::string path;
	// Device and inode identify the socket file itself, since the path alone may come to name
	// another one.
	dev_t device = 0;
	ino_t inode = 0;
	std::thread thread;

	using Answer = std::function<std::vector<std::string>(const std::string&)>;
	void serve(const Answer& answer);
	bool serveClient(int client, const Answer& answer);

	// Finds the entry named by word i and brings a board's unit up to date, because a reboot
	// creates a new SimUnit. While the boot loader runs, the board has no unit and the entry keeps
	// the last one, so its reports and image can still be read.
	Entry& entry(const Words& words, std::size_t i = 1)
	{
		const int k = words.number(i, 0, 1 << 20, "unit");
		if (static_cast<std::size_t>(k) >= entries.size())
			throw BadRequest{"no unit " + std::to_string(k)};
		Entry& e = entries[static_cast<std::size_t>(k)];
		if (e.board)
			if (auto running = e.board->unit())
				e.unit = running;
		return e;
	}
	// The unit a request acts on: for a board, the one running now.
	static SimUnit& running(Entry& e)
	{
		// For requests that make sense only on running firmware; the remembered unit of a board in
		// its loader is off the bus.
		if (e.board && !e.board->unit())
			throw BadRequest{"the board runs its boot loader"};
		return *e.unit;
	}
	SimHalfKayBoard& board(const Words& words)
	{
		Entry& e = entry(words);
		if (!e.board)
			throw BadRequest{"unit " + words.word(1) + " is no board"};
		return *e.board;
	}
	int adopt(std::shared_ptr<SimUnit> unit, const std::vector<std::pair<int, std::string>>& pedals)
	{
		// Numbered first, so that a bad pedal leaves the unit its number.
		entries.emplace_back().unit = std::move(unit);
		for (const auto& [jack, text] : pedals)
			playPedal(entries.back(), jack, text);
		return static_cast<int>(entries.size()) - 1;
	}
	static void playPedal(Entry& e, int jack, const std::string& text)
	{
		if (jack < 0 || jack >= modelOf(*e.unit).jacks)
			throw BadRequest{"the unit has no jack " + std::to_string(jack)};
		// The script is parsed before the old player is touched, so a bad one leaves the present
		// pedal playing. The text "none" just removes the pedal.
		PedalScript script;
		std::string problem;
		if (text != "none" && !parsePedalScript(text, script, problem))
			throw BadRequest{problem};
		e.pedals.erase(jack); // the old pedal is pulled out first
		if (text != "none")
			e.pedals[jack] = std::make_unique<SimPedalPlayer>(e.unit, jack, script);
	}

	std::vector<std::string> answer(const Words& words);
};

SimControl::SimControl() : state_(std::make_unique<State>()) {}

SimControl::~SimControl() { stop(); }

// Takes over a unit for the program itself, where no client waits for an error: a bad pedal is
// printed to stderr, the pedals after it are skipped, and the unit still gets its number. A null
// unit gives -1.
int SimControl::adopt(std::shared_ptr<SimUnit> unit, const std::vector<std::pair<int, std::string>>& pedals)
{
	if (!unit)
		return -1;
	std::lock_guard<std::mutex> g(state_->lock);
	try
	{
		return state_->adopt(std::move(unit), pedals);
	}
	catch (const BadRequest& e)
	{
		std::fprintf(stderr, "simulated units: %s\n", e.text.c_str());
	}
	catch (const std::exception& e)
	{
		std::fprintf(stderr, "simulated units: %s\n", e.what());
	}
	return static_cast<int>(state_->entries.size()) - 1;
}

// Asks a board for its unit directly instead of using the remembered one, so a board in its boot
// loader is left out. The numbers are places in the list and may have gaps: with unit 1 unplugged,
// the result names 0 and 2.
std::vector<std::pair<int, std::shared_ptr<SimUnit>>> SimControl::pluggedUnits()
{
	std::lock_guard<std::mutex> g(state_->lock);
	std::vector<std::pair<int, std::shared_ptr<SimUnit>>> units;
	for (std::size_t k = 0; k < state_->entries.size(); ++k)
	{
		const State::Entry& e = state_->entries[k];
		std::shared_ptr<SimUnit> unit = e.board ? e.board->unit() : e.unit;
		if (unit && unit->attached())
			units.emplace_back(static_cast<int>(k), std::move(unit));
	}
	return units;
}

std::vector<std::string> SimControl::answer(const std::string& request)
{
	// A client that ends its lines with CR LF leaves the CR here.
	std::string line = request;
	if (!line.empty() && line.back() == '\r')
		line.pop_back();
	try
	{
		// Held until the reply is complete, so requests and calls from other threads do not mix.
		// When a request throws, the lines gathered so far are lost and the client gets the error
		// alone.
		std::lock_guard<std::mutex> g(state_->lock);
		std::vector<std::string> lines = state_->answer(Words(line));
		lines.push_back("ok");
		return lines;
	}
	catch (const BadRequest& e)
	{
		return {"error " + oneLine(e.text)};
	}
	catch (const std::exception& e)
	{
		return {"error " + oneLine(e.what())};
	}
}

// Carries out one request and returns its lines without the closing "ok". Problems are thrown as
// BadRequest. Verbs whose last argument may hold spaces read it with rest() and so do not call
// expect().
std::vector<std::string> SimControl::State::answer(const Words& words)
{
	const std::string verb = words.word(0);
	std::vector<std::string> lines;
	if (verb == "list")
	{
		words.expect(1);
		for (std::size_t k = 0; k < entries.size(); ++k)
		{
			// The same refresh as in entry(), done here because the loop does not go through a
			// unit number.
			Entry& e = entries[k];
			if (e.board)
				if (auto now = e.board->unit())
					e.unit = now;
			const SimUnit& unit = *e.unit;
			const std::vector<std::uint8_t> image = unit.image();
			std::string line = std::to_string(k) + " " + modelOf(unit).code + " " +
			                   std::to_string(image[2] >> 4) + " " + versionText(unit.config().version) +
			                   " " + (unit.attached() ? "plugged" : "unplugged");
			if (e.board)
				line += " board";
			lines.push_back(line);
		}
	}
	else if (verb == "plug")
	{
		// Parsed before anything is created, so a bad entry puts no unit on the bus.
		const SimUnitConfig config = parseEntry(words.rest(1, "entry"));
		auto unit = SimUnit::create(config);
		plug(unit);
		lines.push_back(std::to_string(adopt(unit, config.pedals)));
	}
	else if (verb == "replug" || verb == "unplug")
	{
		words.expect(2);
		Entry& e = entry(words);
		const bool plugged = running(e).attached();
		// True when the unit is already in the state asked for: "replug" on a plugged unit
		// compares true with true, and "unplug" on an unplugged one false with false.
		if (plugged == (verb == "replug"))
			throw BadRequest{"unit " + words.word(1) + (plugged ? " is plugged" : " is not plugged")};
		if (plugged)
			unplug(e.unit);
		else
			plug(e.unit);
	}
	else if (verb == "received")
	{
		words.expect(2);
		// Reads the remembered unit without the check in running(), so the reports that led a
		// board into its boot loader can still be listed.
		for (const Report& r : entry(words).unit->received())
			lines.push_back(hex(r.data(), r.size()));
	}
	else if (verb == "sent")
	{
		words.expect(2);
		lines.push_back(std::to_string(entry(words).unit->reportsSent()));
	}
	else if (verb == "clear")
	{
		words.expect(2);
		entry(words).unit->clearReceived();
	}
	else if (verb == "image")
	{
		words.expect(2);
		lines.push_back(hex(entry(words).unit->image()));
	}
	else if (verb == "routing")
	{
		words.expect(2);
		lines.push_back(hex(entry(words).unit->routingState()));
	}
	else if (verb == "rules")
	{
		words.expect(2);
		const SimUnit& unit = *entry(words).unit;
		const std::vector<std::uint8_t> image = unit.image();
		const std::size_t at = static_cast<std::size_t>(globalBlockOffset(modelOf(unit).family)) + 28;
		// An image too short for the 24 bytes gives an empty line, so the reply still has one line
		// before "ok".
		lines.push_back(at + 24 <= image.size() ? hex(image.data() + at, 24) : "");
	}
	else if (verb == "slot")
	{
		words.expect(4);
		const SimUnit& unit = *entry(words).unit;
		// The same limits as in sysexSlot(), so a wrong jack is an error here and not an empty
		// slot.
		const int jack = words.number(2, 0, std::min(modelOf(unit).jacks, 4) - 1, "jack");
		const int output = words.number(3, 0, 2, "output");
		lines.push_back(hex(unit.sysexSlot(jack, output)));
	}
	else if (verb == "inject")
	{
		SimUnit& unit = *entry(words).unit;
		const std::vector<std::uint8_t> bytes = parseHex(words.rest(2, "report"));
		// Checked before the copy, which would otherwise run past the end of the report.
		if (bytes.size() > 64)
			throw BadRequest{"a report holds at most 64 bytes"};
		// Zeroed, so a shorter request is filled up with zeros.
		Report report{};
		std::copy(bytes.begin(), bytes.end(), report.begin());
		unit.inject(report);
	}
	else if (verb == "pedal")
	{
		Entry& e = entry(words);
		// Called for its check alone: it throws while the board is in its boot loader, where a
		// player would move a unit that is off the bus.
		running(e);
		const int jack = words.number(2, 0, modelOf(*e.unit).jacks - 1, "jack");
		playPedal(e, jack, words.rest(3, "pedal script"));
	}
	else if (verb == "midi")
	{
		SimUnit& unit = *entry(words).unit;
		// Parsed into a local first, so a bad script leaves the unit's present one in place.
		SimMonitorScript script;
		std::string problem;
		if (!parseMonitorScript(words.rest(2, "MIDI script"), script, problem))
			throw BadRequest{problem};
		unit.setMonitorScript(script);
	}
	else if (verb == "monitor")
	{
		words.expect(2);
		std::uint64_t sent = 0;
		// The call also fills in the count, so it must come before the line is put together.
		const bool on = entry(words).unit->monitoring(sent);
		lines.push_back((on ? "on " : "off ") + std::to_string(sent));
	}
	else if (verb == "board")
	{
		words.expect(3);
		SimHalfKayBoard::Config config;
		// A single word, unlike in "plug", because the word after it is the optional new version.
		config.unit = parseEntry(words.word(1));
		if (!config.unit.pedals.empty())
			throw BadRequest{"a board takes no pedals"};
		// The image programmed is this release's, unless the request names another.
		config.newVersion = SimUnitConfig().version;
		if (words.count() == 3)
		{
			std::string problems;
			const std::vector<SimUnitConfig> v = parseSimUnitList("OX@" + words.word(2), problems);
			if (v.size() != 1)
				throw BadRequest{"the new version \"" + words.word(2) +
				                 "\" is not four numbers such as 2.9.5.17"};
			config.newVersion = v.front().version;
		}
		Entry e;
		e.board = std::make_unique<SimHalfKayBoard>(config);
		// The configuration leaves withoutFirmware off, so the board has a unit at this point.
		// Other requests rely on this, as they use an entry's unit without a null test.
		e.unit = e.board->unit();
		entries.push_back(std::move(e));
		lines.push_back(std::to_string(entries.size() - 1));
	}
	else if (verb == "program")
	{
		words.expect(2);
		board(words).pressProgramButton();
	}
	else if (verb == "advance")
	{
		words.expect(3);
		SimHalfKayBoard& b = board(words);
		// The board's clock moves by this request alone, by at most an hour at a time.
		b.advance(words.number(2, 0, 3600000, "time in ms"));
	}
	else if (verb == "fail")
	{
		words.expect(3);
		// Counted from the blocks already written. At least 1, because the loader compares after
		// counting a block, so a target equal to the present count would not be met.
		board(words).bootLoader()->pullCableAfter(words.number(2, 1, 1 << 20, "blocks"));
	}
	else if (verb == "flash")
	{
		words.expect(2);
		lines.push_back(hex(board(words).bootLoader()->writtenFlash()));
	}
	else if (verb == "reboots")
	{
		words.expect(2);
		lines.push_back(std::to_string(board(words).reboots()));
	}
	else
		throw BadRequest{verb.empty() ? "empty request" : "unknown request \"" + verb + "\""};
	return lines;
}

// --- the socket

bool SimControl::listen(const std::string& path, std::string& problem)
{
	State& s = *state_;
	std::lock_guard<std::mutex> g(s.serverLock);
	if (s.listenFd >= 0)
	{
		problem = "already serving " + s.path;
		return false;
	}
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	// The path needs room for its closing zero: with the 108 bytes Linux gives sun_path, 107 is
	// the longest.
	if (path.empty() || path.size() >= sizeof address.sun_path)
	{
		problem = "\"" + path + "\" is empty or longer than " + std::to_string(sizeof address.sun_path - 1) +
		          " bytes";
		return false;
	}
	std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
	// Only a socket nobody serves any more is taken over: a path naming
	// anything else is a mistake, and removing it would lose a file.
	struct stat old
	{};
	// lstat() looks at the path itself, so a symbolic link counts as something other than a
	// socket, even if it leads to one.
	if (::lstat(path.c_str(), &old) == 0)
	{
		if (!S_ISSOCK(old.st_mode))
		{
			problem = path + " exists and is not a socket";
			return false;
		}
		// A connection that succeeds means that somebody still listens. A socket file left behind
		// by a dead process refuses it and is removed below.
		const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		const bool served =
		    probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
		if (probe >= 0)
			::close(probe);
		if (served)
		{
			problem = path + " is served by another process";
			return false;
		}
		::unlink(path.c_str());
	}
	// Non-blocking, so that accept4() cannot hang the thread when a client gives up between poll()
	// and the call.
	const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
	const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	struct stat bound
	{};
	// Remembers that bind() succeeded, so the clean-up below removes the socket file only if this
	// call made it.
	const bool made =
	    fd >= 0 && wake >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
	// The mode is set before listen(), so no client can connect while the file still has its
	// default permissions.
	if (!made || ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 4) != 0 ||
	    ::lstat(path.c_str(), &bound) != 0)
	{
		// The text is made first, because the clean-up calls may change errno.
		problem = path + ": " + std::strerror(errno);
		if (made)
			::unlink(path.c_str());
		if (fd >= 0)
			::close(fd);
		if (wake >= 0)
			::close(wake);
		return false;
	}
	s.listenFd = fd;
	s.wakeFd = wake;
	s.path = path;
	s.device = bound.st_dev;
	s.inode = bound.st_ino;
	// Started last: the thread reads the descriptors without a lock, so they must be set before it
	// runs and stay unchanged until it is joined.
	s.thread = std::thread([this] { state_->serve([this](const std::string& r) { return answer(r); }); });
	return true;
}

void SimControl::stop()
{
	State& s = *state_;
	// A forked child runs its parent's exit handlers without its threads.
	if (::getpid() != s.owner)
		return;
	{
		std::lock_guard<std::mutex> g(s.serverLock);
		if (s.listenFd >= 0)
		{
			// Nobody reads the eventfd, so it stays readable once written, and whichever poll()
			// the thread reaches next sees it.
			const std::uint64_t one = 1;
			(void)!::write(s.wakeFd, &one, sizeof one);
			// The descriptors are closed only after the join, as the thread may still be using
			// them.
			s.thread.join();
			::close(s.listenFd);
			::close(s.wakeFd);
			// Makes a second stop() skip this block and lets listen() be called again.
			s.listenFd = s.wakeFd = -1;
			// Only our own socket: another process may have bound the path since.
			struct stat now
			{};
			if (::lstat(s.path.c_str(), &now) == 0 && now.st_dev == s.device && now.st_ino == s.inode)
				::unlink(s.path.c_str());
		}
	}
	// Ends the players but keeps the entries, so the units and boards stay as they are.
	std::lock_guard<std::mutex> g(s.lock);
	for (State::Entry& e : s.entries)
		e.pedals.clear();
}

// Accepts clients one after another until stop() wakes it. A second client waits in the listen
// queue until the first hangs up.
void SimControl::State::serve(const Answer& answer)
{
	for (;;)
	{
		pollfd p[2] = {{listenFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
		if (::poll(p, 2, -1) < 0 && errno != EINTR)
			return;
		if (p[1].revents)
			return;
		if (p[0].revents & (POLLERR | POLLNVAL))
			return;
		const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
		if (client < 0)
		{
			// Out of descriptors, say: try again a little later, or stop.
			if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
			{
				// A pause of 100 ms that stop() can cut short; retrying at once would spin while
				// the error lasts.
				pollfd w{wakeFd, POLLIN, 0};
				if (::poll(&w, 1, 100) > 0)
					return;
			}
			continue;
		}
		const bool more = serveClient(client, answer);
		::close(client);
		if (!more)
			return;
	}
}

// Answers a client's requests until it hangs up (true) or the channel stops
// (false).
bool SimControl::State::serveClient(int client, const Answer& answer)
{
	// Input not yet answered. A read may bring several requests or part of one: after "list\nsent
	// 0\nre", two are answered and "re" waits for the rest.
	std::string buffer;
	bool tooLong = false;
	char chunk[4096];
	for (;;)
	{
		std::size_t end;
		while ((end = buffer.find('\n')) != std::string::npos)
		{
			const std::string request = buffer.substr(0, end);
			buffer.erase(0, end + 1);
			// The end of an overlong line has arrived: it gets one error in place of an answer,
			// and the next line is treated normally.
			std::vector<std::string> lines =
			    tooLong ? std::vector<std::string>{"error request longer than " +
			                                       std::to_string(kMaxRequest) + " bytes"}
			            : answer(request);
			tooLong = false;
			std::string text;
			for (const std::string& l : lines)
				text += l + "\n";
			bool stopping = false;
			// A client that has gone ends only its own session; a stop ends the server loop too.
			if (!writeAll(client, wakeFd, text, stopping))
				return !stopping;
		}
		// Complete lines were taken out above, so what is left is one unfinished line. Dropping it
		// bounds the memory, while the flag keeps its tail from being read as a new request.
		if (buffer.size() > kMaxRequest)
		{
			tooLong = true;
			buffer.clear();
		}
		pollfd p[2] = {{client, POLLIN, 0}, {wakeFd, POLLIN, 0}};
		if (::poll(p, 2, -1) < 0 && errno != EINTR)
			return true;
		if (p[1].revents)
			return false;
		// After an interrupted poll() no event is set, so it waits again.
		if (!p[0].revents)
			continue;
		// Zero means that the client closed its side; a last line without a newline is dropped.
		const ssize_t n = ::read(client, chunk, sizeof chunk);
		if (n == 0)
			return true;
		if (n < 0)
		{
			if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
				continue;
			return true;
		}
		buffer.append(chunk, static_cast<std::size_t>(n));
	}
}

// --- the program's channel

SimControl& environmentControl()
{
	// Set up on first use, once even if several threads arrive together.
	static SimControl* control = [] {
		auto* c = new SimControl; // never destroyed: the units and boards stay on the bus to the end
		// The object has no destructor run to rely on, so the exit handler joins the thread and
		// removes the socket file.
		std::atexit([] { environmentControl().stop(); });
		return c;
	}();
	return *control;
}

void serveControlFromEnvironment()
{
	const char* path = std::getenv("NOTABOARD_SIM_CONTROL");
	// Unset or empty means that no channel is wanted. A failure to listen is only printed, and the
	// program goes on without one.
	if (!path || !*path)
		return;
	std::string problem;
	if (!environmentControl().listen(path, problem))
		std::fprintf(stderr, "simulated units: no control channel: %s\n", problem.c_str());
}

} // namespace nbsim
