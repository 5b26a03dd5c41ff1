/*
 * Drives the simulated units from the test process through a line protocol on a Unix stream
 * socket. A request is one line of text; its answer is zero or more data lines closed by "ok", or
 * a line starting with "error", which becomes an exception. The named calls build a line and hand
 * it through request to requests, which sends it, and answerTo, which collects the answer; byte
 * data travels as hex. Answers are matched to requests by order alone, and bytes read ahead wait
 * in pending. connect must come before the first request.
 */
#include "tests/journeys/SimChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace journey {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDeadline = std::chrono::seconds(60);
// The pause between connection attempts and between the rounds of waitReceived.
constexpr auto kPoll = std::chrono::milliseconds(20);

int hexDigit(char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

} // namespace

float valueOf(const std::vector<uint8_t>& report)
{
	float v = 0;
	if (report.size() >= 8)
		std::memcpy(&v, report.data() + 4, sizeof v);
	return v;
}

// Byte 3 must be 1, as command() sets it. The float is not compared; valueOf reads it.
bool isCommand(const std::vector<uint8_t>& report, int code, int b1, int b2)
{
	return report.size() == 64 && report[0] == code && report[1] == b1 && report[2] == b2 && report[3] == 1;
}

std::vector<uint8_t> fromHex(const std::string& hex)
{
	std::vector<uint8_t> bytes;
	// The first digit of a pair waits here; -1 means none is waiting. Blanks are skipped wherever
	// they stand, so "0a ff" and "0aff" both give 10, 255.
	int high = -1;
	for (char c : hex)
	{
		if (c == ' ' || c == '\t' || c == '\r')
			continue;
		const int d = hexDigit(c);
		if (d < 0)
			throw std::runtime_error("not hex: \"" + hex + "\"");
		if (high < 0)
			high = d;
		else
		{
			// The first digit is the upper half of the byte: "3f" gives 3 * 16 + 15 = 63.
			bytes.push_back(static_cast<uint8_t>(high << 4 | d));
			high = -1;
		}
	}
	if (high >= 0)
		throw std::runtime_error("odd number of hex digits: \"" + hex + "\"");
	return bytes;
}

// Writes two lower-case digits for each byte and no blanks, so 10 becomes "0a"; fromHex turns the
// text back into the same bytes.
std::string toHex(const std::vector<uint8_t>& bytes)
{
	static const char digits[] = "0123456789abcdef";
	std::string out;
	for (uint8_t b : bytes)
	{
		out += digits[b >> 4];
		out += digits[b & 15];
	}
	return out;
}

SimChannel::~SimChannel() { disconnect(); }

void SimChannel::connect(const std::string& path)
{
	disconnect();
	sockaddr_un address{};
	address.sun_family = AF_UNIX;
	// The path needs room for its terminating zero: with the 108 bytes of sun_path on Linux, 107
	// characters still fit.
	if (path.size() >= sizeof address.sun_path)
		throw std::runtime_error("sim channel path too long: " + path);
	std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
	const auto end = Clock::now() + kDeadline;
	for (;;)
	{
		fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (fd < 0)
			throw std::runtime_error("socket: " + std::string(std::strerror(errno)));
		if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
			return;
		::close(fd);
		// Each attempt takes a fresh socket, since the state of one whose connect failed is
		// unspecified. With fd back at -1, a throw below leaves the channel marked as not
		// connected.
		fd = -1;
		if (Clock::now() > end)
			throw std::runtime_error("the sim channel " + path + " did not open");
		std::this_thread::sleep_for(kPoll);
	}
}

void SimChannel::disconnect()
{
	if (fd >= 0)
		::close(fd);
	fd = -1;
	// Leftover bytes belong to the old connection and must not be taken for answers on the next
	// one.
	pending.clear();
}

// front() is valid because one line in gives one answer back or an exception.
std::vector<std::string> SimChannel::request(const std::string& line) { return requests({line}).front(); }

// Sends all lines before reading an answer, so a batch does not wait for a round trip between its
// lines; the answers are returned in the order of the lines. A line must hold no newline of its
// own, or it would go out as two while only one answer is awaited.
std::vector<std::vector<std::string>> SimChannel::requests(const std::vector<std::string>& lines)
{
	if (lines.empty())
		return {};
	if (fd < 0)
		throw std::runtime_error("sim channel not connected (\"" + lines.front() + "\")");
	std::string out;
	for (const std::string& line : lines)
		out += line + "\n";
	for (size_t sent = 0; sent < out.size();)
	{
		// send may take only part of the text, so the loop goes on from where it stopped.
		// MSG_NOSIGNAL makes a closed peer an error return in place of SIGPIPE, which by default
		// would end the test process.
		const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
		if (n <= 0)
		{
			if (n < 0 && errno == EINTR)
				continue;
			disconnect();
			throw std::runtime_error("sim channel closed while sending \"" + lines.front() + "\"");
		}
		sent += static_cast<size_t>(n);
	}
	std::vector<std::vector<std::string>> answers;
	for (const std::string& line : lines)
		answers.push_back(answerTo(line));
	return answers;
}

