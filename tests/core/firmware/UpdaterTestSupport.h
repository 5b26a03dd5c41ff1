#pragma once
// Shared pieces of the updater tests: a temporary per-user folder, image
// files, a recording listener and the expected programming transfers.
#include "core/firmware/FirmwareKey.h"
#include "core/firmware/HID_Listener.h"
#include "core/firmware/QV_Firmware_Platform.h"
#include "core/firmware/QV_HID_Firmware_Support.h"
#include "core/firmware/tools/FirmwareCrypt.h"
#include "core/link/CommandReports.h"
#include "tests/core/firmware/FirmwareImageText.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fwtest {

namespace fs = std::filesystem;

// HOME and the firmware folder of one test, removed afterwards.
class TempTree
{
public:
	TempTree();
	~TempTree();
	fs::path root;
	fs::path home() const { return root / "home"; }
	fs::path firmware() const { return root / "firmware"; }
	fs::path crashMarker() const { return home() / ".QuartzVale" / "OXC_crash.tmp"; }
	std::string log() const;
};

// Writes <firmware>/<model>/<colour>.hex enciphered with the updater's key.
void writeImage(const fs::path& firmware, const std::string& model, const std::string& colour,
                const std::string& text);
inline void writeImage(const TempTree& tree, const std::string& model, const std::string& colour,
                       const std::string& text)
{
	writeImage(tree.firmware(), model, colour, text);
}

// The key of the unit the scripted platforms hold.
inline const UnitKey kOneUnitKey = "001/001";

// The key of the one boot loader the scripted platforms list.
inline const std::string kOneLoaderKey = "001/009";

// The scripted platforms' units as the link's worker writes to them (no
// worker runs beside them): each report queued goes to the unit its index
// names in the published list, and a unit given its program button (command
// 224) leaves the bus for its boot loader, as a real one does, `leavesAfterMs`
// on the module's clock after the report reached it.
class UnitsOnTheBus
{
public:
	// Writes the reports queued so far.
	void deliver();
	// Whether the unit at `key`, one of the platform's, has left; what was
	// queued is written first.
	bool left(const UnitKey& key);

	std::int64_t leavesAfterMs = 0;
	std::vector<QV_HID_Packet> written; // in order

private:
	std::map<UnitKey, std::int64_t> leavesAtMicros_;
};

// One unit of usage 0x203 with key kOneUnitKey, with the images of
// `firmware`, one boot loader that names no model and a unit that leaves
// the bus on its program button and is back as soon as its new firmware
// starts; the test gives the boot loader's behaviour.
class OneUnitPlatform : public QV_Firmware_Platform
{
public:
	explicit OneUnitPlatform(fs::path firmware) : firmware_(std::move(firmware)) {}

	std::vector<std::string> bootLoaders() override { return {kOneLoaderKey}; }
	bool onBus(const std::string& key) override { return key == kOneUnitKey && !units_.left(key); }
	bool rebootedUnitAwaited() override { return false; }
	std::uint64_t busRescans() override { return 0; }
	bool endRebootWait() override { return false; }

	bool openUnit(const std::string& key, uint16_t& usage, uint16_t& productId) override
	{
		usage = 0x203;
		productId = 0x0470;
		return key == kOneUnitKey;
	}
	void setExpectingReboot(bool) override {}
	void awaitRebootedUnit(uint16_t, const std::string&) override {}
	void forgetAwaitedUsage() override {}
	uint16_t bootLoaderUsage() override { return 0; }
	void rebuildUnitList() override {}
	std::vector<std::string> firmwareFolders() override { return {firmware_.string()}; }

private:
	fs::path firmware_;
	UnitsOnTheBus units_;
};

// Records what the updater reports, in order.
class RecordingListener : public HID_Listener
{
public:
	void setPercent(int percent) override { add("P" + std::to_string(percent)); }
	void setFwMessage(signed char code) override { add("M" + std::to_string(code)); }
	void setFwState(signed char code) override { add("S" + std::to_string(code)); }
	void getFirmwareVersionString(char* dst, bool, int size) override
	{
		std::snprintf(dst, size, "installed 2.9.1.6");
	}
	void getSoftwareVersionString(char* dst, int size) override
	{
		std::snprintf(dst, size, "software 1.0.0");
	}
	void getLastestFirmwareVersionString(char* dst, unsigned short usage, int size) override
	{
		std::snprintf(dst, size, "latest for %x", usage);
	}

	std::vector<std::string> events() const
	{
		std::lock_guard<std::mutex> lock(lock_);
		return events_;
	}
	// Only the state codes, as numbers.
	std::vector<int> states() const;
	std::vector<int> messages() const;

private:
	void add(std::string e)
	{
		std::lock_guard<std::mutex> lock(lock_);
		events_.push_back(std::move(e));
	}
	mutable std::mutex lock_;
	std::vector<std::string> events_;
};

// Index of the first line of `log` containing each text, in order; fails the
// test when one is missing or out of order.
void expectLogInOrder(const std::string& log, const std::vector<std::string>& texts);

} // namespace fwtest
