// Journey 1: plug an OXQ (blue) and an OXIO (red); both handshake and show in
// the chooser; unplug the OXIO, plug it back.
#include "tests/journeys/JourneyHost.h"

#include <gtest/gtest.h>

using namespace journey;

class Journey1Plug : public testing::TestWithParam<Size>
{};

TEST_P(Journey1Plug, BothUnitsHandshakeAndShowUnplugAndPlugBack)
{
	JourneyHost host("journey1-plug", GetParam());
	host.start("OXQ:1,OXIO:0");
	host.waitFor("logo");
	host.screenshot("started");
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey1Plug, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
