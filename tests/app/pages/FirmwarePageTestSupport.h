/*
 * Puts a simulated unit on the bus, builds the page over it, drives it with mouse presses, and
 * reads back the queued HID packets and the tags sent to the listener. The bus and the shared
 * words are fed separately, by plugUnit and setUnitState, so a test sets both before open(). The
 * outgoing queue and the flag words are globals that outlive a test, which is why TearDown empties
 * and resets them.
 */
#pragma once
// The firmware page on a headless frame in a temporary HOME, for a
// simulated unit that the HID transport has opened: its usage and product
// id come from the bus, its header and version from the shared words. The
// page looks for images in the test's own "firmware" folder.
#include "app/pages/FirmwareRules.h"
#include "app/pages/FirmwareUpdater.h"
#include "core/hid/HID_Platform.h"
#include "core/link/CommandReports.h"
#include "core/services/QV_Paths.h"
#include "core/state/SharedState.h"
#include "sim/SimUnit.h"
#include "tests/core/firmware/UpdaterTestSupport.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace firmware_test {

using namespace VSTGUI;
namespace fs = std::filesystem;

struct Command
{
	int code;
	float value;
	int device;
	int b1;
	bool operator==(const Command&) const = default;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of Command.
inline void PrintTo(const Command& c, std::ostream* os)
{
	*os << "{" << c.code << ", " << c.value << ", unit " << c.device << ", b1 " << c.b1 << "}";
}

// Popping empties the queue, so a call also serves as a reset; open() and TearDown use it that
// way.
inline std::vector<Command> takeCommands()
{
	std::vector<Command> out;
	QV_HID_Packet p;
	while (outq.pop(p))
	{
		float v;
		// The float sits in bytes 4 to 7 of the raw report; copying it avoids an aliased or
		// misaligned read.
		std::memcpy(&v, p.report + 4, 4);
		out.push_back({p.report[0], v, p.device, p.report[1]});
	}
	return out;
}

struct Version
{
	int8_t major, minor, patch, build;
};

inline std::string text(QVTextLabel* label) { return label ? label->getText().data() : "(none)"; }
inline std::string caption(QVTextButton* button) { return button ? button->text : "(none)"; }
// A missing view counts as hidden, so an expectation of false also passes when the view was never
// built.
inline bool visible(QVExt* view) { return view && view->getCanSee(); }

class FirmwarePageTest : public ::testing::Test
{
protected:
	static constexpr double kWidth = 500;
	static constexpr double kHeight = 300;

	// The page goes first, while the unit and flags it was built on still exist. A fixture that
	// overrides this must still call it.
	void TearDown() override
	{
		closePage();
		FirmwareUpdater::releaseRun();
		unplug();
		takeCommands();
		fwf.recoveryMode = 0;
		fwf.lockOption = 0;
		fwf.colourAfterUpdate = -1;
		fwf.lastOverrideUsage = -1;
		fwf.lastColour = -1;
		fwf.pageRefresh = 0;
		fwf.autoUpdateFollowUp = kFollowUpNone;
		oxuf.testResultRequest = 0;
		oxuf.numOpened = 0;
		oxuf.curDevice = 0;
	}

	// A unit of the usage on the bus, opened by the transport.
	void plugUnit(int usage, int colour = 0)
	{
		nbsim::SimUnitConfig config;
		config.modelType = firmware_rules::modelNumberOfType(usage);
		config.colour = colour;
		config.usage = static_cast<uint16_t>(usage);
		unit = nbsim::SimUnit::create(config);
		nbsim::plug(unit);
		HID_Platform& hid = HID_Platform::Get();
		hid.configure(0xFFAB, PIDArray, 7, UIDArray, 14, nullptr);
		hid.updateConnectedDevices();
		oxuf.numOpened = hid.numDevices.load();
		// A failed ASSERT here leaves only this helper; the calling test runs on.
		ASSERT_EQ(hid.openUsageAt(0), usage);
	}
	void unplug()
	{
		if (!unit)
			return;
		nbsim::unplugAll();
		HID_Platform& hid = HID_Platform::Get();
		// The rescan lets the transport notice the loss before the last reference to the unit is
		// dropped.
		hid.updateConnectedDevices();
		hid.numDevices = 0;
		unit.reset();
	}

	// The low four bits of typeColour are the model number and the bits above them the colour:
	// 0x32 is model 2, colour 3.
	void setUnitState(Version v, uint8_t typeColour, uint8_t flags = 0)
	{
		OndixDevMem h{};
		h.layoutVersion = 13;
		h.typeColour = typeColour;
		h.flags = flags;
		curDevMem.store(h);
		ver.store(versionInfo{{}, v.major, v.minor, v.patch, v.build});
	}

	void marker(const char* name)
	{
		const fs::path folder = tree.home() / ".QuartzVale";
		fs::create_directories(folder);
		std::ofstream(folder / name) << "1";
		QV_Paths::Get().forget();
	}

	// An (unenciphered) file where the page looks for the image.
	fs::path image(const char* model, const char* colour)
	{
		const fs::path path = tree.firmware() / model / (std::string(colour) + ".hex");
		fs::create_directories(path.parent_path());
		std::ofstream(path) << ":00000001FF\n";
		return path;
	}

	FirmwareUpdater* open(int recoveryCode = -1)
	{
		closePage();
		takeCommands();
		page = new FirmwareUpdater(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr, nullptr, nullptr,
		                           fwf.keyboardOff, recoveryCode);
		// Set before addView, so the folders are in place when the frame attaches the page.
		page->imageFolders = {tree.firmware().string()};
		host.frame->addView(page);
		return page;
	}
	void closePage()
	{
		if (page)
			host.frame->removeView(page, true);
		// The frame's reference is released above, so the pointer must not be kept.
		page = nullptr;
	}

	void click(CView* view)
	{
		ASSERT_TRUE(view);
		// The view's size is in its parent's coordinates, while the host presses in frame
		// coordinates.
		CPoint where = view->getViewSize().getCenter();
		view->localToFrame(where);
		host.press(where);
		host.release(where);
	}

	std::vector<int32_t> reportedTags()
	{
		std::vector<int32_t> tags;
		for (const auto& r : editor.reports)
			tags.push_back(r.tag);
		return tags;
	}

	// Members are destroyed in reverse order, so the folder tree outlives the frame. The listener
	// goes before the frame, so the page must already be closed by then.
	fwtest::TempTree tree;
	toolkit_test::HeadlessFrame host{kWidth, kHeight};
	toolkit_test::RecordingListener editor;
	FirmwareUpdater* page = nullptr;
	std::shared_ptr<nbsim::SimUnit> unit;
};

} // namespace firmware_test