std::vector<std::string> SimChannel::answerTo(const std::string& line)
{
	std::vector<std::string> data;
	const auto end = Clock::now() + kDeadline;
	for (;;)
	{
		size_t eol;
		// pending is searched before polling: an earlier recv may already have brought this whole
		// answer, and a poll would then wait for bytes that do not come. What follows "ok" stays
		// for the next call.
		while ((eol = pending.find('\n')) != std::string::npos)
		{
			std::string answer = pending.substr(0, eol);
			pending.erase(0, eol + 1);
			if (answer == "ok")
				return data;
			if (answer.rfind("error", 0) == 0)
				throw std::runtime_error("sim channel: \"" + line + "\" -> " + answer);
			data.push_back(std::move(answer));
		}
		const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
		if (left <= 0)
			throw std::runtime_error("sim channel: no answer to \"" + line + "\"");
		pollfd p{fd, POLLIN, 0};
		const int ready = ::poll(&p, 1, static_cast<int>(left));
		if (ready < 0 && errno == EINTR)
			continue;
		// A timeout is reported by the deadline check at the top of the next round.
		if (ready <= 0)
			continue;
		char buffer[4096];
		const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
		if (n < 0 && errno == EINTR)
			continue;
		if (n <= 0)
		{
			disconnect();
			throw std::runtime_error("sim channel closed before answering \"" + line + "\"");
		}
		pending.append(buffer, static_cast<size_t>(n));
	}
}

std::vector<uint8_t> SimChannel::oneHexLine(const std::string& line)
{
	const auto answer = request(line);
	if (answer.size() != 1)
		throw std::runtime_error("sim channel: \"" + line + "\" gave " + std::to_string(answer.size()) +
		                         " lines, not one");
	return fromHex(answer[0]);
}

int SimChannel::oneNumber(const std::string& line)
{
	const auto answer = request(line);
	if (answer.size() != 1)
		throw std::runtime_error("sim channel: \"" + line + "\" gave no number");
	try
	{
		// stoi throws both for text that is no number and for one outside the range of int; either
		// becomes an error that shows the request and its answer.
		return std::stoi(answer[0]);
	}
	catch (const std::exception&)
	{
		throw std::runtime_error("sim channel: \"" + line + "\" gave \"" + answer[0] + "\"");
	}
}

int SimChannel::plug(const std::string& entry) { return oneNumber("plug " + entry); }

void SimChannel::replug(int k) { request("replug " + std::to_string(k)); }

void SimChannel::unplug(int k) { request("unplug " + std::to_string(k)); }

// Each data line is one report, kept in the order of the answer; an answer of "ok" alone gives an
// empty list.
std::vector<std::vector<uint8_t>> SimChannel::received(int k)
{
	std::vector<std::vector<uint8_t>> reports;
	for (const std::string& line : request("received " + std::to_string(k)))
		reports.push_back(fromHex(line));
	return reports;
}

void SimChannel::clear(int k) { request("clear " + std::to_string(k)); }

std::vector<uint8_t> SimChannel::image(int k) { return oneHexLine("image " + std::to_string(k)); }

std::vector<uint8_t> SimChannel::routing(int k) { return oneHexLine("routing " + std::to_string(k)); }

std::vector<uint8_t> SimChannel::rules(int k) { return oneHexLine("rules " + std::to_string(k)); }

std::vector<uint8_t> SimChannel::slot(int k, int jack, int output)
{
	return oneHexLine("slot " + std::to_string(k) + " " + std::to_string(jack) + " " +
	                  std::to_string(output));
}

void SimChannel::inject(int k, const std::vector<uint8_t>& report)
{
	request("inject " + std::to_string(k) + " " + toHex(report));
}

// The script goes into the request line unchanged, so it must not contain a newline; the same
// holds for midi.
void SimChannel::pedal(int k, int jack, const std::string& script)
{
	request("pedal " + std::to_string(k) + " " + std::to_string(jack) + " " + script);
}

void SimChannel::midi(int k, const std::string& script)
{
	request("midi " + std::to_string(k) + " " + script);
}

int SimChannel::board(const std::string& entry) { return oneNumber("board " + entry); }

void SimChannel::program(int k) { request("program " + std::to_string(k)); }

void SimChannel::advance(int k, int ms)
{
	request("advance " + std::to_string(k) + " " + std::to_string(ms));
}

std::vector<uint8_t> SimChannel::flash(int k) { return oneHexLine("flash " + std::to_string(k)); }

int SimChannel::reboots(int k) { return oneNumber("reboots " + std::to_string(k)); }

int SimChannel::sent(int k) { return oneNumber("sent " + std::to_string(k)); }

// Each round asks for the list again and tests it from its first report, so a report already
// listed before the call satisfies pred at once. Call clear before the action when only a new
// report counts.
std::vector<uint8_t> SimChannel::waitReceived(int k, std::function<bool(const std::vector<uint8_t>&)> pred)
{
	const auto end = Clock::now() + kDeadline;
	for (;;)
	{
		const auto reports = received(k);
		for (const auto& report : reports)
			if (pred(report))
				return report;
		if (Clock::now() > end)
		{
			std::string seen;
			// 16 hex digits are the first 8 bytes: for a command report its code, bytes 1 to 3 and
			// the float.
			for (const auto& report : reports)
				seen += "\n  " + toHex(report).substr(0, 16) + "...";
			throw std::runtime_error("unit " + std::to_string(k) +
			                         " did not receive the awaited report; it has" +
			                         (seen.empty() ? std::string(" nothing") : seen));
		}
		std::this_thread::sleep_for(kPoll);
	}
}

} // namespace journey
