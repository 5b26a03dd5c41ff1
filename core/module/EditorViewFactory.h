#pragma once
// Who makes the editor. The editor lives in the application libraries, which
// offer it here when the module loads; without an offer the controller has
// no view.
#include "platform/vst3/abi/iplugview.h"

class Editor;

namespace Notaboard {

class AGainController;

struct EditorViewMade {
    Editor* editor = nullptr;
    Steinberg::IPlugView* view = nullptr; // the editor's view, one reference for the caller
};

using EditorViewFactory = EditorViewMade (*)(AGainController& controller);

void setEditorViewFactory(EditorViewFactory factory);

} // namespace Notaboard
