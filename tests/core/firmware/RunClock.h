#pragma once
// The module's clock in the tests of a whole firmware run: the run's thread
// reads and waits on the test's time (the boards'), every other thread (the
// link's worker, the window) on real time, as before the run was held. A view
// removed or a rebooted unit settling during the run neither moves the boards
// nor takes the run's first sleep.
#include "core/services/ThreadName.h"
#include "core/state/Clock.h"

#include <pthread.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

namespace fwtest {

class RunClock : public Clock::Source
{
public:
	std::int64_t nowMicros() final
	{
		if (onRunThread())
			return runMicros();
		return std::chrono::duration_cast<std::chrono::microseconds>(
		           std::chrono::steady_clock::now().time_since_epoch())
		    .count();
	}
	void sleepMs(int ms) final
	{
		if (onRunThread())
			runSleepMs(ms);
		else
			std::this_thread::sleep_for(std::chrono::milliseconds(ms));
	}

protected:
	~RunClock() = default;
	virtual std::int64_t runMicros() = 0;
	virtual void runSleepMs(int ms) = 0;

private:
	static bool onRunThread()
	{
		char name[16] = {};
		pthread_getname_np(pthread_self(), name, sizeof name);
		return std::strcmp(name, kFirmwareThreadName) == 0;
	}
};

} // namespace fwtest
