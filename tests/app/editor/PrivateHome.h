#pragma once
// A window test's own home, and an amidi that lists no port first on PATH:
// no test reads the user's settings or finds a real MIDI port.

#include "core/services/QV_Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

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

// HOME at a new, empty /tmp/<name>-XXXXXX for the object's life, so that what
// the editor writes there (the data log on the desktop) never reaches the
// user's; then the HOME before it again, and the folder removed.
class ScopedHome
{
public:
	explicit ScopedHome(const std::string& name) : old_(std::getenv("HOME") ? std::getenv("HOME") : "")
	{
		std::string pattern = "/tmp/" + name + "-XXXXXX";
		if (mkdtemp(pattern.data()))
			dir_ = pattern;
		setenv("HOME", dir_.c_str(), 1);
		QV_Paths::Get().forget();
	}
	~ScopedHome()
	{
		setenv("HOME", old_.c_str(), 1);
		QV_Paths::Get().forget();
		std::error_code ec;
		if (!dir_.empty())
			std::filesystem::remove_all(dir_, ec);
	}
	ScopedHome(const ScopedHome&) = delete;
	ScopedHome& operator=(const ScopedHome&) = delete;

	const std::string& dir() const { return dir_; }

private:
	std::string old_, dir_;
};

} // namespace editortest
