#pragma once
// The editor half of the minimal host: opens a plug-in view in a top-level
// X11 window with the host's run loop and runs until the window closes.
#include <string>

namespace Steinberg { class IPlugView; }

namespace NotaboardHost {

struct EditorOptions {
    int seconds = 0;            // 0: run until the window is closed
    std::string screenshotPng;  // when set, the window is saved here before closing
    bool noRunLoop = false;     // offer no Linux::IRunLoop (attach must then fail cleanly)
};

// Returns a process exit code: 0 on success.
int runEditor(Steinberg::IPlugView* view, const EditorOptions& options);

} // namespace NotaboardHost
