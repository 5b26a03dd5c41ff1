// Ends and joins a running firmware update when the module unloads: before
// the HID worker stops (order 10), since the run uses the HID manager.
#include "QV_HID_Firmware_Updater.h"

#include "platform/vst3/sdk/moduleinit.h"

static void stopFirmwareUpdate()
{
    QV_HID_Firmware_Updater::Get().shutdown();
}

static Steinberg::ModuleTerminator stopFirmwareUpdateAtExit(&stopFirmwareUpdate, 20);
