#pragma once
// The exported entry points of a plug-in module (moduleexports.cpp, linked
// into the module only). The module provides createModuleFactory().
#include "platform/vst3/abi/ipluginbase.h"

#define NB_VST3_EXPORT extern "C" __attribute__((visibility("default")))

NB_VST3_EXPORT Steinberg::IPluginFactory* GetPluginFactory();
NB_VST3_EXPORT bool ModuleEntry(void* sharedLibraryHandle);
NB_VST3_EXPORT bool ModuleExit();
// Run by the first ModuleEntry and the last ModuleExit: the registered
// module initialisers and terminators (moduleinit.h).
NB_VST3_EXPORT bool InitModule();
NB_VST3_EXPORT bool DeinitModule();

namespace Steinberg {
// Defined by the module: its factory with the classes registered, holding
// one reference that GetPluginFactory keeps for the module's life.
IPluginFactory* createModuleFactory();
} // namespace Steinberg
