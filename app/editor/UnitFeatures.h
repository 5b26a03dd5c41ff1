#pragma once
// What the current unit's memory header says it can do, for the menus and
// the mode set-up of the jack page.
#include "core/state/SharedState.h"

// A unit with more than one jack (by the model table; an unknown model above
// the table counts as one).
bool isMultiJackUnit(const OndixDevMem& unit);
// A multi-jack unit of model number 2 or more: its pedals can send SysEx.
bool canSendSysEx(const OndixDevMem& unit);
