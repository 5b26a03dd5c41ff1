// Built with a sanitizer, the preloaded library loads only into a process
// that carries the sanitizer's runtime. So it leaves LD_PRELOAD as soon as
// it is loaded, and the programs the host starts run without it: among them
// the sanitizer's symbolizer, which names the functions of a report and
// would otherwise fail to start (the report then shows bare addresses).
#ifdef NB_FAKEUSB_SANITIZED
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

__attribute__((constructor)) void leavePreloadList()
{
	const char* list = std::getenv("LD_PRELOAD");
	Dl_info self{};
	if (!list || !dladdr(reinterpret_cast<void*>(&leavePreloadList), &self) || !self.dli_fname)
		return;
	const std::filesystem::path own = std::filesystem::path(self.dli_fname).filename();
	const std::string entries = list;
	std::string kept;
	// The loader separates the entries by colons or spaces.
	for (std::size_t at = 0; at <= entries.size();)
	{
		const std::size_t end = std::min(entries.find_first_of(": ", at), entries.size());
		const std::string entry = entries.substr(at, end - at);
		if (!entry.empty() && std::filesystem::path(entry).filename() != own)
			kept += (kept.empty() ? "" : ":") + entry;
		at = end + 1;
	}
	if (kept.empty())
		unsetenv("LD_PRELOAD");
	else
		setenv("LD_PRELOAD", kept.c_str(), 1);
}

} // namespace
#endif
