/*
 * Loads the module and the host object once for a whole suite and keeps them in static members,
 * while every test gets its own plug-in instance. The environment is set before the load, so the
 * module sees no display and a temporary home directory from its first line on. Teardown runs the
 * other way: the instance goes after each test, then the host object, then the module, and last
 * the directory. The remaining helpers turn processor states into bytes and back, and send text
 * messages through the host's own message class.
 */
#include "tests/host/ModuleFixture.h"
#include "tests/support/ProgramPath.h"

#include "platform/vst3/strings.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace NotaboardTest {

void ModuleTest::SetUpTestSuite()
{
	::unsetenv("DISPLAY");
	// mkdtemp writes the final name over the X characters, so this must be a writable array and
	// not a pointer to a literal.
	char pattern[] = "/tmp/notaboard-host-test-XXXXXX";
	ASSERT_NE(::mkdtemp(pattern), nullptr);
	home = pattern;
	::setenv("HOME", home.c_str(), 1);

	std::string error;
	loaded = Hosting::Module::load(test_support::programPath(NOTABOARD_TEST_BUNDLE), error);
	// A failure here leaves only this function and the tests still start, which is why SetUp
	// checks the module again.
	ASSERT_TRUE(loaded) << error;
	host = owned<HostApplication>("Notaboard Test Host");
}

void ModuleTest::TearDownTestSuite()
{
	host.reset();
	loaded.reset();
	// With an error code, remove_all reports a failure without throwing, so leftover files cannot
	// fail the suite.
	std::error_code ignored;
	std::filesystem::remove_all(home, ignored);
}

std::unique_ptr<NotaboardHost::PluginInstance> ModuleTest::makeInstance()
{
	std::string error;
	auto made = NotaboardHost::PluginInstance::create(factory(), host->unknown(), error);
	// ASSERT cannot be used in a function that returns a value. A failure is recorded and null is
	// returned, so callers check the result themselves.
	EXPECT_TRUE(made) << error;
	return made;
}

void ModuleTest::SetUp()
{
	ASSERT_TRUE(loaded) << "the module did not load";
	instance = makeInstance();
	ASSERT_TRUE(instance);
}

void ModuleTest::TearDown() { instance.reset(); }

void ModuleTest::startProcessing(int32 sampleSize)
{
	ProcessSetup setup{kRealtime, sampleSize, 1024, 48000.0};
	std::string error;
	ASSERT_TRUE(instance->start(setup, error)) << error;
}

ModuleTest::ProcessorState ModuleTest::processorState()
{
	auto stream = owned<MemoryStream>();
	EXPECT_EQ(component()->getState(stream.get()), kResultOk);
	ProcessorState s;
	const std::vector<char>& b = stream->bytes();
	EXPECT_EQ(b.size(), 12u);
	// The size check above does not stop the function, so this one keeps the copies inside the
	// buffer. A short state leaves all fields at 0.
	if (b.size() >= 12)
	{
		std::memcpy(&s.gain, b.data(), 4);
		std::memcpy(&s.gainReduction, b.data() + 4, 4);
		std::memcpy(&s.bypass, b.data() + 8, 4);
	}
	return s;
}

// Builds the layout that processorState reads: three 4-byte values at offsets 0, 4 and 8, in the
// machine's byte order.
std::vector<char> ModuleTest::processorStateBytes(float gain, float gainReduction, int32 bypass)
{
	std::vector<char> b(12);
	std::memcpy(b.data(), &gain, 4);
	std::memcpy(b.data() + 4, &gainReduction, 4);
	std::memcpy(b.data() + 8, &bypass, 4);
	return b;
}

std::vector<char> ModuleTest::controllerStateBytes()
{
	auto stream = owned<MemoryStream>();
	EXPECT_EQ(controller()->getState(stream.get()), kResultOk);
	return stream->bytes();
}

void ModuleTest::sendText(IConnectionPoint* to, const char* text)
{
	void* obj = nullptr;
	ASSERT_EQ(host->createInstance(const_cast<char*>(IMessage::iid.data),
	                               const_cast<char*>(IMessage::iid.data), &obj),
	          kResultOk);
	// createInstance has already counted a reference for the caller. Adopting it avoids a second
	// count, which would leak the message.
	auto message = IPtr<IMessage>::adopt(static_cast<IMessage*>(obj));
	message->setMessageID("TextMessage");
	message->getAttributes()->setString("Text", toUtf16(text).c_str());
	EXPECT_EQ(to->notify(message.get()), kResultOk);
}

} // namespace NotaboardTest
