// The module's reset of its process-wide records (resetModuleRecords): every
// record moved away from its value at load reads that value again after it.
// One row per record (the platform's words one each, from the list the
// manager declares and resets them by, NB_HID_MANAGER_WORDS; the records of
// one watch together, as what they come to shows); a record whose reset is
// missing from the one list fails its row by name. Every record that
// module-records.txt lists as reset has its row.
#include "app/editor/RunEndRecord.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/views/CubicCurve.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/RawHid.h"
#include "core/link/CommandReports.h"
#include "core/link/UnitIndexSends.h"
#include "core/services/QV_Config.h"
#include "core/services/QV_Paths.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/snapshot/SnapshotTransfer.h"
#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"
#include "module/ModuleLifecycle.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"
#include "tests/core/state/TestClock.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

struct RecordRow
{
	const char* name;
	std::function<void()> moveAway;
	std::function<bool()> atLoad;
	// What module-records.txt calls the records the row reads back, when
	// not the row's own name.
	std::vector<std::string> records = {};

	std::vector<std::string> recordsRead() const
	{
		return records.empty() ? std::vector<std::string>{name} : records;
	}
};

void noNotice(QV_Device_Notify_Flag) {}

// Reads the maximised state without keeping a change: true while it is as
// at load (not maximised).
bool notMaximized()
{
	const bool toggledOn = maximizeApp();
	maximizeApp();
	return toggledOn;
}

std::string homeAsBuilt() { return QV_Paths::Get().homePath(); }

HID_Platform& hid() { return HID_Platform::Get(); }

void forgetPaths()
{
	QV_Paths::Get().forget();
	forgetSnapshotNames();
}

// HOME set, and the paths built from the one before forgotten.
void useHome(const std::string& home)
{
	setenv("HOME", home.c_str(), 1);
	forgetPaths();
}

// A home of the test's own while it lives, for the snapshot files and the
// log lines of the rows.
class TemporaryHome
{
public:
	TemporaryHome()
	{
		const char* set = std::getenv("HOME");
		before_ = set ? set : "";
		useHome(folder_);
	}
	~TemporaryHome()
	{
		useHome(before_);
		std::filesystem::remove_all(folder_);
	}
	TemporaryHome(const TemporaryHome&) = delete;
	TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
	std::string before_;
	std::filesystem::path folder_ =
	    std::filesystem::temp_directory_path() / ("nb-module-records-" + std::to_string(::getpid()));
};

// A snapshot load of a simulated OXQ's own image into that unit, opened for
// it alone; its reports taken off the queue as the worker takes them,
// `written` or not. The unit, and the paths the load built, are gone again
// afterwards, so that the rows after it build their own.
void loadIntoASimulatedUnit(bool written)
{
	const auto unit = nbsim::SimUnit::create();
	nbsim::plug(unit);
	{
		auto devices = hid().lockDevices();
		rawhid_open(&hid(), PIDArray, 7, 0xFFAB, UIDArray, kModelUsageCount);
		hid().numDevices = 1;
	}
	const std::vector<std::uint8_t> image = unit->image();
	OndixDevMem header{};
	std::memcpy(&header, image.data(), sizeof header);
	curDevMem.store(header);
	ver.store(versionInfo{{}, 2, 9, 5, 17});
	char folder[kSnapshotPathSize];
	if (getSnapshotPath(folder, -1, sizeof folder))
	{
		std::filesystem::create_directories(folder);
		std::ofstream(std::filesystem::path(folder) / "earlier.oxp", std::ios::binary)
		    .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
	}
	std::strcpy(presetFilename, "earlier.oxp");
	loadPendingPresetFile();
	QV_HID_Packet packet;
	while (outq.pop(packet))
		outq.settle(written);
	hid().stopWorkerAndJoin(); // closes the unit
	nbsim::unplugAll();
	forgetPaths();
}

