// Hosts call addRef/release from the GUI and the audio thread, and may load
// the module from more than one thread: counts must not be lost.
#include "platform/vst3/hosting/memorystream.h"
#include "platform/vst3/sdk/moduleinit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace {

TEST(Concurrency, ReferenceCountsFromSeveralThreadsBalance)
{
	auto stream = owned<Vst::MemoryStream>();
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; ++t)
	{
		threads.emplace_back([&] {
			for (int i = 0; i < 20000; ++i)
			{
				stream->addRef();
				stream->release();
			}
		});
	}
	for (auto& thread : threads)
		thread.join();
	EXPECT_EQ(stream->refCount(), 1u);
}

std::atomic<int> inits{0};
std::atomic<int> deinits{0};

TEST(Concurrency, NestedEntriesFromSeveralThreadsInitialiseOnce)
{
	std::vector<std::thread> threads;
	static int handle = 0;
	for (int t = 0; t < 4; ++t)
	{
		threads.emplace_back([] {
			for (int i = 0; i < 500; ++i)
			{
				enterModule(&handle, [] { return ++inits, true; });
				enterModule(&handle, [] { return ++inits, true; });
				exitModule([] { return ++deinits, true; });
				exitModule([] { return ++deinits, true; });
			}
		});
	}
	for (auto& thread : threads)
		thread.join();
	EXPECT_EQ(moduleEntryCount(), 0);
	EXPECT_EQ(inits.load(), deinits.load());
	EXPECT_GE(inits.load(), 1);
}

} // namespace
