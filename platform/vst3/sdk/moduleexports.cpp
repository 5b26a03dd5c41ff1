/*
 * Exports the C functions a host looks up in the library. ModuleEntry and ModuleExit go through a
 * counter that calls InitModule and DeinitModule back only for the first entry and the last exit.
 */
#include "platform/vst3/sdk/moduleexports.h"

#include "platform/vst3/sdk/moduleinit.h"

NB_VST3_EXPORT Steinberg::IPluginFactory* GetPluginFactory()
{
	// Created once (thread-safe) and kept until the module unloads; every
	// caller gets its own reference.
	static Steinberg::IPtr<Steinberg::IPluginFactory> factory =
	    Steinberg::IPtr<Steinberg::IPluginFactory>::adopt(Steinberg::createModuleFactory());
	// A null factory is kept as well, so creation is not tried again.
	if (!factory)
		return nullptr;
	factory->addRef();
	return factory.get();
}

NB_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle)
{
	return Steinberg::enterModule(sharedLibraryHandle, &InitModule);
}

NB_VST3_EXPORT bool ModuleExit() { return Steinberg::exitModule(&DeinitModule); }

NB_VST3_EXPORT bool InitModule()
{
	Steinberg::runModuleInitializers();
	return true;
}

NB_VST3_EXPORT bool DeinitModule()
{
	Steinberg::runModuleTerminators();
	return true;
}