// A value of a word's type away from its value at load.
template <class T>
T movedFrom(T atLoad)
{
	if constexpr (std::is_same_v<T, bool>)
		return !atLoad;
	else if constexpr (std::is_integral_v<T>)
		return static_cast<T>(atLoad + 9);
	else if constexpr (std::is_same_v<T, QV_NotifyCallback>)
		return atLoad ? nullptr : &noNotice;
	else
	{
		static_assert(std::is_pointer_v<T>, "a word of a type movedFrom does not know: give it a value away "
		                                    "from the word's value at load");
		static std::remove_cv_t<std::remove_pointer_t<T>> elsewhere{};
		return atLoad ? nullptr : &elsewhere;
	}
}

// The manager's held members the reset sets back, one row each, from the
// list that holds their reset (HidHeldAccess, below the rows).
std::vector<RecordRow> managerHeldRows(const std::vector<std::string>& platform);

// The manager's words and its inbound ring, one row each, from the list the
// manager declares them by and resetWords sets them back by: a word added
// to the list has its row.
std::vector<RecordRow> managerWordRows(const std::vector<std::string>& platform)
{
	std::vector<RecordRow> rows;
#define NB_HID_WORD_ROW(Type, member, atLoad)                                                                \
	rows.push_back({"hid." #member, [] { hid().member = movedFrom(Type::value_type(atLoad)); },              \
	                [] { return hid().member == Type::value_type(atLoad); }, platform});
#define NB_HID_RING_ROW(Type, member)                                                                        \
	rows.push_back({"hid." #member, [] { hid().member.push(QV_HID_Packet{}); },                              \
	                [] { return hid().member.empty(); }, platform});
	NB_HID_MANAGER_WORDS(NB_HID_WORD_ROW, NB_HID_RING_ROW)
#undef NB_HID_WORD_ROW
#undef NB_HID_RING_ROW
	return rows;
}

