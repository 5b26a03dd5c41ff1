// Module entry and exit: the nesting counter, the hooks it runs, and the
// built bundle's exports driven directly through dlopen.
#include "platform/vst3/abi/ipluginbase.h"
#include "platform/vst3/hosting/module.h"
#include "platform/vst3/sdk/moduleinit.h"
#include "tests/support/ProgramPath.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Steinberg;

namespace {

// Exercises module entry and exit at two levels. The hook tests call enterModule and exitModule in
// this program with counting callbacks, which log to this list, so each test clears it first. The
// bundle tests open the built library and call its three exports, where entries and exits must
// balance before the library is closed.
std::vector<std::string> calls;
// What countingInit returns; a test that sets it to false must set it back, as the other tests
// share it.
bool initResult = true;

bool countingInit()
{
	calls.push_back("init");
	return initResult;
}

bool countingDeinit()
{
	calls.push_back("deinit");
	return true;
}

TEST(ModuleHooks, FirstEntryInitialisesAndLastExitDeinitialises)
{
	calls.clear();
	int handle = 0;
	// An exit without an entry is refused and runs no callback, as the list holding just "init"
	// further down confirms.
	EXPECT_FALSE(exitModule(&countingDeinit));
	EXPECT_TRUE(enterModule(&handle, &countingInit));
	// A nested entry only raises the count: it neither runs the callback again nor replaces the
	// stored handle with its null.
	EXPECT_TRUE(enterModule(nullptr, &countingInit));
	EXPECT_EQ(getModuleHandle(), &handle);
	EXPECT_EQ(moduleEntryCount(), 2);
	EXPECT_TRUE(exitModule(&countingDeinit));
	EXPECT_EQ(calls, std::vector<std::string>{"init"});
	EXPECT_TRUE(exitModule(&countingDeinit));
	EXPECT_EQ(calls, (std::vector<std::string>{"init", "deinit"}));
	EXPECT_EQ(getModuleHandle(), nullptr);
	EXPECT_FALSE(exitModule(&countingDeinit));
	EXPECT_EQ(moduleEntryCount(), 0);
}

TEST(ModuleHooks, FailedInitialisationUndoesTheEntry)
{
	calls.clear();
	int handle = 0;
	initResult = false;
	// The callback did run, hence two "init" entries at the end, but its failure takes back both
	// the count and the handle.
	EXPECT_FALSE(enterModule(&handle, &countingInit));
	initResult = true;
	EXPECT_EQ(moduleEntryCount(), 0);
	EXPECT_EQ(getModuleHandle(), nullptr);
	// The next entry tries again.
	EXPECT_TRUE(enterModule(&handle, &countingInit));
	EXPECT_TRUE(exitModule(&countingDeinit));
	EXPECT_EQ(calls, (std::vector<std::string>{"init", "init", "deinit"}));
}

std::vector<std::string> hookOrder;

// Initialisers run by ascending order number and, on a tie, as registered. Terminators run by
// descending number, ties last registered first: 10 precedes both zeros, and ~log precedes ~gui.
TEST(ModuleHooks, InitialisersByOrderTerminatorsInReverse)
{
	hookOrder.clear();
	addModuleInitializer([] { hookOrder.push_back("gui"); }, 0);
	addModuleInitializer([] { hookOrder.push_back("late"); }, 5);
	addModuleInitializer([] { hookOrder.push_back("log"); }, 0);
	addModuleTerminator([] { hookOrder.push_back("~gui"); }, 0);
	addModuleTerminator([] { hookOrder.push_back("~worker"); }, 10);
	addModuleTerminator([] { hookOrder.push_back("~log"); }, 0);
	runModuleInitializers();
	runModuleTerminators();
	EXPECT_EQ(hookOrder, (std::vector<std::string>{"gui", "log", "late", "~worker", "~log", "~gui"}));
}

// The built module, loaded as a host does, with no X display.
class BuiltModule : public ::testing::Test
{
protected:
	void SetUp() override
	{
		::unsetenv("DISPLAY");
		library = ::dlopen(Hosting::moduleBinaryPath(test_support::programPath(NB_BUNDLE_DIR)).c_str(),
		                   RTLD_LOCAL | RTLD_LAZY);
		ASSERT_NE(library, nullptr) << ::dlerror();
		entry = reinterpret_cast<bool (*)(void*)>(::dlsym(library, "ModuleEntry"));
		exit = reinterpret_cast<bool (*)()>(::dlsym(library, "ModuleExit"));
		getFactory = reinterpret_cast<IPluginFactory* (*)()>(::dlsym(library, "GetPluginFactory"));
		ASSERT_TRUE(entry && exit && getFactory);
	}
	void TearDown() override
	{
		// TearDown also runs when SetUp failed an assertion, so the library may be null here.
		if (library)
			::dlclose(library);
	}
	void* library = nullptr;
	bool (*entry)(void*) = nullptr;
	bool (*exit)() = nullptr;
	IPluginFactory* (*getFactory)() = nullptr;
};

TEST_F(BuiltModule, EntryAndExitNest)
{
	EXPECT_TRUE(entry(library));
	EXPECT_TRUE(entry(library));
	EXPECT_TRUE(exit());
	EXPECT_TRUE(exit());
	EXPECT_FALSE(exit());
	EXPECT_TRUE(entry(library));
	EXPECT_TRUE(exit());
}

TEST_F(BuiltModule, FactoryIsOneObjectForTheModulesLife)
{
	ASSERT_TRUE(entry(library));
	// Each call hands out a reference the caller must release; the pointer stays valid after that
	// because of the module's own.
	IPluginFactory* first = getFactory();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->release(), 1u); // the module keeps its own reference
	IPluginFactory* second = getFactory();
	EXPECT_EQ(second, first);
	EXPECT_EQ(second->countClasses(), 2);
	second->release();
	EXPECT_TRUE(exit());
}

TEST_F(BuiltModule, LoaderReleasesAndExitsInOrder)
{
	std::string error;
	auto module = Hosting::Module::load(test_support::programPath(NB_BUNDLE_DIR), error);
	ASSERT_NE(module, nullptr) << error;
	EXPECT_NE(module->factory(), nullptr);
	EXPECT_NE(module->symbol("InitModule"), nullptr);
	// Dropping the loader's module runs its exit, but the fixture's own dlopen keeps the library
	// mapped, so the exit pointer can still be called.
	module.reset();
	// The loader's ModuleExit was the last one.
	EXPECT_FALSE(exit());
}

} // namespace
