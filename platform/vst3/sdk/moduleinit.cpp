/*
 * Collects hooks that registrars add, and runs them in order when the module is first entered and
 * last left. A counter behind one mutex pairs enterModule with exitModule, so that further entries
 * only raise the count.
 */
#include "platform/vst3/sdk/moduleinit.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace Steinberg {

namespace {

struct Hook
{
	ModuleHook hook;
	int order;
};

// Function-local so that registrars in other files' static initialisers
// find them constructed.
std::vector<Hook>& initializers()
{
	static std::vector<Hook> hooks;
	return hooks;
}

std::vector<Hook>& terminators()
{
	static std::vector<Hook> hooks;
	return hooks;
}

// Recursive: a hook may ask for the module handle while the entry runs.
std::recursive_mutex& entryMutex()
{
	static std::recursive_mutex mutex;
	return mutex;
}

int entryCount = 0;
// Atomic because getModuleHandle reads it without taking the mutex.
std::atomic<void*> moduleHandle{nullptr};

} // namespace

void addModuleInitializer(ModuleHook hook, int order)
{
	if (hook)
		initializers().push_back(Hook{hook, order});
}

void addModuleTerminator(ModuleHook hook, int order)
{
	if (hook)
		terminators().push_back(Hook{hook, order});
}

void runModuleInitializers()
{
	// Works on a copy, so a hook that registers another cannot invalidate the loop; the new one is
	// not run in this pass.
	auto hooks = initializers();
	std::stable_sort(hooks.begin(), hooks.end(),
	                 [](const Hook& a, const Hook& b) { return a.order < b.order; });
	for (const Hook& h : hooks)
		h.hook();
}

void runModuleTerminators()
{
	auto hooks = terminators();
	// Reversing before the stable sort makes equal orders run last registered first. A(1), B(1),
	// C(2) start as A, B, C and end as C, B, A.
	std::reverse(hooks.begin(), hooks.end());
	std::stable_sort(hooks.begin(), hooks.end(),
	                 [](const Hook& a, const Hook& b) { return a.order > b.order; });
	for (const Hook& h : hooks)
		h.hook();
}

bool enterModule(void* handle, bool (*init)())
{
	std::lock_guard lock(entryMutex());
	if (++entryCount > 1)
		return true;
	// Set before init so that the hooks can already read it.
	moduleHandle = handle;
	if (init && !init())
	{
		// Back to the state before entry, so the next enterModule runs init again.
		entryCount = 0;
		moduleHandle = nullptr;
		return false;
	}
	return true;
}

bool exitModule(bool (*deinit)())
{
	std::lock_guard lock(entryMutex());
	if (entryCount == 0)
		return false;
	if (--entryCount > 0)
		return true;
	bool ok = deinit ? deinit() : true;
	// Cleared after deinit, so terminators can still use the handle, and cleared even when deinit
	// fails.
	moduleHandle = nullptr;
	return ok;
}

int moduleEntryCount()
{
	std::lock_guard lock(entryMutex());
	return entryCount;
}

void* getModuleHandle() { return moduleHandle.load(); }

} // namespace Steinberg
