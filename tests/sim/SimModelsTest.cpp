// The simulated units against the product's model table: every model's unit
// is found by the link under the table's usage, keeps an image of its
// family's size in the snapshot code's layout, and its boot loader takes the
// table's flash. A simulated unit that drifts from the table would let tests
// pass against a unit no product code expects.
#include "core/hid/HID_Platform.h"
#include "core/hid/RawHid.h"
#include "core/snapshot/SnapshotLayout.h"
#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"
#include "sim/HalfKay.h"
#include "sim/SimUnit.h"
#include "sim/SimUsbDevice.h"

#include <gtest/gtest.h>

#include <ostream>

using nbsim::SimHalfKay;
using nbsim::SimUnit;

// A failing row names its model.
void PrintTo(const OX_ModelInfo& model, std::ostream* os) { *os << model.code; }

namespace {

class SimModels : public ::testing::TestWithParam<OX_ModelInfo>
{
protected:
	void SetUp() override { nbsim::unplugAll(); }
	void TearDown() override
	{
		platform.stopWorkerAndJoin();
		nbsim::unplugAll();
	}

	std::shared_ptr<SimUnit> unitOf(const OX_ModelInfo& model)
	{
		SimUnit::Config config;
		config.modelType = model.type;
		return SimUnit::create(config);
	}

	HID_Platform platform;
};

TEST_P(SimModels, TheLinkOpensTheUnitUnderItsUsage)
{
	const OX_ModelInfo& model = GetParam();
	auto unit = unitOf(model);
	EXPECT_EQ(unit->usage(), model.usage);
	nbsim::plug(unit);
	auto g = platform.lockDevices();
	ASSERT_EQ(rawhid_open(&platform, PIDArray, 7, 0xFFAB, UIDArray, kModelUsageCount), 1);
	const hid_struct* entry = platform.deviceAt(0);
	ASSERT_NE(entry, nullptr);
	EXPECT_EQ(entry->usage, model.usage);
	EXPECT_EQ(modelTypeOfUsage(entry->usage), model.type);
}

TEST_P(SimModels, TheImageHasTheSnapshotLayoutOfTheFamily)
{
	const OX_ModelInfo& model = GetParam();
	const std::vector<std::uint8_t> image = unitOf(model)->image();
	ASSERT_EQ(image.size(), static_cast<std::size_t>(imageSize(model.family)));
	EXPECT_EQ(image[2] & 0x0F, model.type) << "the header names the model";
	EXPECT_EQ(nbsim::globalBlockOffset(model.family), ::globalBlockOffset(model.family));
	for (int jack = 0; jack < model.jacks; ++jack)
		EXPECT_EQ(nbsim::jackBlockOffset(model.family, jack), ::jackBlockOffset(model.family, jack))
		    << "jack " << jack;
	EXPECT_EQ(model.jacks, jackCount(model.family));
}

TEST_P(SimModels, TheBootLoaderTakesTheModelsFlash)
{
	const OX_ModelInfo& model = GetParam();
	SimHalfKay::Config config;
	config.usage = model.usage;
	const SimHalfKay loader(config);
	EXPECT_EQ(loader.codeSize(), model.flash.codeSize);
	EXPECT_EQ(loader.blockSize(), model.flash.blockSize);
	EXPECT_EQ(loader.flash().size(), model.flash.codeSize);
}

TEST_P(SimModels, TheModelCodeNamesTheUnit)
{
	const OX_ModelInfo& model = GetParam();
	const OX_ModelInfo* named = nbsim::simModelByCode(model.code);
	ASSERT_NE(named, nullptr);
	EXPECT_EQ(named->type, model.type);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, SimModels, ::testing::ValuesIn(kModelTable),
                         [](const ::testing::TestParamInfo<OX_ModelInfo>& info) {
	                         return std::string(info.param.code);
                         });

// The early boards' usage 0x200 is read as type 0 by the link, the snapshot
// and the firmware code; their boot loader takes type 0's flash too.
TEST(SimModelsEarlyBoards, UsageOfTheFirstBoardsLoadsAsTypeZero)
{
	SimHalfKay::Config config;
	config.usage = kFirstModelUsage;
	const SimHalfKay loader(config);
	EXPECT_EQ(loader.codeSize(), kModelTable[0].flash.codeSize);
	EXPECT_EQ(loader.blockSize(), kModelTable[0].flash.blockSize);
	EXPECT_EQ(modelTypeOfUsage(kFirstModelUsage), 0);
	EXPECT_EQ(modelTypeOfUsage(kLastModelUsage + 1), -1);
	EXPECT_EQ(nbsim::simModelByCode("OXQ3"), nullptr);
}

} // namespace
