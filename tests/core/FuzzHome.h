#pragma once
// For fuzz targets whose code under test writes files (the logs, snapshot
// files): HOME points into a folder of this process, so a fuzzer never writes
// into the user's folders. The folder lies in memory (/dev/shm) where the
// system has one: the code under test syncs what it writes, and on a disk
// each sync costs milliseconds, more than the rest of an input. The folder
// is named after the process id and removed at exit; a sanitizer stop or a
// forked run ends without exit handlers, so every start first removes the
// folders of processes that are gone.
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fuzzsupport {

namespace detail {

inline bool processGone(const std::string& pid)
{
	char* end = nullptr;
	const long id = std::strtol(pid.c_str(), &end, 10);
	return id > 0 && end && *end == '\0' && ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH;
}

// The memory-backed folder for temporary files, else the usual one.
inline std::filesystem::path temporaryFolder(std::error_code& ec)
{
	const std::filesystem::path memory = "/dev/shm";
	if (::access(memory.c_str(), W_OK | X_OK) == 0)
		return memory;
	return std::filesystem::temp_directory_path(ec);
}

} // namespace detail

// Once per process: HOME = <memory or temp>/<name>-<pid>, created empty.
inline const std::filesystem::path& useTemporaryHome(const char* name)
{
	namespace fs = std::filesystem;
	static fs::path home;
	if (!home.empty())
		return home;
	std::error_code ec;
	const fs::path tmp = detail::temporaryFolder(ec);
	const std::string prefix = std::string(name) + "-";
	for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec))
	{
		const std::string leaf = it->path().filename().string();
		if (leaf.rfind(prefix, 0) == 0 && detail::processGone(leaf.substr(prefix.size())))
		{
			std::error_code ignored;
			fs::remove_all(it->path(), ignored);
		}
	}
	home = tmp / (prefix + std::to_string(::getpid()));
	fs::remove_all(home, ec);
	fs::create_directories(home, ec);
	::setenv("HOME", home.c_str(), 1);
	std::atexit([] {
		std::error_code ignored;
		std::filesystem::remove_all(home, ignored);
	});
	return home;
}

// Empties the folder (between inputs), keeping the folder itself.
inline void emptyFolder(const std::filesystem::path& folder)
{
	std::error_code ec;
	for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
	{
		std::error_code ignored;
		std::filesystem::remove_all(it->path(), ignored);
	}
}

// libFuzzer reads its arguments after LLVMFuzzerInitialize: the corpus
// folders and files and the path flags given relative to the start folder
// are made absolute here, so that the harness may change its working folder
// (and forked runs, which start in it, find them too). The program's own
// name must stay as it is (libFuzzer checks it): start a harness that
// changes folder by an absolute path when forking.
inline void absoluteArguments(int* argc, char*** argv)
{
	namespace fs = std::filesystem;
	static std::vector<std::string> kept;
	static std::vector<char*> pointers;
	static const char* const kPathFlags[] = {
	    "-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-features_dir=", "-merge_control_file="};
	kept.assign(*argv, *argv + *argc);
	bool artifactPlace = false;
	for (std::size_t i = 0; i < kept.size(); ++i)
	{
		std::string& arg = kept[i];
		std::error_code ec;
		artifactPlace = artifactPlace || arg.rfind("-artifact_prefix=", 0) == 0 ||
		                arg.rfind("-exact_artifact_path=", 0) == 0;
		if (i == 0 || arg.empty())
			continue;
		if (arg[0] != '-')
		{
			arg = fs::absolute(arg, ec).string();
			continue;
		}
		for (const char* flag : kPathFlags)
		{
			const std::string f(flag);
			if (arg.rfind(f, 0) == 0 && (arg.size() == f.size() || arg[f.size()] != '/'))
				arg = f + (fs::current_path(ec) / arg.substr(f.size())).string();
		}
	}
	// Failing inputs go to the start folder, as they would without a harness.
	if (!artifactPlace)
	{
		std::error_code ec;
		kept.push_back("-artifact_prefix=" + (fs::current_path(ec) / "").string());
	}
	pointers.clear();
	for (std::string& arg : kept)
		pointers.push_back(arg.data());
	pointers.push_back(nullptr);
	*argc = static_cast<int>(kept.size());
	*argv = pointers.data();
}

} // namespace fuzzsupport
