// The module's factory through direct calls: what scanners read first.
#include "module/ModuleIds.h"
#include "platform/vst3/abi/vst3.h"
#include "platform/vst3/sdk/fobject.h"
#include "platform/vst3/sdk/moduleexports.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Asks the plug-in factory, made anew for each test, for its descriptions and objects and compares
// them with fixed values. Two pointers reach it, one through the base interface and one through
// the IPluginFactory3 queried from it, which adds the later class records and the host context.
// The tests then check class listing, creation by class id, refusals and reference counts.
class Factory : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The new factory arrives with a reference the caller owns; adopt takes it over without
		// adding one, so the last reset really destroys the factory.
		factory = IPtr<IPluginFactory>::adopt(createModuleFactory());
		factory3 = queryPtr<IPluginFactory3>(factory.get());
		ASSERT_TRUE(factory3);
	}
	IPtr<IPluginFactory> factory;
	IPtr<IPluginFactory3> factory3;
};

TEST_F(Factory, FactoryInfo)
{
	PFactoryInfo info{};
	ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
	EXPECT_STREQ(info.vendor, "Quartzvale");
	EXPECT_STRNE(info.url, "");
	EXPECT_STRNE(info.email, "");
	EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
	EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
}

// Index 0 must be the processor and index 1 the controller, and the three generations of class
// record must agree on each.
TEST_F(Factory, TwoClassesInOrder)
{
	struct Expected
	{
		const FUID& cid;
		const char* category;
		const char* name;
		uint32 flags;
		const char* sub;
		const char16_t* wideName;
	} expected[] = {
	    {Notaboard::ProcessorUID, "Audio Module Class", "Notaboard VST3", 1, "Fx", u"Notaboard VST3"},
	    {Notaboard::ControllerUID, "Component Controller Class", "Notaboard VST3Controller", 0, "",
	     u"Notaboard VST3Controller"},
	};
	ASSERT_EQ(factory->countClasses(), 2);
	for (int32 i = 0; i < 2; ++i)
	{
		const Expected& e = expected[i];
		PClassInfo info{};
		ASSERT_EQ(factory->getClassInfo(i, &info), kResultOk);
		EXPECT_TRUE(iidEqual(info.cid, e.cid.data)) << i;
		EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
		EXPECT_STREQ(info.category, e.category);
		EXPECT_STREQ(info.name, e.name);

		PClassInfo2 info2{};
		ASSERT_EQ(factory3->getClassInfo2(i, &info2), kResultOk);
		EXPECT_EQ(info2.classFlags, e.flags);
		EXPECT_STREQ(info2.subCategories, e.sub);
		EXPECT_STREQ(info2.version, "1.0.0.0");
		EXPECT_STREQ(info2.sdkVersion, "VST 3.7.5");

		PClassInfoW wide{};
		ASSERT_EQ(factory3->getClassInfoUnicode(i, &wide), kResultOk);
		// The wide fields are compared as std::u16string because EXPECT_STREQ takes no char16_t
		// text; category stays narrow even in this record.
		EXPECT_EQ(std::u16string(wide.name), e.wideName);
		EXPECT_EQ(std::u16string(wide.version), u"1.0.0.0");
		EXPECT_EQ(std::u16string(wide.sdkVersion), u"VST 3.7.5");
		EXPECT_STREQ(wide.category, e.category);
	}
	// Valid indexes are 0 and 1, so both one past the end and a negative index are refused.
	PClassInfo info{};
	EXPECT_EQ(factory->getClassInfo(2, &info), kInvalidArgument);
	EXPECT_EQ(factory->getClassInfo(-1, &info), kInvalidArgument);
}

TEST_F(Factory, ProcessorNamesTheController)
{
	void* obj = nullptr;
	ASSERT_EQ(factory->createInstance(Notaboard::ProcessorUID, IComponent::iid, &obj), kResultOk);
	auto component = IPtr<IComponent>::adopt(static_cast<IComponent*>(obj));
	TUID controller{};
	EXPECT_EQ(component->getControllerClassId(controller), kResultTrue);
	EXPECT_TRUE(iidEqual(controller, Notaboard::ControllerUID.data));
}

TEST_F(Factory, CreateInstanceComparesAllSixteenBytes)
{
	// Same bytes up to the last one: not the processor.
	FUID almost = Notaboard::ProcessorUID;
	// Flipping the lowest bit guarantees a different last byte, whatever its value was.
	almost.data[15] ^= 1;
	// A non-null start proves that the failed call itself clears the pointer.
	void* obj = reinterpret_cast<void*>(1);
	EXPECT_EQ(factory->createInstance(almost, IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ(obj, nullptr);

	// A class that does not implement the asked interface.
	obj = reinterpret_cast<void*>(1);
	EXPECT_EQ(factory->createInstance(Notaboard::ControllerUID, IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ(obj, nullptr);

	ASSERT_EQ(factory->createInstance(Notaboard::ControllerUID, IEditController::iid, &obj), kResultOk);
	// The caller holds the only reference.
	EXPECT_EQ(static_cast<IEditController*>(obj)->release(), 0u);
}

// The factory takes one reference to the context and gives it back when destroyed: the count goes
// from 1 to 2 and back to 1.
TEST_F(Factory, KeepsTheHostContext)
{
	struct Context : Implements<IPlugInterfaceSupport>
	{
		tresult PLUGIN_API isPlugInterfaceSupported(const TUID) override { return kResultTrue; }
	};
	auto context = owned<Context>();
	EXPECT_EQ(factory3->setHostContext(context->unknown()), kResultTrue);
	EXPECT_EQ(context->refCount(), 2u);
	// Both pointers hold the same factory, so it goes, and with it its hold on the context, only
	// after the second reset.
	factory3.reset();
	factory.reset();
	EXPECT_EQ(context->refCount(), 1u);
}

} // namespace
