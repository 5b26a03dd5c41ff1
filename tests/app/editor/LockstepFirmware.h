#pragma once
// The firmware update engine's platform for the sequence fuzzer: the system
// one (the link's units, the boot loader on the bus), and the module's clock
// on the world's time. Every sleep of a run, and its first look at the unit,
// hands the world back to the rig, which lets the run go on once the world
// clock has reached the end of the sleep: the run's thread only runs while
// the rig waits for it. Any other wait (the release at a view's removal, a
// rebooted unit settling) is the rig's `worldWait`. The images sit in a
// folder of the rig's own, so that the other tests run beside it from the
// same folder never see them appear midway.
#include "core/firmware/QV_Firmware_System.h"
#include "core/state/Clock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace seqfuzz {

class LockstepFirmware : public QV_Firmware_System, public Clock::Source
{
public:
	// The world clock, in microseconds.
	LockstepFirmware(const std::int64_t& worldMicros, void (*worldWait)(int ms))
	    : worldMicros_(worldMicros), worldWait_(worldWait)
	{}

	bool openUnit(const std::string& key, uint16_t& usage, uint16_t& productId) override;
	std::int64_t nowMicros() override { return worldMicros_; }
	std::vector<std::string> firmwareFolders() override;
	void sleepMs(int ms) override;

	// A run was started from the page: waits until it first hands back.
	void started();
	bool active() const;
	int runsEnded() const;
	// Lets a run whose sleep is over go on until it sleeps again or ends.
	void resumeWhenDue();
	// Ends a run that is still going (it runs on without waiting, is
	// cancelled and its thread joined) and forgets the runs that ended.
	void finish();

private:
	void watchThisThread();
	void threadEnded();
	void park(int ms);
	// A run that ended: its thread joined, counted.
	void noteEnd(std::unique_lock<std::mutex>& lock);

	const std::int64_t& worldMicros_;
	void (*const worldWait_)(int ms);
	mutable std::mutex lock_;
	std::condition_variable wake_;
	bool active_ = false;
	bool parked_ = false;
	bool go_ = false;
	bool ended_ = false;
	bool freeRun_ = false;
	std::int64_t wakeMicros_ = 0;
	int runsEnded_ = 0;
};

} // namespace seqfuzz
