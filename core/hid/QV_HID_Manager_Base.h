#pragma once
// The HID manager: owns the connection to up to four units, reads their
// 64-byte reports into the inbound ring, writes the reports queued in `outq`
// and reports arrivals and removals through the notify callback. The loop and
// the state live here; HID_Platform implements the device operations.
#include "core/link/CommandReports.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct usb_dev_handle;

// Notify codes, sent from the worker thread.
enum QV_Device_Notify_Flag : int
{
	kNotifyLoopStarted = 0,
	kNotifyConnect = 1, // a view attached (requestConnectionUpdate)
	kNotifyLoopEnded = 2,
	kNotifyUnitsLost = 3,
	kNotifyUnitsAdded = 4,
	kNotifyLostWhileRebooting = 5,
	kNotifyRebootedUnitsAppeared = 7,
	kNotifyAwaitedUsageAppeared = 10,
};

using QV_NotifyCallback = void (*)(QV_Device_Notify_Flag);

// One opened unit (one claimed interface) in the manager's device list.
struct hid_struct
{
	usb_dev_handle* handle = nullptr; // shared by the entries of one device
	int open = 0;                     // 1 while the interface is claimed
	int iface = 0;
	int epIn = 0;  // IN endpoint number, direction bit removed
	int epOut = 0; // OUT endpoint address, 0 when there is none
	std::uint16_t pid = 0;
	std::uint16_t usage = 0;
	std::string location; // bus and device file names, "001/004"
};

inline constexpr int kMaxUnits = 4;

// The manager's words, each with its type and its value at load, and last
// its inbound ring, listed once: the class declares them from this list,
// resetWords sets each word back to that value and empties the ring, and the
// module's records test moves each away and reads it back, one row each. A
// word added here is reset and tested. Every other member is listed in
// NB_HID_MANAGER_HELD with what sets it back, as code; a member declared in
// neither list fails the build (resetWords holds each listed member's place and the
// manager's size to the lists'). The class declares these last, by size
// after the worker's own small members and ending with the ring, so that
// what the alignment leaves between members is inside this list and a
// member declared outside the lists moves a listed one or the end.
#define NB_HID_MANAGER_WORDS(X, RING)                                                                        \
	X(std::atomic<std::uint16_t>, usagePage, 0)                                                              \
	X(std::atomic<int>, numDevices, 0) /* the units open; the stop closes them and sets it back */           \
	X(std::atomic<int>, numPids, 0)                                                                          \
	X(std::atomic<int>, numUsages, 0)                                                                        \
	/* Generation of the device list (see CommandReports.h): advanced by the */                              \
	/* worker whenever it closes an entry or rebuilds the list, lock held. */                                \
	X(std::atomic<std::uint32_t>, listGeneration, 0)                                                         \
	X(std::atomic<std::uint16_t>, awaitedUsage, 0)                                                           \
	/* While a reboot is expected: the usage of the unit due back on the bus, */                             \
	/* set once its new firmware was started; 0 while it is in its boot */                                   \
	/* loader. Only a unit of that usage that appears is the rebooted one; */                                \
	/* any other (or any unit before then) is plugged like any other. */                                     \
	X(std::atomic<std::uint16_t>, rebootedUsage, 0)                                                          \
	X(std::atomic<bool>, expectingReboot, false)                                                             \
	/* Set by a firmware run that ended without its unit, and by the read */                                 \
	/* phase when it closed a unit with open ones after it: the next rescan */                               \
	/* rebuilds the list and notifies even when the count is the same. */                                    \
	X(std::atomic<bool>, rebuildRequested, false)                                                            \
	X(std::atomic<bool>, connectionUpdateRequested, false) /* see requestConnectionUpdate */                 \
	/* The rebooted unit appeared as the awaited usage: the count was set to */                              \
	/* 0 for it, and the rescan that reopens it ends the wait, wherever the */                               \
	/* rebuilt list puts it (its key is kept with the flag). */                                              \
	X(std::atomic<bool>, rebootedUnitHeld, false)                                                            \
	X(std::atomic<bool>, stop, false)                                                                        \
	X(std::atomic<bool>, loopEnded, true)                                                                    \
	X(std::atomic<bool>, paused, false)                                                                      \
	X(std::atomic<bool>, scanEnabled, false)                                                                 \
	X(std::atomic<std::uint64_t>, rescans, 0) /* rescans of the bus completed (each after its notices) */    \
	X(std::atomic<const int*>, pidList, nullptr)                                                             \
	X(std::atomic<const int*>, usageList, nullptr)                                                           \
	X(std::atomic<std::uint64_t>, inboundDropped, 0) /* reports lost to a full inbound ring */               \
	/* read from a unit that left before the drain; not handed on */                                         \
	X(std::atomic<std::uint64_t>, inboundStale, 0)                                                           \
	/* taken off the ring by the editor's tick, stale ones too */                                            \
	X(std::atomic<std::uint64_t>, inboundTaken, 0)                                                           \
	/* queued for a unit that left before the write; not sent */                                             \
	X(std::atomic<std::uint64_t>, outboundStale, 0)                                                          \
	X(std::atomic<std::uint64_t>, outboundFailed, 0) /* writes the unit did not take */                      \
	X(std::atomic<QV_NotifyCallback>, notify, nullptr)                                                       \
	RING(PacketFifo, inbound)

