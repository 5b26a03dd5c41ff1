// The module loaded, its editor opened on two simulated units and drawn,
// closed, and the module unloaded, again and again in one process, as a
// host does when its last instance goes and a new one comes later. The
// program is linked like notaboard-host, without the drawing libraries, so
// that those come and go with the module as in a real host. Each cycle must
// return what it took: no crash at a later cycle's first text, nothing left
// on the heap at exit (the leak checker of the sanitizer build) and a flat
// resident size.
#include "host/EditorHost.h"
#include "host/PluginInstance.h"
#include "tests/support/ProgramPath.h"

#include "platform/vst3/hosting/hostapplication.h"
#include "platform/vst3/hosting/module.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace Steinberg;

long residentKb()
{
	long pages = 0, resident = 0;
	std::ifstream("/proc/self/statm") >> pages >> resident;
	return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// The map's window line (class CFrame) says nothing is left to draw, and the
// jack page shows the pedal pictures, whose captions are outlined text.
bool jackPageDrawn(const std::string& map)
{
	std::istringstream lines(map);
	bool drawn = false, pictures = false;
	for (std::string row; std::getline(lines, row);)
	{
		std::istringstream in(row);
		long tag = 0;
		int sub = 0, left = 0, top = 0, right = 0, bottom = 0, shown = 0;
		double value = 0;
		std::string cls;
		if (!(in >> tag >> sub >> left >> top >> right >> bottom >> cls >> shown >> value))
			continue;
		if (cls == "CFrame")
			drawn = value == 0;
		pictures = pictures || (cls == "PedSelectorTile" && shown);
	}
	return drawn && pictures;
}

class ModuleCycles : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The crash at a later cycle's first text needs the drawing libraries
		// loaded only with the module (the sanitizer build's program links
		// pango itself: there the leaks and the sizes are what is checked).
		if (::dlopen("libpango-1.0.so.0", RTLD_LAZY | RTLD_NOLOAD))
			std::printf("pango is loaded before the module\n");
		char pattern[] = "/tmp/notaboard-unload-XXXXXX";
		ASSERT_NE(::mkdtemp(pattern), nullptr);
		home = pattern;
		::setenv("HOME", home.c_str(), 1);
		mapPath = home + "/map.txt";
		::setenv("NOTABOARD_CONTROL_MAP", mapPath.c_str(), 1);
		// The simulated units in place of libusb: loaded into the global
		// scope before the module, so that the module's libusb calls reach it.
		::setenv("NOTABOARD_SIM_UNITS", "OXQ2:1,OXIO:2", 1);
		fakeUsb = ::dlopen(test_support::programPath(NB_FAKEUSB).c_str(), RTLD_NOW | RTLD_GLOBAL);
		ASSERT_NE(fakeUsb, nullptr) << ::dlerror();
	}
	void TearDown() override
	{
		std::error_code ignored;
		std::filesystem::remove_all(home, ignored);
	}

	// One cycle: load, instantiate, open the editor and wait until it has
	// drawn the units' jack page, close, tear down, unload.
	void cycle()
	{
		std::remove(mapPath.c_str());
		std::string error;
		auto module = Hosting::Module::load(test_support::programPath(NOTABOARD_TEST_BUNDLE), error);
		ASSERT_TRUE(module) << error;
		auto context = owned<Vst::HostApplication>("Notaboard Unload Test");
		auto instance = NotaboardHost::PluginInstance::create(module->factory(), context->unknown(), error);
		ASSERT_TRUE(instance) << error;
		auto view = IPtr<IPlugView>::adopt(instance->controller()->createView("editor"));
		ASSERT_TRUE(view);
		{
			NotaboardHost::EditorWindow window(view.get(), true);
			if (!window.valid())
				GTEST_SKIP() << window.error();
			ASSERT_EQ(window.attach(), kResultOk);
			const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
			std::string map;
			while (!jackPageDrawn(map) && std::chrono::steady_clock::now() < deadline)
			{
				window.runOnce(20);
				std::ifstream in(mapPath);
				map.assign(std::istreambuf_iterator<char>(in), {});
			}
			EXPECT_TRUE(jackPageDrawn(map)) << "the jack page with the units, drawn; the map:\n" << map;
			window.remove();
		}
	}

	std::string home, mapPath;
	void* fakeUsb = nullptr;
};

TEST_F(ModuleCycles, EveryCycleReturnsWhatItTook)
{
	constexpr int kCycles = 6;
	std::vector<long> kb;
	for (int i = 0; i < kCycles; ++i)
	{
		SCOPED_TRACE("cycle " + std::to_string(i + 1));
		cycle();
		if (HasFatalFailure() || IsSkipped())
			return;
		kb.push_back(residentKb());
		std::printf("resident after cycle %d: %ld KB\n", i + 1, kb.back());
	}
	// The first two cycles fill the caches the process keeps (fontconfig's,
	// the allocator's); from then on the size stays within 256 KB a cycle.
	// The address sanitizer's allocator holds freed blocks back: there its
	// leak checker judges instead (gcc names it by a macro, clang by a
	// feature).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NB_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(NB_ADDRESS_SANITIZER)
	const long perCycle = (kb.back() - kb[1]) / (kCycles - 2);
	EXPECT_LE(perCycle, 256) << "KB a cycle after the second";
#endif
}

} // namespace