std::vector<RecordRow> records()
{
	// The platform's members, each a row of its own.
	const std::vector<std::string> platform = {"HID_Platform::Get()::platform"};
	std::vector<RecordRow> rows = {
	    // A snapshot transfer's end as checkSnapshotTransfer tells it: none at
	    // load. First, while the paths and the unit list are as at load.
	    {"last transfer's result",
	     [] {
		     loadIntoASimulatedUnit(true);
		     checkSnapshotTransfer();
	     },
	     [] { return checkSnapshotTransfer() == -1; },
	     {"(anonymous namespace)::lastTransferResult"}},
	    // A transfer cut short and not yet looked at: its file and unit are
	    // read when it is, and set by its start.
	    {"transfer under way",
	     [] { loadIntoASimulatedUnit(false); },
	     [] {
		     const bool none = checkSnapshotTransfer() == -1;
		     return takeSnapshotWindowNotice().empty() && none;
	     },
	     {"(anonymous namespace)::transferRun", "(anonymous namespace)::transferName",
	      "(anonymous namespace)::transferUnit"}},
	    {"oxuf", [] { oxuf.curDevice = 3, oxuf.pageRequest = 2; },
	     [] { return oxuf.curDevice == 0 && oxuf.pageRequest == -1; }},
	    {"fwf", [] { fwf.updateRunning = 1, fwf.colourAfterUpdate = 4; },
	     [] { return fwf.updateRunning == 0 && fwf.colourAfterUpdate == -1; }},
	    {"ver",
	     [] {
		     ver.store(versionInfo{{}, 2, 9, 5, 17});
	     },
	     [] { return ver.load().major == 0; }},
	    {"curDevMem",
	     [] {
		     OndixDevMem header{};
		     header.layoutVersion = 13;
		     curDevMem.store(header);
	     },
	     [] { return curDevMem.load().layoutVersion == 0; }},
	    {"curDeviceStatus", [] { curDeviceStatus.outputModes[2][1] = 5; },
	     [] { return curDeviceStatus.outputModes[2][1] == 0; }},
	    {"autoWait", [] { autoWait.wait = 5, autoWait.active = 0; },
	     [] { return autoWait.wait == 100000 && autoWait.active == 1; }},
	    {"pluginMode", [] { pluginMode = 3; }, [] { return pluginMode == 0; }},
	    {"captureSettings", [] { captureSettings = 1; }, [] { return captureSettings == 0; }},
	    {"selectedPreset", [] { selectedPreset[12] = 7; }, [] { return selectedPreset[12] == 0; }},
	    {"numOXMIDIDevicesAvailable", [] { numOXMIDIDevicesAvailable = 2; },
	     [] { return numOXMIDIDevicesAvailable == 0; }},
	    {"numOXMIDIDevicesConnected", [] { numOXMIDIDevicesConnected = 2; },
	     [] { return numOXMIDIDevicesConnected == 0; }},
	    {"maximized",
	     [] {
		     if (notMaximized())
			     maximizeApp();
	     },
	     notMaximized,
	     {"(anonymous namespace)::maximized"}},
	    {"hid.requestConnectionUpdate", [] { hid().requestConnectionUpdate(); },
	     [] { return !hid().connectionUpdateRequested; }, platform},
	    {"hid.configure", [] { hid().configure(0xFFAB, PIDArray, 7, UIDArray, kModelUsageCount, &noNotice); },
	     [] {
		     return hid().usagePage == 0 && hid().pidList == nullptr && hid().usageList == nullptr &&
		            hid().numPids == 0 && hid().numUsages == 0 && hid().notify == nullptr;
	     },
	     platform},
	    {"outq", [] { outq.push(QV_HID_Packet{}); }, [] { return outq.empty(); }},
	    {"unit keys",
	     [] { publishUnitKeys({"001/004"}); },
	     [] { return unitKeyAt(0).empty() && !unitOnBus("001/004"); },
	     {"(anonymous namespace)::publishedKeys", "(anonymous namespace)::workerOpenKeys"}},
	    {"unit list generation",
	     [] { publishUnitListGeneration(9); },
	     [] { return unitListGeneration() == 0; },
	     {"(anonymous namespace)::publishedGeneration"}},
	    // Keys published ahead of their generation: a report queued then is
	    // marked as of that list only.
	    {"keys of the published generation",
	     [] {
		     publishUnitKeys({"001/004"});
		     publishUnitListGeneration(9);
		     publishUnitKeys({"001/005"});
	     },
	     [] {
		     // Read behind what other rows queued, which stays queued.
		     sendDataToDevice(0, nullptr, 0, 0);
		     std::vector<QV_HID_Packet> queued;
		     for (QV_HID_Packet packet{}; outq.pop(packet);)
			     queued.push_back(packet);
		     const bool unmarked = (queued.back().generation & kPlaceUnchecked) == 0;
		     queued.pop_back();
		     for (const QV_HID_Packet& packet : queued)
			     outq.push(packet);
		     return unmarked;
	     },
	     {"(anonymous namespace)::keysOfPublishedGeneration", "(anonymous namespace)::publishedListSettled"}},
	    {"QV_Paths",
	     [] {
		     const char* set = std::getenv("HOME");
		     const std::string home = set ? set : "";
		     setenv("HOME", "/nonexistent/earlier-home", 1);
		     homeAsBuilt();
		     setenv("HOME", home.c_str(), 1);
	     },
	     [] {
		     const char* set = std::getenv("HOME");
		     return homeAsBuilt() == (set ? set : "");
	     },
	     {"QV_Paths::Get()::instance"}},
	    {"QV_Config",
	     [] { QV_Config::get().noteNaming = 5, QV_Config::get().bugReportBase = "http://x"; },
	     [] {
		     return QV_Config::get().noteNaming == 3 &&
		            QV_Config::get().bugReportBase == QV_Config::kDefaultBugReportBase;
	     },
	     {"QV_Config::get()::instance"}},
	    {"presetPath", [] { std::strcpy(presetPath, "/earlier"); }, [] { return presetPath[0] == '\0'; }},
	    {"presetSaveFilename", [] { std::strcpy(presetSaveFilename, "earlier"); },
	     [] { return presetSaveFilename[0] == '\0'; }},
	    {"presetFilename", [] { std::strcpy(presetFilename, "earlier.oxp"); },
	     [] { return presetFilename[0] == '\0'; }},
	    {"presetHandler", [] { presetHandler.family = 2, presetHandler.jackMask = 3; },
	     [] { return presetHandler.family == 0 && presetHandler.jackMask == 0; }},
	    {"pending load's unit",
	     [] { requestSnapshotLoad(SnapshotUnit{}, "/earlier", "earlier.oxp"); },
	     [] {
		     // A name set alone is the current unit's: never refused for a
		     // unit that left.
		     std::strcpy(presetFilename, "alone.oxp");
		     refuseLoadOfALeftUnit();
		     const bool alone = presetFilename[0] != '\0';
		     presetFilename[0] = '\0';
		     return alone;
	     },
	     {"(anonymous namespace)::loadBound", "(anonymous namespace)::loadUnit",
	      "(anonymous namespace)::loadFolder"}},
	    // A transfer cut short is the notice held until the user acts.
	    {"snapshot window notice",
	     [] { tellSnapshotTrouble(&SnapshotPageListener::snapshotTransferFailed, "an earlier notice"); },
	     [] {
		     bool held = true;
		     return takeSnapshotWindowNotice(&held).empty() && !held;
	     },
	     {"(anonymous namespace)::windowNotice", "(anonymous namespace)::windowNoticeHeld"}},
	    {"held firmware run",
	     [] {
		     auto* page = new FirmwareUpdater(VSTGUI::CRect(0, 0, 500, 300), 1.f, nullptr, nullptr, nullptr,
		                                      nullptr, 0, -1);
		     page->holdRun();
		     page->forget();
	     },
	     [] { return !FirmwareUpdater::runHeld(); },
	     {"(anonymous namespace)::heldRun()::run"}},
	    {"unseen run end",
	     [] { unseenRunEnd() = {.pending = true, .failed = true, .message = 3, .model = "OXIO"}; },
	     [] {
		     const UnseenRunEnd& end = unseenRunEnd();
		     return !end.pending && !end.failed && end.message == -1 && end.model.empty();
	     },
	     {"unseenRunEnd()::end"}},
	    {"CubicCurve::usePercent", [] { CubicCurve::usePercent = true; },
	     [] { return !CubicCurve::usePercent; }},
	    // The capture's watch is read only while it runs, and its start sets
	    // every part: what shows is whether a capture the page arms itself,
	    // an hour after the load, starts a watch of its own or goes on with
	    // the one before (whose unit list has changed since, or whose time
	    // counts from the load) and ends at once. Last, as its reading starts
	    // a watch.
	    {"capture watch",
	     [] {
		     publishUnitKeys({"001/004"});
		     publishUnitListGeneration(9);
		     beginCapture(SnapshotUnit(BoundUnit("001/004"), OndixDevMem{}));
		     publishUnitKeys({"001/005"}); // its unit left
		     publishUnitListGeneration(10);
	     },
	     [] {
		     std::int64_t anHourAfterLoad = 3600LL * 1000 * 1000;
		     testclock::HandClock hand(anHourAfterLoad);
		     const testclock::ClockInUse clock(hand);
		     captureSettings = 1;
		     const bool ended = checkCaptureTimeout();
		     captureSettings = 0;
		     checkCaptureTimeout();
		     takeSnapshotWindowNotice();
		     return !ended;
	     },
	     {"(anonymous namespace)::clockRunning", "(anonymous namespace)::lastProgress",
	      "(anonymous namespace)::captureKey", "(anonymous namespace)::captureGeneration",
	      "(anonymous namespace)::captureDevice", "(anonymous namespace)::captureHeader",
	      "(anonymous namespace)::captureUnitName"}},
	};
	// The manager's words and held members, before the capture's watch,
	// which stays last.
	std::vector<RecordRow> words = managerWordRows(platform);
	const std::vector<RecordRow> held = managerHeldRows(platform);
	words.insert(words.end(), held.begin(), held.end());
	rows.insert(rows.end() - 1, words.begin(), words.end());
	return rows;
}

} // namespace

