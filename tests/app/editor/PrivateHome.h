#pragma once
// A window test's own home, and an amidi that lists no port first on PATH:
// no test reads the user's settings or finds a real MIDI port.

#include "core/services/QV_Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace editortest {

// Makes /tmp/<name>-XXXXXX, points HOME at it and returns it.
inline std::string makePrivateHome(const std::string& name)
{
	std::string pattern = "/tmp/" + name + "-XXXXXX";
	const std::string home = mkdtemp(pattern.data());
	setenv("HOME", home.c_str(), 1);
	QV_Paths::Get().forget();
	const std::string stubs = home + "/bin";
	std::filesystem::create_directories(stubs);
	std::ofstream(stubs + "/amidi") << "#!/bin/sh\nexit 0\n";
	std::filesystem::permissions(stubs + "/amidi", std::filesystem::perms::owner_all);
	setenv("PATH", (stubs + ":" + std::getenv("PATH")).c_str(), 1);
	return home;
}

} // namespace editortest
