// Reference counting and interface queries: the pointer handed out for each
// interface must be that base's sub-object, and counts must balance.
#include "module/AGain.h"
#include "module/AGainController.h"
#include "platform/vst3/sdk/fobject.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// ~Probe sets this flag, and probes of other tests set it too, so a test that reads it has to
// clear it first.
bool destroyed = false;

// Both interfaces derive from FUnknown, so the object holds two FUnknown bases and a plain cast to
// FUnknown would be ambiguous; the tests go through unknown() instead. The stream methods are
// stubs, since only the counting and the casts matter here.
class Probe : public Implements<IBStream, ISizeableStream>
{
public:
	~Probe() override { destroyed = true; }
	tresult PLUGIN_API read(void*, int32, int32*) override { return kResultOk; }
	tresult PLUGIN_API write(void*, int32, int32*) override { return kResultOk; }
	tresult PLUGIN_API seek(int64, int32, int64*) override { return kResultOk; }
	tresult PLUGIN_API tell(int64*) override { return kResultOk; }
	tresult PLUGIN_API getStreamSize(int64&) override { return kResultOk; }
	tresult PLUGIN_API setStreamSize(int64) override { return kResultOk; }
};

class ExtendedProbe : public Extends<Probe, IPlugInterfaceSupport>
{
public:
	tresult PLUGIN_API isPlugInterfaceSupported(const TUID) override { return kResultTrue; }
};

template <class I>
I* query(FUnknown* object)
{
	// Starts out non-null, so a refusal that forgets to store null is caught by the check below.
	void* obj = reinterpret_cast<void*>(1);
	tresult result = object->queryInterface(I::iid, &obj);
	EXPECT_EQ(result == kResultOk, obj != nullptr);
	return static_cast<I*>(obj);
}

TEST(FObject, QueryReturnsTheAdjustedSubObjectAndAddsAReference)
{
	destroyed = false;
	// Held by a raw pointer instead of owned(), so that the test can follow the count by hand down
	// to zero.
	auto* probe = new Probe;
	FUnknown* unknown = probe->unknown();

	auto* sizeable = query<ISizeableStream>(unknown);
	ASSERT_NE(sizeable, nullptr);
	EXPECT_EQ(sizeable, static_cast<ISizeableStream*>(probe));
	// ISizeableStream is the second base and lies at another address than IBStream; a query that
	// returned the start of the object would fail here.
	EXPECT_NE(static_cast<void*>(sizeable), static_cast<void*>(static_cast<IBStream*>(probe)));
	EXPECT_EQ(probe->refCount(), 2u);

	// Identity: FUnknown from any interface is the same pointer.
	auto* viaSizeable = query<FUnknown>(sizeable);
	auto* viaStream = query<FUnknown>(static_cast<IBStream*>(probe));
	EXPECT_EQ(viaSizeable, viaStream);
	// One reference from creation, one from the ISizeableStream query and two from the FUnknown
	// queries make four.
	EXPECT_EQ(probe->refCount(), 4u);

	// The releases go through different sub-objects yet count down one shared counter: 3, 2, 1.
	EXPECT_EQ(viaSizeable->release(), 3u);
	EXPECT_EQ(viaStream->release(), 2u);
	EXPECT_EQ(sizeable->release(), 1u);
	EXPECT_FALSE(destroyed);
	// This drops the creation reference and deletes the object, so probe and unknown dangle from
	// here on and only the flag can be looked at.
	EXPECT_EQ(unknown->release(), 0u);
	EXPECT_TRUE(destroyed);
}

TEST(FObject, RefusedQueryStoresNullAndAddsNothing)
{
	auto probe = owned<Probe>();
	void* obj = reinterpret_cast<void*>(1);
	EXPECT_EQ(probe->queryInterface(IComponent::iid, &obj), kNoInterface);
	EXPECT_EQ(obj, nullptr);
	EXPECT_EQ(probe->refCount(), 1u);
	// IBStream is supported, so it is the null out pointer alone that makes this call fail.
	EXPECT_EQ(probe->queryInterface(IBStream::iid, nullptr), kInvalidArgument);
}