// The manager's other members, in the order it declares them, each with
// what sets it back, as code: RESET(member, atLoad), resetWords sets it to
// atLoad (the device lock held); TURN(member, atStart), restartTurns sets it
// to atStart (at each worker's stop, and in resetWords); OWNED(member,
// isBack), its owner sets it back, not the reset (the stop closes the device
// list, the firmware update opens and closes the boot loader's handle, each
// reader unlocks the lock), and isBack, read of the manager `m`, tells that
// it is. The module's records test moves each RESET and TURN member away
// and reads it back after the reset, one row each, and reads each OWNED
// member's isBack (through HidHeldAccess, a friend it defines).
#define NB_HID_MANAGER_HELD(RESET, TURN, OWNED)                                                              \
	OWNED(devices, m.devices.empty())                                                                        \
	OWNED(halfKay, m.halfKay == nullptr)                                                                     \
	RESET(listsBefore_, {})                                                                                  \
	OWNED(devicesLock_, (m.devicesLock_.try_lock() && (m.devicesLock_.unlock(), true)))                      \
	RESET(rebootedUnitKey_, {})                                                                              \
	RESET(rebootedAlike_, 0)                                                                                 \
	RESET(rebootLoaderKey_, {})                                                                              \
	RESET(awaitedUnitKey_, {})                                                                               \
	RESET(heldUnitKey_, {})                                                                                  \
	TURN(scanCounter_, QV_HID_Manager_Base::kFirstTurnScans)                                                 \
	TURN(readAgainFirst_, 0)                                                                                 \
	RESET(besideLoader_, {})                                                                                 \
	RESET(heldNotice_, 0)                                                                                    \
	TURN(staleBurst_, false)                                                                                 \
	RESET(connectionNotified_, false)

// Reads and moves the held members for the module's records test.
struct HidHeldAccess;

class QV_HID_Manager_Base
{
	friend struct HidHeldAccess;

public:
	QV_HID_Manager_Base() = default;
	QV_HID_Manager_Base(const QV_HID_Manager_Base&) = delete;
	QV_HID_Manager_Base& operator=(const QV_HID_Manager_Base&) = delete;
	virtual ~QV_HID_Manager_Base() = default;

	// The rescan: counts the matching units and, when the number differs
	// from the one open (or a rebuild was requested), reopens them all and
	// notifies.
	virtual void updateConnectedDevices() = 0;
	virtual void rawhid_close(int index) = 0;
	// Bytes read (0 when nothing arrived in time), -1 on failure or for an
	// index without an open entry. Only the worker reads.
	virtual int rawhid_recv(int index, void* buffer, int length, int timeoutMs) = 0;
	// libusb's result, -1 for an index without an open entry. Any thread.
	virtual int rawhid_send(int index, const void* buffer, int length, int timeoutMs) = 0;
	// Releases the entry's interface and marks it closed; the caller holds
	// the device-list lock.
	virtual void hid_close(hid_struct* entry) = 0;

