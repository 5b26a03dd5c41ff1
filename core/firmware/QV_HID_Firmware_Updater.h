#pragma once

#include "core/firmware/HID_Listener.h"
#include "core/firmware/QV_Firmware_Platform.h"
#include "core/firmware/QV_HID_Firmware_Support.h"
#include "core/link/CommandReports.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct packetBuf;

// Programs a new firmware image into one unit, named by its place on the
// bus, through its HalfKay boot loader, one run at a time on a thread of its own. Progress, state and
// message codes go to the listener (the editor):
//   states   1 failed / gave up, 2 programming, 3 started, 5 reboot sent,
//            6 starting the new firmware, 14..8 countdown after a slow boot
//            loader, 17..19 waiting for the boot loader
//   messages 1 block write failed, 2 colour undetermined, 3 model or colour
//            without image, 4 image missing, 5 image unreadable, 6 no boot
//            loader of the unit, the unit to program has left, or it did not
//            come back with its new firmware: unplug and replug it
class QV_HID_Firmware_Updater : public QV_HID_Firmware_Support
{
public:
	static QV_HID_Firmware_Updater& Get();
	~QV_HID_Firmware_Updater();

	// The listener is set and cleared under the same lock that every call
	// into it holds, so that an editor being destroyed is never called.
	void setListener(HID_Listener* listener);

	// The platform the runs use; nullptr restores the system one.
	void setPlatform(QV_Firmware_Platform* platform);
	// Where the runs look for the images (the firmware page looks there too).
	std::vector<std::string> imageFolders();

	// Gives the listener again what the running or the last run showed
	// last: its latest state, the percent reported after that state and its
	// latest message. A view made during a run, or after it failed, starts
	// from there as the view that started it shows it.
	void replayReports();

	// Starts a run on the update thread (see startFirmwareUpdate) for the
	// unit with `unit` as its key. key is the image key for this run, taken
	// on the caller's thread. resetAfter arms the factory reset that follows
	// an automatic update (`AutoUpdateFollowUp`); a run started without it
	// ends any follow-up an earlier run left.
	int start(int colour, int overrideUsage, UnitKey unit, std::string key, bool resetAfter);

	// Waits for the update thread to end and joins it.
	void join();
	// Asks a running update to stop at its next wait (it ends as failed) and
	// joins the update thread. Called at module exit, before anything the run
	// uses goes away.
	void shutdown();

	// One update run. Returns at once while another run is in progress.
	void firmwareUpdateRoutine();
	// A run's thread is active: from its start until its run has ended.
	bool running() const { return threadActive_.load(); }

	bool failed = false; // the current run has failed
	// The unit the run programs, bound when it was started: its model,
	// colour and the reboot command come from that unit, wherever the list
	// has put it since. Empty: no unit (a recovery whose unit already sits
	// in its boot loader).
	UnitKey unitKey;

private:
	QV_HID_Firmware_Updater() = default;

	QV_Firmware_Platform& platform();
	void setState(signed char code);
	void setMessage(signed char code);
	// The progress of a block written (in `percent` of `oxuf`) or, with
	// toListener, the end of programming (through the listener).
	void setPercent(int percent, bool toListener);
	void log(const std::string& message);

	// The unit a run programs, as the HID manager sees it.
	struct UnitSeen
	{
		bool open = false;
		bool gone = false; // bound to a unit that has left the bus
		uint16_t productId = 0;
		int usage = 0;    // the usage to program
		int ownUsage = 0; // the unit's own, 0 when it is not open
	};
	UnitSeen unitToProgram();
	void logVersions(int usage);
	void readImage(const UnitSeen& unit, int colour);
	void refuseUnitGone();
	bool sendReboot();
	bool rebootAndProgram(const UnitSeen& unit);
	void abandonReboot();
	// Message 6 and state 1: the unit is told to be unplugged and plugged in
	// again.
	void giveUp(const char* logLine);

	bool cancelled() const { return cancel_.load(); }
	bool waitForBootLoader(const UnitSeen& unit);
	bool openOwnBootLoader(const UnitSeen& unit);
	bool waitForRebootedUnit();
	bool program(int& length);
	int sendBlock(uint32_t address, const uint8_t* data, int length, bool first);
	bool blockHasData(uint32_t address) const;
	void rebootBootLoader(int length);
	void closeBootLoader();

	std::mutex listenerLock_;
	HID_Listener* listener_ = nullptr;
	// What the run reported last, for replayReports; listener lock held.
	struct Shown
	{
		signed char state = -1;
		signed char message = -1;
		int percent = 0; // reported after the state; 0 none
	} shown_;

	QV_Firmware_Platform* platform_ = nullptr;
	std::string key_;
	// Boot loaders that are not the run's unit's: those on the bus before it
	// left for its own (waiting before it was told to, or appearing while it
	// stayed), and those found to serve another model.
	std::vector<std::string> loadersBefore_;
	std::string loaderOpened_; // the boot loader being programmed
	std::vector<std::string> loadersRefused_;

	std::mutex threadLock_;
	std::thread thread_;
	std::atomic<bool> threadActive_{false};
	std::atomic<bool> cancel_{false};
};

// Starts a firmware update of the unit with key `unit` (the unit the
// firmware page shows) with a housing colour (-1: from the unit's product id)
// and a HID usage to program instead of the unit's (0: none). Called on the
// GUI thread. Returns 0 when the run was
// started, EBUSY (and changes nothing) while a run is in progress, or the
// thread-creation error. resetAfter: the run is an automatic update, whose
// unit is reset to its factory settings once it is back.
int startFirmwareUpdate(int colour, int overrideUsage, const UnitKey& unit, bool resetAfter = false);

// Firmware-notice handler of the inbound drain: takes report 0x8F (the unit
// runs firmware of another model) and asks for the firmware page's
// administrator variant; any other report is left alone.
bool handleFirmwareIssue(int device, packetBuf* report);

// Whether the board's loader application runs: never on this platform.
bool isTeensyRunning();
