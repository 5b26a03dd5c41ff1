// The factory and the two registered classes, as hosts read them.
#include "tests/host/ModuleFixture.h"
#include "tests/support/ProgramPath.h"

#include "platform/vst3/strings.h"

#include <cstring>
#include <string_view>

namespace NotaboardTest {
namespace {

// Reads a fixed-size character field up to its terminator, or up to its capacity if it has none,
// so a completely filled field is not read past its end.
std::string_view text(const char* s, size_t capacity) { return {s, strnlen(s, capacity)}; }

struct ClassRow
{
	const char* category;
	const char* name;
	uint32 classFlags;
	const char* subCategories;
};

// The position in this table is the class index in the factory: the processor is 0 and the
// controller is 1. Other tests here fetch the classes by these numbers, so the order matters.
const ClassRow kClasses[] = {
    {"Audio Module Class", "Notaboard VST3", kDistributable, "Fx"},
    {"Component Controller Class", "Notaboard VST3Controller", 0, ""},
};

using FactoryTest = ModuleTest;

TEST_F(FactoryTest, FactoryInfoNamesTheVendorAndUnicodeStrings)
{
	PFactoryInfo info{};
	ASSERT_EQ(factory()->getFactoryInfo(&info), kResultOk);
	EXPECT_EQ(text(info.vendor, sizeof info.vendor), "Quartzvale");
	EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
	// strnlen returns the full size only when no terminator is found. These two checks therefore
	// ask for a terminated field and leave its text open.
	EXPECT_NE(strnlen(info.url, sizeof info.url), sizeof info.url);
	EXPECT_NE(strnlen(info.email, sizeof info.email), sizeof info.email);
}

// Reads every class through all three info structures, since a host may use any of them. They must
// agree on the class id and name, and the two later ones also on the versions.
TEST_F(FactoryTest, ClassesInOrderWithTheirInfos)
{
	auto factory3 = queryPtr<IPluginFactory3>(factory());
	ASSERT_TRUE(factory3) << "hosts read the class infos through IPluginFactory2 and 3";
	ASSERT_EQ(factory()->countClasses(), 2);
	for (int32 i = 0; i < 2; ++i)
	{
		SCOPED_TRACE(kClasses[i].name);
		PClassInfo c{};
		ASSERT_EQ(factory()->getClassInfo(i, &c), kResultOk);
		EXPECT_EQ(text(c.category, sizeof c.category), kClasses[i].category);
		EXPECT_EQ(text(c.name, sizeof c.name), kClasses[i].name);
		EXPECT_EQ(c.cardinality, PClassInfo::kManyInstances);

		PClassInfo2 c2{};
		ASSERT_EQ(factory3->getClassInfo2(i, &c2), kResultOk);
		// A class id is 16 raw bytes that may include zeros, so it is compared with memcmp and not
		// as text.
		EXPECT_EQ(std::memcmp(c2.cid, c.cid, 16), 0);
		EXPECT_EQ(text(c2.name, sizeof c2.name), kClasses[i].name);
		EXPECT_EQ(c2.classFlags, kClasses[i].classFlags);
		EXPECT_EQ(text(c2.subCategories, sizeof c2.subCategories), kClasses[i].subCategories);
		EXPECT_EQ(text(c2.version, sizeof c2.version), "1.0.0.0");
		EXPECT_EQ(text(c2.sdkVersion, sizeof c2.sdkVersion), "VST 3.7.5");

		PClassInfoW w{};
		ASSERT_EQ(factory3->getClassInfoUnicode(i, &w), kResultOk);
		EXPECT_EQ(std::memcmp(w.cid, c.cid, 16), 0);
		EXPECT_EQ(toUtf8(w.name, 64), kClasses[i].name);
		EXPECT_EQ(toUtf8(w.version, 64), "1.0.0.0");
		EXPECT_EQ(toUtf8(w.sdkVersion, 64), "VST 3.7.5");
	}
	PClassInfo beyond{};
	// The valid indexes are 0 and 1, so 2 and -1 are the nearest values outside the range on
	// either side.
	EXPECT_NE(factory()->getClassInfo(2, &beyond), kResultOk);
	EXPECT_NE(factory()->getClassInfo(-1, &beyond), kResultOk);
}

// A host creates the processor first and asks it which controller belongs to it. The id it gives
// must be that of class 1, or the host could not create the matching controller.
TEST_F(FactoryTest, ProcessorNamesTheControllerClass)
{
	PClassInfo processorClass{}, controllerClass{};
	ASSERT_EQ(factory()->getClassInfo(0, &processorClass), kResultOk);
	ASSERT_EQ(factory()->getClassInfo(1, &controllerClass), kResultOk);
	EXPECT_NE(std::memcmp(processorClass.cid, controllerClass.cid, 16), 0);

	TUID named{};
	ASSERT_EQ(component()->getControllerClassId(named), kResultOk);
	EXPECT_EQ(std::memcmp(named, controllerClass.cid, 16), 0);
}

TEST_F(FactoryTest, CreateInstanceRefusesUnknownClassesAndInterfaces)
{
	PClassInfo processorClass{};
	ASSERT_EQ(factory()->getClassInfo(0, &processorClass), kResultOk);
	char unknownClass[16] = {1, 2, 3};
	// The pointer starts as a non-null dummy that is never dereferenced. Finding it null
	// afterwards proves that the refused call cleared it.
	void* obj = reinterpret_cast<void*>(1);
	EXPECT_NE(factory()->createInstance(unknownClass, IComponent::iid, &obj), kResultOk);
	EXPECT_EQ(obj, nullptr);
	obj = reinterpret_cast<void*>(1);
	// Here the class exists but the processor does not offer the requested interface, so the
	// refusal has a different cause from the one above.
	EXPECT_NE(factory()->createInstance(processorClass.cid, IPlugView::iid, &obj), kResultOk);
	EXPECT_EQ(obj, nullptr);
}

TEST_F(FactoryTest, GetPluginFactoryGivesTheSameFactoryEachTime)
{
	using GetFactory = IPluginFactory* (*)();
	auto get = reinterpret_cast<GetFactory>(module().symbol("GetPluginFactory"));
	ASSERT_NE(get, nullptr);
	IPluginFactory* again = get();
	EXPECT_EQ(again, factory());
	// GetPluginFactory hands out a reference that the caller owns, so this one is given back. The
	// fixture keeps its own.
	again->release();
	// VST 3 modules on Linux export these two functions next to the factory function, and hosts
	// call them around the module's use.
	EXPECT_NE(module().symbol("ModuleEntry"), nullptr);
	EXPECT_NE(module().symbol("ModuleExit"), nullptr);
}

TEST_F(FactoryTest, SecondLoadAndUnloadLeavesTheModuleWorking)
{
	// Hosts that scan while a project is open load the module twice; the
	// second unload must not end what the first load still uses.
	{
		std::string error;
		auto again = Hosting::Module::load(test_support::programPath(NOTABOARD_TEST_BUNDLE), error);
		ASSERT_TRUE(again) << error;
		// An equal pointer shows that the second load reached the library already in the process
		// and not a second copy of it.
		EXPECT_EQ(again->factory(), factory());
		auto host = owned<HostApplication>();
		// Locals are destroyed in reverse order, so the instance goes before the host object and
		// the module it depends on.
		auto other = NotaboardHost::PluginInstance::create(again->factory(), host->unknown(), error);
		ASSERT_TRUE(other) << error;
	}
	// From here on the second load is gone. The fixture's instance must still start, take a state
	// and report it, and the factory must still create new instances.
	startProcessing();
	auto state = streamOf(processorStateBytes(0.5f, 0.f, 0));
	EXPECT_EQ(component()->setState(state.get()), kResultOk);
	EXPECT_FLOAT_EQ(processorState().gain, 0.5f);
	auto fresh = makeInstance();
	ASSERT_TRUE(fresh);
	EXPECT_EQ(fresh->controller()->getParameterCount(), 3);
}

// Changes the state of the fixture's processor and controller, then checks that a second pair
// still has the starting values: gain 1, no reduction and no bypass.
TEST_F(FactoryTest, InstancesShareNoState)
{
	auto other = makeInstance();
	ASSERT_TRUE(other);
	auto state = streamOf(processorStateBytes(0.2f, 0.1f, 1));
	ASSERT_EQ(component()->setState(state.get()), kResultOk);
	ASSERT_EQ(controller()->setParamNormalized(kGain, 0.2), kResultOk);

	auto otherState = owned<MemoryStream>();
	ASSERT_EQ(other->component()->getState(otherState.get()), kResultOk);
	EXPECT_EQ(otherState->bytes(), processorStateBytes(1.f, 0.f, 0));
	EXPECT_DOUBLE_EQ(other->controller()->getParamNormalized(kGain), 1.0);
}

TEST_F(FactoryTest, ProcessorRefusesTheControllerInterface)
{
	// Hosts ask the processor first: a separate controller object is used.
	EXPECT_FALSE(queryPtr<IEditController>(component()));
	EXPECT_TRUE(queryPtr<IConnectionPoint>(component()));
	EXPECT_TRUE(queryPtr<IMidiMapping>(controller()));
	EXPECT_TRUE(queryPtr<IEditControllerHostEditing>(controller()));
	EXPECT_TRUE(queryPtr<IUnitInfo>(controller()));
}

} // namespace
} // namespace NotaboardTest
