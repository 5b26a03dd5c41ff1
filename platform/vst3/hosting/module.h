#pragma once
// Loads a VST3 module the way hosts do: dlopen (RTLD_LOCAL | RTLD_LAZY),
// ModuleEntry(handle), GetPluginFactory; on destruction the factory is
// released, ModuleExit called and the library closed.
#include "platform/vst3/abi/ipluginbase.h"

#include <memory>
#include <string>

namespace Steinberg::Hosting {

// "X.vst3" (a bundle folder) -> "X.vst3/Contents/<arch>-linux/X.so"; any
// other path is returned unchanged.
std::string moduleBinaryPath(const std::string& bundleOrBinary);

// The bundle's architecture folder for this machine, e.g. "x86_64-linux".
std::string architectureFolder();

class Module
{
public:
	// Null with `error` set when the library does not load, lacks
	// ModuleEntry or GetPluginFactory, or ModuleEntry returns false.
	static std::unique_ptr<Module> load(const std::string& bundleOrBinary, std::string& error);
	~Module();
	Module(const Module&) = delete;
	Module& operator=(const Module&) = delete;

	// Not add-ref'ed for the caller; valid as long as the Module lives.
	IPluginFactory* factory() const { return pluginFactory; }
	const std::string& path() const { return binaryPath; }
	void* handle() const { return library; }
	// Looks up another symbol of the library (tests of the exports).
	void* symbol(const char* name) const;

private:
	Module() = default;
	std::string binaryPath;
	void* library = nullptr;
	IPluginFactory* pluginFactory = nullptr;
};

} // namespace Steinberg::Hosting