// The manager's held members as its list gives each one's reset: the rows
// of those the reset sets back, each moved away from that value, and the
// read of those their owners set back.
struct HidHeldAccess
{
	using Manager = QV_HID_Manager_Base;
	static Manager& manager() { return hid(); }

	template <class T>
	static T awayFrom(const T& atLoad)
	{
		if constexpr (std::is_same_v<T, bool>)
			return !atLoad;
		else if constexpr (std::is_integral_v<T>)
			return static_cast<T>(atLoad + 9);
		else if constexpr (std::is_same_v<T, std::string>)
			return atLoad + "/moved";
		else if constexpr (std::is_same_v<T, std::vector<std::string>>)
		{
			T moved = atLoad;
			moved.push_back("moved");
			return moved;
		}
		else
		{
			T moved = atLoad; // the lists of keys kept
			moved[0].kept = !moved[0].kept;
			moved[0].generation += 9;
			return moved;
		}
	}
	template <class T>
	static bool same(const T& a, const T& b)
	{
		if constexpr (std::is_same_v<T, decltype(Manager::listsBefore_)>)
		{
			for (std::size_t i = 0; i < a.size(); ++i)
				if (a[i].generation != b[i].generation || a[i].kept != b[i].kept || a[i].keys != b[i].keys)
					return false;
			return true;
		}
		else
			return a == b;
	}

