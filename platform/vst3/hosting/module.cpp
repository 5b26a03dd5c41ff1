/*
 * Loads a plug-in library on Linux and holds its factory while the Module lives. load finds the
 * binary, opens it, runs ModuleEntry and then asks for the factory; the destructor releases the
 * factory, runs ModuleExit and closes the library. Objects made by the factory must be released
 * before the Module, because their code lives in that library.
 */
#include "platform/vst3/hosting/module.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <utility>

namespace Steinberg::Hosting {

namespace {

using ModuleEntryFunc = bool (*)(void*);
using ModuleExitFunc = bool (*)();
using GetFactoryFunc = IPluginFactory* (*)();

bool isDirectory(const std::string& path)
{
	struct stat st
	{};
	return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string architectureFolder()
{
	struct utsname names
	{};
	if (::uname(&names) != 0)
		return "x86_64-linux";
	return std::string(names.machine) + "-linux";
}

std::string moduleBinaryPath(const std::string& bundleOrBinary)
{
	std::string bundle = bundleOrBinary;
	// A trailing slash would defeat the suffix test; the size check keeps a lone "/".
	while (bundle.size() > 1 && bundle.back() == '/')
		bundle.pop_back();
	const std::string suffix = ".vst3";
	// A bare ".vst3" has no name to use, and a plain file with the suffix is no bundle, so both
	// come back unchanged.
	if (bundle.size() <= suffix.size() ||
	    bundle.compare(bundle.size() - suffix.size(), suffix.size(), suffix) != 0 || !isDirectory(bundle))
		return bundleOrBinary;
	auto slash = bundle.find_last_of('/');
	std::string name = bundle.substr(slash == std::string::npos ? 0 : slash + 1);
	name.resize(name.size() - suffix.size());
	// On x86-64, "/p/Foo.vst3/" becomes "/p/Foo.vst3/Contents/x86_64-linux/Foo.so".
	return bundle + "/Contents/" + architectureFolder() + "/" + name + ".so";
}

std::unique_ptr<Module> Module::load(const std::string& bundleOrBinary, std::string& error)
{
	std::unique_ptr<Module> module(new Module);
	module->binaryPath = moduleBinaryPath(bundleOrBinary);
	// RTLD_LOCAL keeps the exported names, which plug-ins share, out of the global symbol scope.
	module->library = ::dlopen(module->binaryPath.c_str(), RTLD_LOCAL | RTLD_LAZY);
	if (!module->library)
	{
		// Read once into a variable, because dlerror clears the message when called.
		const char* why = ::dlerror();
		error = "cannot load " + module->binaryPath + ": " + (why ? why : "unknown error");
		return nullptr;
	}
	auto entry = reinterpret_cast<ModuleEntryFunc>(module->symbol("ModuleEntry"));
	auto getFactory = reinterpret_cast<GetFactoryFunc>(module->symbol("GetPluginFactory"));
	if (!entry || !getFactory)
	{
		// Nulling library as it is closed stops the destructor from closing it again.
		error = module->binaryPath + " does not export ModuleEntry and GetPluginFactory";
		::dlclose(std::exchange(module->library, nullptr));
		return nullptr;
	}
	if (!entry(module->library))
	{
		error = "ModuleEntry of " + module->binaryPath + " failed";
		// ModuleExit is not called after a failed entry.
		::dlclose(std::exchange(module->library, nullptr));
		return nullptr;
	}
	module->pluginFactory = getFactory();
	if (!module->pluginFactory)
	{
		error = "GetPluginFactory of " + module->binaryPath + " returned nothing";
		// Here library stays set: the entry succeeded, so the destructor must still run
		// ModuleExit.
		return nullptr;
	}
	return module;
}

void* Module::symbol(const char* name) const { return library ? ::dlsym(library, name) : nullptr; }

Module::~Module()
{
	// Must come first, since release() runs code inside the library.
	if (pluginFactory)
		pluginFactory->release();
	if (!library)
		return;
	if (auto exitFunc = reinterpret_cast<ModuleExitFunc>(symbol("ModuleExit")))
		exitFunc();
	::dlclose(library);
}

} // namespace Steinberg::Hosting
