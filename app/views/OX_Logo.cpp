#include "app/views/OX_Logo.h"

OX_Logo::OX_Logo(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{}