	static std::vector<RecordRow> rows(const std::vector<std::string>& platform)
	{
		std::vector<RecordRow> out;
#define NB_HID_HELD_ROW(member, value)                                                                       \
	out.push_back({"hid." #member,                                                                           \
	               [] {                                                                                      \
		               Manager& m = manager();                                                               \
		               m.member = awayFrom(decltype(Manager::member)(value));                                \
	               },                                                                                        \
	               [] { return same(manager().member, decltype(Manager::member)(value)); }, platform});
#define NB_HID_HELD_OWNED(member, isBack)
		NB_HID_MANAGER_HELD(NB_HID_HELD_ROW, NB_HID_HELD_ROW, NB_HID_HELD_OWNED)
#undef NB_HID_HELD_ROW
#undef NB_HID_HELD_OWNED
		return out;
	}

	// A member its owner sets back, taken by its owner and given back, as
	// the owner does: the list of units holding one, the boot loader's
	// handle set, the lock held. `isBack` is read in between.
	template <class T>
	static bool readsItTaken(T& member, const std::function<bool()>& isBack)
	{
		if constexpr (std::is_same_v<T, std::mutex>)
		{
			const std::lock_guard<std::mutex> held(member);
			return !isBack();
		}
		else if constexpr (std::is_same_v<T, decltype(Manager::devices)>)
		{
			member.emplace_back();
			const bool taken = !isBack();
			member.pop_back();
			return taken;
		}
		else
		{
			static_assert(std::is_same_v<T, decltype(Manager::halfKay)>,
			              "a member its owner sets back, of a type the test cannot take: show how its owner "
			              "takes it and gives it back");
			static int loader = 0;
			member = reinterpret_cast<usb_dev_handle*>(&loader);
			const bool taken = !isBack();
			member = nullptr;
			return taken;
		}
	}

