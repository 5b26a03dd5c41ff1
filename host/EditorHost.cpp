#include "EditorHost.h"

#include <cstdio>

namespace NotaboardHost {

int runEditor(Steinberg::IPlugView*, const EditorOptions&)
{
    std::fprintf(stderr, "notaboard-host: this build has no editor window yet\n");
    return 2;
}

} // namespace NotaboardHost
