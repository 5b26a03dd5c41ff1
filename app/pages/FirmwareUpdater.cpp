#include "app/pages/FirmwareUpdater.h"

FirmwareUpdater::FirmwareUpdater(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
                                 QV_Help_View* helpView, SVGPathView* artwork, uint8_t deviceFlag,
                                 int recoveryCode)
    : QVContainer(rect, scale, listener, tipMan), helpView(helpView), artwork(artwork),
      deviceFlag(deviceFlag), recoveryCode(recoveryCode)
{}

void FirmwareUpdater::restart(uint8_t flag, int code)
{
	deviceFlag = flag;
	recoveryCode = code;
}
