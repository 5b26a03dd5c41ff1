#pragma once
// Command line of notaboard-host.
#include "host/EditorHost.h"

#include <string>

namespace NotaboardHost {

enum class EditorMode
{
	IfAvailable, // open the editor when the module offers one and a display is set
	Required,    // --editor: a missing view or display is an error
	Off,         // --no-editor
};

struct HostOptions
{
	std::string bundle;
	EditorMode editor = EditorMode::IfAvailable;
	EditorOptions editorOptions;
	int blocks = 4;  // process calls of the pass-through run
	int reloads = 0; // after the run, the module unloaded and the run done again this often
};

struct ParseResult
{
	bool ok = false;
	bool help = false;
	std::string error;
	HostOptions options;
};

ParseResult parseOptions(int argc, const char* const* argv);
const char* usageText();

} // namespace NotaboardHost
