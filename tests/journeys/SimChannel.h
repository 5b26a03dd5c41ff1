#pragma once
// The client of the fake libusb's control channel (NOTABOARD_SIM_CONTROL):
// one request per line, answered by data lines and a last "ok" or
// "error <text>". Every call throws std::runtime_error on "error", on a
// closed channel or when no answer comes within the generous deadline.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace journey {

class SimChannel
{
public:
	SimChannel() = default;
	~SimChannel();
	SimChannel(const SimChannel&) = delete;
	SimChannel& operator=(const SimChannel&) = delete;

	// Connects to the socket at path, waiting until the host's fake library
	// has made it (or the deadline passes: throws).
	void connect(const std::string& path);
	void disconnect();
	bool connected() const { return fd >= 0; }

	// The data lines of the answer.
	std::vector<std::string> request(const std::string& line);
	// Several requests in one write, as a client that sends ahead of the
	// answers: the channel serves them back to back. The data lines of
	// each answer, in order.
	std::vector<std::vector<std::string>> requests(const std::vector<std::string>& lines);

	int plug(const std::string& entry);
	void replug(int k);
	void unplug(int k);
	std::vector<std::vector<uint8_t>> received(int k);
	void clear(int k);
	std::vector<uint8_t> image(int k);
	std::vector<uint8_t> routing(int k);
	std::vector<uint8_t> rules(int k);
	std::vector<uint8_t> slot(int k, int jack, int output);
	void inject(int k, const std::vector<uint8_t>& report);
	void pedal(int k, int jack, const std::string& script);
	void midi(int k, const std::string& script);
	int board(const std::string& entry);
	void program(int k);
	void advance(int k, int ms);
	std::vector<uint8_t> flash(int k);
	int reboots(int k);
	// The reports unit k has sent the host so far (read or still queued).
	int sent(int k);

	// Waits until unit k has received a report matching pred and returns the
	// first such report; throws when none came within the deadline.
	std::vector<uint8_t> waitReceived(int k, std::function<bool(const std::vector<uint8_t>&)> pred);

private:
	// Reads the answer to the next request sent.
	std::vector<std::string> answerTo(const std::string& line);
	std::vector<uint8_t> oneHexLine(const std::string& line);
	int oneNumber(const std::string& line);

	int fd = -1;
	std::string pending; // bytes read past the last answer's end
};

// The float in bytes 4 to 7 of a report.
float valueOf(const std::vector<uint8_t>& report);
// Is the report command `code` with these b1 and b2 (any value)?
bool isCommand(const std::vector<uint8_t>& report, int code, int b1, int b2);

// "0a ff" or "0aff" -> bytes; throws on anything else.
std::vector<uint8_t> fromHex(const std::string& hex);
std::string toHex(const std::vector<uint8_t>& bytes);

} // namespace journey
