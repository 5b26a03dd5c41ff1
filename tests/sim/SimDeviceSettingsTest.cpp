// A simulated unit's USB interface set: commands 99 and 98 take effect when
// the unit starts again; set to "MIDI" only it has no HID interface and stays
// off the bus, whether plugged again or started from an image that says so.
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using nbsim::Report;
using nbsim::SimUnit;

namespace {

constexpr std::uint8_t kClassCompliant = 0x01;
constexpr std::uint8_t kKeyboardOff = 0x80;

Report command(int code, float value)
{
	Report r{};
	r[0] = static_cast<std::uint8_t>(code);
	std::memcpy(r.data() + 4, &value, sizeof value);
	return r;
}

bool onBus(const std::shared_ptr<SimUnit>& unit)
{
	const auto devices = nbsim::pluggedDevices();
	return std::find(devices.begin(), devices.end(), unit) != devices.end();
}

class InterfaceSet : public ::testing::Test
{
protected:
	void TearDown() override { nbsim::unplugAll(); }

	// Plugs an OXIO, sends the choice as the firmware page does (99 with bit
	// 7 as 128.0 or 0.0, then 98), and plugs it in again.
	std::shared_ptr<SimUnit> replugAfter(float keyboardOff, float classCompliant)
	{
		SimUnit::Config config;
		config.modelType = 2;
		auto unit = SimUnit::create(config);
		nbsim::plug(unit);
		for (const Report& r : {command(99, keyboardOff), command(98, classCompliant)})
			unit->interruptWrite(0x02, r.data(), 64, 100);
		EXPECT_TRUE(onBus(unit)) << "the set changes when the unit starts again";
		EXPECT_EQ(unit->image()[3] & (kClassCompliant | kKeyboardOff), 0);
		nbsim::unplug(unit);
		nbsim::plug(unit);
		return unit;
	}
};

TEST_F(InterfaceSet, MidiOnlyUnitStaysOffTheBusWhenPluggedAgain)
{
	const auto unit = replugAfter(0.f, 1.f);
	EXPECT_FALSE(onBus(unit));
	EXPECT_FALSE(unit->attached());
	EXPECT_EQ(unit->image()[3] & (kClassCompliant | kKeyboardOff), kClassCompliant);
	// Pulling what is not there changes nothing.
	nbsim::unplug(unit);
	EXPECT_TRUE(nbsim::pluggedDevices().empty());
}

TEST_F(InterfaceSet, ControlInterfaceKeepsTheUnitOnTheBus)
{
	const auto unit = replugAfter(128.f, 0.f);
	EXPECT_TRUE(onBus(unit));
	EXPECT_TRUE(unit->attached());
	EXPECT_EQ(unit->image()[3] & (kClassCompliant | kKeyboardOff), kKeyboardOff);
}

TEST_F(InterfaceSet, ImageThatSaysMidiOnlyStartsOffTheBus)
{
	SimUnit::Config config;
	config.modelType = 2;
	auto first = SimUnit::create(config);
	std::vector<std::uint8_t> image = first->image();
	image[3] |= kClassCompliant;
	config.image = image;
	auto midiOnly = SimUnit::create(config);
	nbsim::plug(midiOnly);
	EXPECT_FALSE(onBus(midiOnly));

	// The same image with the flag cleared, as the restore message leaves it.
	image[3] &= static_cast<std::uint8_t>(~kClassCompliant);
	config.image = image;
	auto restored = SimUnit::create(config);
	nbsim::plug(restored);
	EXPECT_TRUE(onBus(restored));
}

} // namespace
