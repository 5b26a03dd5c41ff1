#include "tests/app/editor/LockstepFirmware.h"

#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/services/QV_Paths.h"

namespace seqfuzz {

namespace {

// Set on a run's thread by its first look at the unit.
thread_local bool onRunThread = false;

} // namespace

void LockstepFirmware::sleepMs(int ms)
{
	if (onRunThread)
		park(ms);
	else
		worldWait_(ms);
}

std::vector<std::string> LockstepFirmware::firmwareFolders()
{
	return {std::string(QV_Paths::Get().programPath()) + "/sequence-firmware"};
}

bool LockstepFirmware::openUnit(const std::string& key, uint16_t& usage, uint16_t& productId)
{
	watchThisThread();
	park(0);
	return QV_Firmware_System::openUnit(key, usage, productId);
}

void LockstepFirmware::started()
{
	std::unique_lock<std::mutex> lock(lock_);
	active_ = true;
	ended_ = false;
	wake_.wait(lock, [this] { return parked_ || ended_; });
	noteEnd(lock);
}

bool LockstepFirmware::active() const
{
	std::lock_guard<std::mutex> lock(lock_);
	return active_;
}

int LockstepFirmware::runsEnded() const
{
	std::lock_guard<std::mutex> lock(lock_);
	return runsEnded_;
}

void LockstepFirmware::resumeWhenDue()
{
	std::unique_lock<std::mutex> lock(lock_);
	if (!active_ || !parked_ || wakeMicros_ > worldMicros_)
		return;
	go_ = true;
	wake_.notify_all();
	wake_.wait(lock, [this] { return (parked_ && !go_) || ended_; });
	noteEnd(lock);
}

void LockstepFirmware::finish()
{
	{
		std::lock_guard<std::mutex> lock(lock_);
		freeRun_ = true;
	}
	wake_.notify_all();
	QV_HID_Firmware_Updater::Get().shutdown();
	std::lock_guard<std::mutex> lock(lock_);
	freeRun_ = false;
	parked_ = false;
	go_ = false;
	active_ = false;
	ended_ = false;
	runsEnded_ = 0;
}

// The run's thread tells of its end as it exits: its first call here makes
// the thread's own guard, whose destructor runs at the thread's end, and
// marks the thread as a run's, whose sleeps park.
void LockstepFirmware::watchThisThread()
{
	struct ThreadEnd
	{
		LockstepFirmware* owner;
		~ThreadEnd() { owner->threadEnded(); }
	};
	thread_local ThreadEnd end{this};
	(void)end;
	onRunThread = true;
}

void LockstepFirmware::threadEnded()
{
	std::lock_guard<std::mutex> lock(lock_);
	ended_ = true;
	parked_ = false;
	wake_.notify_all();
}

void LockstepFirmware::park(int ms)
{
	std::unique_lock<std::mutex> lock(lock_);
	if (freeRun_)
		return;
	wakeMicros_ = worldMicros_ + std::int64_t{ms} * 1000;
	parked_ = true;
	wake_.notify_all();
	wake_.wait(lock, [this] { return go_ || freeRun_; });
	go_ = false;
	parked_ = false;
}

void LockstepFirmware::noteEnd(std::unique_lock<std::mutex>& lock)
{
	if (!ended_)
		return;
	active_ = false;
	ended_ = false;
	++runsEnded_;
	lock.unlock();
	QV_HID_Firmware_Updater::Get().join();
	lock.lock();
}

} // namespace seqfuzz
