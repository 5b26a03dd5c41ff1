#pragma once
// The board of one simulated unit, which runs either the unit's firmware (a
// SimUnit on the bus) or its HalfKay boot loader. Command 224 sends the unit
// into the boot loader, which appears a while later; the loader's reboot
// transfer brings the unit back with the programmed model and a new version.
// Time is the board's own: it moves only by advance(), so that tests drive it
// together with the updater's sleeps.
#include "sim/HalfKay.h"
#include "sim/SimUnit.h"

#include <array>
#include <chrono>
#include <memory>
#include <mutex>

namespace nbsim {

struct SimHalfKayBoardConfig
{
	SimUnit::Config unit;                              // the unit as first plugged in
	int bootLoaderDelayMs = 1000;                      // after command 224; -1: never appears
	std::array<std::int8_t, 4> newVersion{2, 9, 6, 0}; // the version of the image programmed
	int failWritesFromBlock = -1;                      // the loader's writes from this block on time out
	int pullCableAfterBlocks = -1;                     // the cable is pulled after this many loader blocks
	bool withoutFirmware = false; // no usable firmware: nothing on the bus until the program button
};

class SimHalfKayBoard
{
public:
	using Config = SimHalfKayBoardConfig;
	explicit SimHalfKayBoard(const Config& config); // plugs the unit in
	~SimHalfKayBoard();                             // unplugs whatever is plugged in

	// Moves the board's time on: a unit told to reboot leaves the bus, and
	// its boot loader appears once the delay has passed.
	void advance(int ms);
	// Waits (real time, at most `timeout`) until the unit has received
	// command 224; true when it has.
	bool waitForRebootCommand(std::chrono::milliseconds timeout);
	// The program button: whatever runs stops and the boot loader appears
	// at once (how a unit without working firmware is recovered).
	void pressProgramButton();

	std::shared_ptr<SimUnit> unit() const;          // plugged unit or null
	std::shared_ptr<SimHalfKay> bootLoader() const; // the loader (plugged or not)
	bool bootLoaderPlugged() const;
	int reboots() const; // new firmware started so far

private:
	void startNewFirmware();
	void unitReceivedRebootCommand();

	Config config_;
	mutable std::mutex lock_;
	std::shared_ptr<SimUnit> unit_;
	std::shared_ptr<SimHalfKay> loader_;
	long nowMs_ = 0;
	long loaderDueMs_ = -1; // board time at which the loader appears
	int reboots_ = 0;
};

} // namespace nbsim
