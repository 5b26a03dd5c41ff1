#include "app/pages/ConfirmName.h"

ConfirmName::ConfirmName(CRect rect, float scale, IControlListener* listener, QVTipMan* tipMan)
    : QVContainer(rect, scale, listener, tipMan)
{}
