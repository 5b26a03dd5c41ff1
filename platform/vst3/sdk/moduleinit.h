#pragma once
// Module-wide start and end. Hosts call ModuleEntry after dlopen and
// ModuleExit before dlclose, possibly nested; the first entry runs the
// registered initialisers, the last exit the terminators.
//
// Subsystems that must start with the module (the GUI library) or stop
// before it unloads (the HID worker) register a hook once, e.g. in a source
// file of their own library:
//
//   static Steinberg::ModuleTerminator stopWorker(&stopHidWorker, 10);
//
// A registrar in a static library is linked only if its object file is
// pulled in: the module links such libraries whole (see the hook list in
// core/module/CMakeLists.txt). Hooks must not need an X display.
namespace Steinberg {

using ModuleHook = void (*)();

// Initialisers run in ascending `order`, terminators in descending `order`
// (the same order number undoes in reverse); equal orders keep the order of
// registration (reversed for terminators).
void addModuleInitializer(ModuleHook hook, int order = 0);
void addModuleTerminator(ModuleHook hook, int order = 0);

struct ModuleInitializer {
    explicit ModuleInitializer(ModuleHook hook, int order = 0) { addModuleInitializer(hook, order); }
};
struct ModuleTerminator {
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
