#include "core/module/AGainController.h"

namespace Notaboard {

// The editor does not exist in this build yet: no view. Creating the
// editor (and configuring the device link around it) belongs here.
IPlugView* AGainController::createEditorView()
{
    return nullptr;
}

} // namespace Notaboard