	// Runs turns until `stop` is set.
	void runLoop();
	// One turn of the worker: a rescan when one is due, one read from each
	// open unit and a few more from those that have reports, one queued
	// report out, the pauses.
	void runTurn();

	// Sets what a rescan matches and whom it tells; the worker reads the
	// fields at its next turn.
	void configure(std::uint16_t page, const int* pids, int pidCount, const int* usages, int usageCount,
	               QV_NotifyCallback callback);

	// Asked by a view as it is attached: the units a fresh open would find are
	// already open and their rescan would tell nothing. The next turn that
	// is not paused rescans and, unless the rescan notified a change itself,
	// notifies kNotifyConnect for the units open, also for none (the view
	// may hold the count of before a unit lost while none listened) unless
	// a unit reboots; while one does, for the others (it connects with its
	// own notice when it is back). A notice of the rebooting unit that found
	// no view attached is given then instead.
	// Served on the worker, so the two never both send a handshake.
	void requestConnectionUpdate() { connectionUpdateRequested = true; }

	// The device list: rebuilt by the worker's rescan under this lock; any
	// other thread holds it while it reads an entry or writes to a unit.
	std::unique_lock<std::mutex> lockDevices() { return std::unique_lock<std::mutex>(devicesLock_); }
	// Lock held: the entry at index, or null.
	hid_struct* deviceAt(int index) const;
	// Whether the entry at index is open.
	bool openAt(int index);
	// Usage of the open entry at index, 0 when there is none.
	std::uint16_t openUsageAt(int index);
	// The indexes of the open entries, in order, and the list's generation
	// they belong to.
	std::vector<int> openIndexes(std::uint32_t& generation);
	// Lock held: keeps the keys of the list as it is, then starts the next
	// generation; called before entries are closed or the list rebuilt.
	void retireListGeneration();
	// The key of the unit that was open at `index` in the list of
	// `generation`; empty when none, or when that list is too old to be kept.
	std::string keyIn(std::uint32_t generation, int index);
	// The keys of the open entries by index (empty for an index without
	// one), as `publishUnitKeys` takes them.
	std::array<std::string, kMaxUnits> openUnitKeys();
	// Publishes the list as it is now: its keys, then its generation.
	void publishUnitList();
	// The key of the unit that ended the last reboot wait (the unit whose
	// new firmware was started), empty before any and when the wait was
	// ended by units that cannot be told apart (rebootedUnitsAlike).
	std::string rebootedUnitKey();
	// The usage of the model of which two or more units appeared in the
	// rescan that ended the last reboot wait, all of them fit to be the
	// unit back: none is named, and this says so; 0 when one unit ended it.
	std::uint16_t rebootedUnitsAlike();
	// Sets rebootedUsage, and where the unit leaves from: the boot loader
	// at `loaderKey` (empty when unknown). The unit cannot be on the bus
	// beside its own loader, and comes back on the loader's bus: a unit of
	// the usage that appears while the loader is still listed, or on
	// another bus, is a plug. So is one at a place of `besideLoader` (the
	// devices on the bus beside the loader as the wait began), which a
	// full list may open only now.
	void awaitRebootedUnit(std::uint16_t usage, const std::string& loaderKey,
	                       std::vector<std::string> besideLoader = {});
	// The key of the unit that appeared with the usage a recovery awaits
	// (the one told to enter its boot loader), empty before any.
	std::string awaitedUnitKey();

	// Sets the words back to their values at load and empties the inbound
	// ring (NB_HID_MANAGER_WORDS), and sets the worker's own state back; the
	// device list and the boot loader's handle stay with their owners (the
	// stop closes the one, the firmware update the other). Only while no
	// worker runs.
	void resetWords();
	// Clears rebootedUnitHeld and the key kept with it: the unit held back
	// ends no wait any more.
	void forgetHeldUnit();

