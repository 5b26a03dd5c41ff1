#include "app/views/OndixSelector.h"

OndixSelector::OndixSelector(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{}
