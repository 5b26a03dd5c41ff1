#include "host/StopSignals.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// While the editor runs, SIGTERM and SIGINT only make the descriptor
// readable (the run loop then closes the window); afterwards the previous
// handling is back.
TEST(StopSignals, ASignalMakesTheDescriptorReadableAndTheOldHandlerReturns)
{
	for (int signal : {SIGTERM, SIGINT})
	{
		SCOPED_TRACE(signal);
		struct sigaction before = {};
		::sigaction(signal, nullptr, &before);
		{
			NotaboardHost::StopSignals stop;
			ASSERT_GE(stop.descriptor(), 0);
			EXPECT_FALSE(stop.received());
			ASSERT_EQ(::raise(signal), 0);
			EXPECT_TRUE(stop.received());
		}
		struct sigaction after = {};
		::sigaction(signal, nullptr, &after);
		EXPECT_EQ(after.sa_handler, before.sa_handler);
	}
}

} // namespace