	std::vector<std::unique_ptr<hid_struct>> devices; // index = unit index; lock held
	std::atomic<usb_dev_handle*> halfKay{nullptr};    // boot loader during a firmware update

protected:
	void sendNotify(QV_Device_Notify_Flag code);
	// Applies the notify rules after a rescan changed the count;
	// rebootedUnits: the keys of the units that appeared fit to be the one
	// due back (more than one names none), and awaitedUnit: of one that
	// appeared with the usage a recovery awaits, or empty.
	void notifyCountChange(int oldCount, int newCount, const std::vector<std::string>& rebootedUnits,
	                       const std::string& awaitedUnit);
	// Lock held: the boot loader the unit due back leaves from, as
	// awaitRebootedUnit was told it; empty when unknown.
	const std::string& rebootLoaderKeyLocked() const { return rebootLoaderKey_; }
	// Lock held: the device at `key` was on the bus beside that loader.
	bool besideLoaderLocked(const std::string& key) const;
	// Writes one report popped from `outq` to the unit it was queued for,
	// at the place it has now, or drops it once that unit left; true when
	// the unit took it.
	bool deliver(const QV_HID_Packet& packet);
	// The turns start over: the next one scans at once, as the first did.
	void restartTurns();
	// Reads one report from the unit at index into the inbound ring, or
	// closes the unit when the read fails. The bytes read, 0 when nothing
	// came in time, -1 when the unit failed or is not open.
	int readUnit(int index, int timeoutMs);

private:
	static constexpr int kFirstTurnScans = 5000; // above any scan interval

	// The index in the list now of the unit a queued report names.
	int placeNow(std::uint32_t stamp, int index);
	// Lock held: as keyIn.
	std::string keyInLocked(std::uint32_t generation, int index) const;
	// Lock held: the index of the open entry of the unit `key`, or -1.
	int openIndexLocked(const std::string& key) const;

	// The keys of the lists before this one, so that a report of a unit
	// that stayed finds it at its new place. A list lives a few milliseconds
	// at least; the queue's reports are written within fewer lists than this.
	static constexpr std::size_t kListsKept = 16;
	struct ListKeys
	{
		std::uint32_t generation = 0;
		bool kept = false;
		std::array<std::string, kMaxUnits> keys;
	};
	std::array<ListKeys, kListsKept> listsBefore_; // devicesLock_ held
	mutable std::mutex devicesLock_;
	std::string rebootedUnitKey_;       // devicesLock_ held
	std::uint16_t rebootedAlike_ = 0;   // see rebootedUnitsAlike; devicesLock_ held
	std::string rebootLoaderKey_;       // see awaitRebootedUnit; devicesLock_ held
	std::string awaitedUnitKey_;        // devicesLock_ held
	std::string heldUnitKey_;           // the unit of rebootedUnitHeld; devicesLock_ held
	int scanCounter_ = kFirstTurnScans; // the first turn scans at once
	unsigned readAgainFirst_ = 0;       // the unit a turn reads again first, modulo four
	// The devices beside the loader as the wait began (awaitRebootedUnit);
	// devicesLock_ held.
	std::vector<std::string> besideLoader_;
	// Worker only: the notice of a rebooted unit (7 or 10) that found no
	// callback, kept for the next attach; and a connection notice went out
	// since the flag was last cleared.
	int heldNotice_ = 0;
	bool staleBurst_ = false; // the first stale report of a burst is logged
	bool connectionNotified_ = false;

public:
	// The words and the inbound ring, last (see NB_HID_MANAGER_WORDS).
#define NB_HID_DECLARE_WORD(Type, member, atLoad) Type member{atLoad};
#define NB_HID_DECLARE_RING(Type, member) Type member;
	NB_HID_MANAGER_WORDS(NB_HID_DECLARE_WORD, NB_HID_DECLARE_RING)
#undef NB_HID_DECLARE_WORD
#undef NB_HID_DECLARE_RING
};