	// Each member its owner sets back: whether it is back, and whether its
	// read sees it taken.
	struct Owned
	{
		const char* name;
		bool back;
		bool readSeesItTaken;
	};
	static std::vector<Owned> owned()
	{
		std::vector<Owned> out;
		Manager& m = manager();
#define NB_HID_HELD_RESET(member, value)
#define NB_HID_HELD_OWNED(member, isBack)                                                                    \
	out.push_back({#member, isBack, readsItTaken(m.member, [&] { return isBack; })});
		NB_HID_MANAGER_HELD(NB_HID_HELD_RESET, NB_HID_HELD_RESET, NB_HID_HELD_OWNED)
#undef NB_HID_HELD_RESET
#undef NB_HID_HELD_OWNED
		return out;
	}
};

namespace {

std::vector<RecordRow> managerHeldRows(const std::vector<std::string>& platform)
{
	return HidHeldAccess::rows(platform);
}

// The lines of module-records.txt: each record's name and "reset" or why it
// is kept.
std::vector<std::pair<std::string, std::string>> listedRecords()
{
	std::vector<std::pair<std::string, std::string>> lines;
	std::ifstream table(test_support::programPath(NB_MODULE_RECORDS));
	std::string line;
	while (std::getline(table, line))
	{
		const std::size_t tab = line.find('\t');
		if (line.empty() || line[0] == '#' || tab == std::string::npos)
			continue;
		lines.emplace_back(line.substr(0, tab), line.substr(tab + 1));
	}
	return lines;
}

TEST(ModuleRecords, EachRecordReadsItsLoadValueAfterTheReset)
{
	const TemporaryHome home;
	resetModuleRecords();
	const std::vector<RecordRow> rows = records();
	// Each row moved away twice: once to see that it moves its record (some
	// reads take what they read), once to leave it moved.
	for (const RecordRow& row : rows)
	{
		row.moveAway();
		EXPECT_FALSE(row.atLoad()) << row.name << ": the row does not move its record";
		row.moveAway();
	}
	resetModuleRecords();
	for (const RecordRow& row : rows)
		EXPECT_TRUE(row.atLoad()) << row.name << " is not reset to its value at load";
	// Each row alone as well: rows of one watch set each other's records
	// when they move theirs, and so could hide a missing reset.
	for (const RecordRow& row : rows)
	{
		row.moveAway();
		resetModuleRecords();
		EXPECT_TRUE(row.atLoad()) << row.name << " alone is not reset to its value at load";
	}
}

// What the manager's owners set back rather than the reset (the device list,
// the boot loader's handle, the list's lock) is back once the module's reset
// stopped the link.
TEST(ModuleRecords, TheManagersOwnedMembersAreBackAfterTheReset)
{
	const TemporaryHome home;
	resetModuleRecords();
	for (const HidHeldAccess::Owned& member : HidHeldAccess::owned())
	{
		EXPECT_TRUE(member.back) << "hid." << member.name << " is not back after the reset";
		EXPECT_TRUE(member.readSeesItTaken)
		    << "hid." << member.name << ": its read in NB_HID_MANAGER_HELD does not see it taken";
	}
}

// The table is believed: a record it lists as reset has its row here, and
// a row reads back only records it lists as reset.
TEST(ModuleRecords, EveryRecordListedAsResetHasItsRow)
{
	const auto listed = listedRecords();
	ASSERT_FALSE(listed.empty()) << "module-records.txt cannot be read";
	std::set<std::string> readBack;
	for (const RecordRow& row : records())
		for (const std::string& record : row.recordsRead())
			readBack.insert(record);
	std::set<std::string> reset;
	for (const auto& [name, how] : listed)
		if (how == "reset")
			reset.insert(name);
	for (const std::string& name : reset)
		EXPECT_TRUE(readBack.count(name))
		    << name
		    << ": listed as reset in module-records.txt, but no row of module_records_test.cpp reads it "
		    << "back: reset it in resetModuleRecords and add its row (how it moves away, how it reads at "
		       "load)";
	for (const std::string& name : readBack)
		EXPECT_TRUE(reset.count(name))
		    << name << ": a row reads it back, but module-records.txt does not list it as "
		    << "reset";
}

} // namespace
