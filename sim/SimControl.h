#pragma once
// The fake library's control channel: a Unix stream socket through which a
// program outside the process (a journey test driving the host) plugs and
// pulls simulated units, scripts their pedals and MIDI, drives a HalfKay
// board and reads what a unit received and holds. One request per line; the
// answer is zero or more data lines, then "ok" or "error <text>"
// (sim/README.md lists the requests).
//
// Units are numbered in the order the channel learnt of them, from 0, and
// keep their number when they leave the bus.
#include "sim/SimUnit.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace nbsim {

class SimControl
{
public:
	SimControl();
	// Stops serving; the boards leave the bus with it, the units stay.
	~SimControl();
	SimControl(const SimControl&) = delete;
	SimControl& operator=(const SimControl&) = delete;

	// Gives a unit (plugged or not) the next number and starts its pedals;
	// returns the number (-1 for no unit).
	int adopt(std::shared_ptr<SimUnit> unit, const std::vector<std::pair<int, std::string>>& pedals = {});

	// Binds `path` (a stale socket there is removed first, anything else is
	// left alone) and serves it from one thread, one client at a time. False,
	// with the reason in `problem`, when it cannot.
	bool listen(const std::string& path, std::string& problem);
	// Stops serving and removes the socket file; stops the pedals. The units
	// and boards stay as they are.
	void stop();

	// The units on the bus now, with their numbers (a board's: the unit it runs).
	std::vector<std::pair<int, std::shared_ptr<SimUnit>>> pluggedUnits();

	// One request's answer: the data lines, then "ok" or "error <text>".
	std::vector<std::string> answer(const std::string& request);

private:
	struct State;
	std::unique_ptr<State> state_;
};

// The program's channel, which numbers the units of NOTABOARD_SIM_UNITS
// first and plays their pedals; never destroyed, stopped at exit.
SimControl& environmentControl();
// Serves the program's channel at NOTABOARD_SIM_CONTROL when that is set
// (called once, at usb_init, after the units of the environment are plugged).
void serveControlFromEnvironment();

} // namespace nbsim
