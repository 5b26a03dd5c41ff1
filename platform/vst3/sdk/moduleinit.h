#pragma once
// Module-wide start and end. Hosts call ModuleEntry after dlopen and
// ModuleExit before dlclose, possibly nested; the first entry runs the
// registered initialisers, the last exit the terminators.
//
// The module registers its hooks in one place, the composition root
// module/ModuleLifecycle.cpp, e.g.:
//
//   static Steinberg::ModuleTerminator stopAtExit(&stopModuleSubsystems, 10);
//
// A registrar in a static library is linked only if its object file is
// pulled in: the module links the module shell whole (see
// module/CMakeLists.txt). Hooks must not need an X display.
namespace Steinberg {

using ModuleHook = void (*)();

// Initialisers run in ascending `order`, terminators in descending `order`
// (the same order number undoes in reverse); equal orders keep the order of
// registration (reversed for terminators).
void addModuleInitializer(ModuleHook hook, int order = 0);
void addModuleTerminator(ModuleHook hook, int order = 0);

struct ModuleInitializer
{
	explicit ModuleInitializer(ModuleHook hook, int order = 0) { addModuleInitializer(hook, order); }
};
struct ModuleTerminator
{
	explicit ModuleTerminator(ModuleHook hook, int order = 0) { addModuleTerminator(hook, order); }
};

void runModuleInitializers();
void runModuleTerminators();

// The nesting counter behind ModuleEntry/ModuleExit: the first enter stores
// the handle and calls `init` (a false result undoes the entry), the last
// exit calls `deinit` and forgets the handle; an exit without an entry
// returns false.
bool enterModule(void* handle, bool (*init)());
bool exitModule(bool (*deinit)());
int moduleEntryCount();

// The handle given to the first ModuleEntry (null outside of it).
void* getModuleHandle();

} // namespace Steinberg
