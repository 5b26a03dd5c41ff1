// The firmware engine's module hooks: at load, the firmware notice joins the
// inbound drain; at unload, a running update is ended and joined before the
// HID worker stops (order 10), since the run uses the HID manager.
#include "HidNotify.h"
#include "QV_HID_Firmware_Updater.h"

#include "platform/vst3/sdk/moduleinit.h"

static void takeFirmwareNotices()
{
    setFirmwareIssueHandler(handleFirmwareIssue);
}

static void stopFirmwareUpdate()
{
    QV_HID_Firmware_Updater::Get().shutdown();
}

static Steinberg::ModuleInitializer takeFirmwareNoticesAtLoad(&takeFirmwareNotices, 20);
static Steinberg::ModuleTerminator stopFirmwareUpdateAtExit(&stopFirmwareUpdate, 20);
