#pragma once
// The stand-in drawing of an artwork class whose own drawing is not written
// yet: one fully transparent unit square. It counts as built, so the store
// finishes its rounds, and shows nothing.

#include "toolkit/vector/QVPathContainer.h"

namespace art {

// Adds the square unless the container already holds shapes; adds nothing
// when the context makes no path, so a later pass tries again.
void buildPlaceholder(QVPathContainer& container, VSTGUI::CDrawContext* context);

} // namespace art
