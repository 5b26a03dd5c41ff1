// The firmware engine as the module wires it: once the module's initialisers
// have run, a firmware notice from a unit reaches the firmware page request.
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/link/CommandReports.h"
#include "core/state/SharedState.h"

#include "platform/vst3/sdk/moduleinit.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(FirmwareHooks, NoticeFromAUnitAsksForTheFirmwarePage)
{
	Steinberg::runModuleInitializers();
	oxuf.editorOpen = 1;
	oxuf.numOpened = 2;
	publishUnitKeys({"001/002", "001/003", "", ""});
	oxuf.curDevice = 0;
	oxuf.firmwarePageRequest = 0;
	fwf.updateRunning = 0;

	QV_HID_Packet notice{};
	notice.report[0] = 0x8F;
	notice.report[4] = 0x35; // model 5, colour 3
	notice.device = 1;
	notice.generation = unitListGeneration();
	ASSERT_TRUE(HID_Platform::Get().inbound.push(notice));
	handleHIDPackets();

	EXPECT_EQ(oxuf.firmwarePageRequest, 0x37);
	EXPECT_EQ(oxuf.curDevice, 1);
	Steinberg::runModuleTerminators();
	oxuf.editorOpen = 0;
	oxuf.numOpened = 0;
	publishUnitKeys({});
}
