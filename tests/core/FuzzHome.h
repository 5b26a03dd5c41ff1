#pragma once
// For fuzz targets whose code under test writes files (the log, snapshot
// files): HOME points into a fresh folder of this run, removed at exit, so a
// fuzzer never writes into the user's folders.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzsupport {

inline void useTemporaryHome(const char* name)
{
	static std::filesystem::path home;
	home = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
	std::filesystem::create_directories(home);
	::setenv("HOME", home.c_str(), 1);
	std::atexit([] {
		std::error_code ec;
		std::filesystem::remove_all(home, ec);
	});
}

} // namespace fuzzsupport