TEST(FObject, ExtendsAnswersTheNewAndTheInheritedInterfaces)
{
	auto probe = owned<ExtendedProbe>();
	auto support = queryPtr<IPlugInterfaceSupport>(probe->unknown());
	// Starts from the interface that Extends added and asks for one that Probe brought, so the
	// lookup has to cover both levels.
	auto stream = queryPtr<IBStream>(support.get());
	ASSERT_TRUE(support && stream);
	EXPECT_EQ(support.get(), static_cast<IPlugInterfaceSupport*>(probe.get()));
	EXPECT_EQ(stream.get(), static_cast<IBStream*>(probe.get()));
	// probe, support and stream hold one reference each.
	EXPECT_EQ(probe->refCount(), 3u);
}

// What hosts ask the two classes for, and what they must be refused.
struct QueryCase
{
	const char* name;
	// A reference, so a case needs an id that outlives it; the static iid members do.
	const FUID& iid;
	bool processor;
	bool controller;
};

class ModuleObjectQueries : public ::testing::TestWithParam<QueryCase>
{};

TEST_P(ModuleObjectQueries, AnswerOnlyTheirInterfaces)
{
	const QueryCase& c = GetParam();
	// adopt takes over the reference that createInstance hands out instead of adding one.
	auto processor = IPtr<FUnknown>::adopt(Notaboard::AGain::createInstance(nullptr));
	auto controller = IPtr<FUnknown>::adopt(Notaboard::AGainController::createInstance(nullptr));
	for (auto [object, expected] :
	     {std::pair{processor.get(), c.processor}, std::pair{controller.get(), c.controller}})
	{
		void* obj = nullptr;
		tresult result = object->queryInterface(c.iid, &obj);
		// Comparing two booleans checks the answer and the refusal in one line.
		EXPECT_EQ(result == kResultOk, expected) << c.name;
		// Three references are taken in this block, obj, identity and direct, and each is released
		// at its end.
		if (obj)
		{
			// The interface's own queryInterface leads back to the object.
			auto* asUnknown = static_cast<FUnknown*>(obj);
			void* identity = nullptr;
			ASSERT_EQ(asUnknown->queryInterface(FUnknown::iid, &identity), kResultOk);
			void* direct = nullptr;
			ASSERT_EQ(object->queryInterface(FUnknown::iid, &direct), kResultOk);
			EXPECT_EQ(identity, direct) << c.name;
			static_cast<FUnknown*>(identity)->release();
			static_cast<FUnknown*>(direct)->release();
			asUnknown->release();
		}
	}
}

// The lambda turns the interface name into the test's name, so names must be unique and made of
// characters that GoogleTest accepts. IEditController2 and IPlugView are listed to be refused by
// both classes.
INSTANTIATE_TEST_SUITE_P(
    Vst3, ModuleObjectQueries,
    ::testing::Values(QueryCase{"FUnknown", FUnknown::iid, true, true},
                      QueryCase{"IPluginBase", IPluginBase::iid, true, true},
                      QueryCase{"IComponent", IComponent::iid, true, false},
                      QueryCase{"IAudioProcessor", IAudioProcessor::iid, true, false},
                      QueryCase{"IProcessContextRequirements", IProcessContextRequirements::iid, true, false},
                      QueryCase{"IConnectionPoint", IConnectionPoint::iid, true, true},
                      QueryCase{"IEditController", IEditController::iid, false, true},
                      QueryCase{"IEditController2", IEditController2::iid, false, false},
                      QueryCase{"IUnitInfo", IUnitInfo::iid, false, true},
                      QueryCase{"IMidiMapping", IMidiMapping::iid, false, true},
                      QueryCase{"IEditControllerHostEditing", IEditControllerHostEditing::iid, false, true},
                      QueryCase{"IPlugView", IPlugView::iid, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FObject, InterfacesOfOneObjectAreDistinctSubObjects)
{
	auto processor = IPtr<FUnknown>::adopt(Notaboard::AGain::createInstance(nullptr));
	auto component = queryPtr<IComponent>(processor.get());
	auto audio = queryPtr<IAudioProcessor>(processor.get());
	auto connection = queryPtr<IConnectionPoint>(processor.get());
	ASSERT_TRUE(component && audio && connection);
	// The pointers have unrelated types, so they are compared as plain addresses.
	EXPECT_NE(static_cast<void*>(component.get()), static_cast<void*>(audio.get()));
	EXPECT_NE(static_cast<void*>(audio.get()), static_cast<void*>(connection.get()));
	// Calls through each sub-object reach the same object.
	EXPECT_EQ(audio->canProcessSampleSize(kSample64), kResultTrue);
	EXPECT_EQ(component->getBusCount(kAudio, kInput), 0);
	EXPECT_EQ(connection->connect(nullptr), kInvalidArgument);
}

} // namespace
