#include "app/views/OndixDevice.h"

OndixDevice::OndixDevice(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{}
