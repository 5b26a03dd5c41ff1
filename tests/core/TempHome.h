#pragma once
// A fresh HOME for one test: the per-user paths are forgotten before and
// after, so every case starts from an empty folder of its own.
#include "core/services/QV_Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempHome
{
public:
	TempHome()
	{
		char pattern[] = "/tmp/nb-core-home-XXXXXX";
		dir_ = mkdtemp(pattern);
		if (const char* old = std::getenv("HOME"))
			oldHome_ = old, hadHome_ = true;
		setenv("HOME", dir_.c_str(), 1);
		QV_Paths::Get().forget();
	}
	~TempHome()
	{
		if (hadHome_)
			setenv("HOME", oldHome_.c_str(), 1);
		else
			unsetenv("HOME");
		QV_Paths::Get().forget();
		std::error_code ec;
		std::filesystem::remove_all(dir_, ec);
	}
	TempHome(const TempHome&) = delete;
	TempHome& operator=(const TempHome&) = delete;

	const std::string& dir() const { return dir_; }
	std::string base() const { return dir_ + "/.QuartzVale"; }
	std::string app() const { return base() + "/MIDI_ONDIX"; }

	static std::string read(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}
	static void write(const std::string& path, const std::string& text)
	{
		std::ofstream(path, std::ios::binary) << text;
	}

private:
	std::string dir_;
	std::string oldHome_;
	bool hadHome_ = false;
};
