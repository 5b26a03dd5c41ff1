#pragma once
// Loads the built bundle once per test suite, the way a host does, and gives
// each test a fresh processor and controller.
#include "host/PluginInstance.h"

#include "platform/vst3/abi/vst3.h"
#include "platform/vst3/hosting/hostapplication.h"
#include "platform/vst3/hosting/memorystream.h"
#include "platform/vst3/hosting/module.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace NotaboardTest {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Ids of the module's parameters.
inline constexpr ParamID kGain = 0;
inline constexpr ParamID kVuPPM = 1;
inline constexpr ParamID kBypass = 2;

class ModuleTest : public ::testing::Test
{
protected:
	// No X display (hosts scan modules without one) and a HOME of our own.
	static void SetUpTestSuite();
	static void TearDownTestSuite();
	void SetUp() override;
	void TearDown() override;

	static Hosting::Module& module() { return *loaded; }
	static IPluginFactory* factory() { return loaded->factory(); }

	NotaboardHost::PluginInstance& plugin() { return *instance; }
	IComponent* component() { return instance->component(); }
	IAudioProcessor* processor() { return instance->processor(); }
	IEditController* controller() { return instance->controller(); }

	// Another processor and controller from the same factory.
	static std::unique_ptr<NotaboardHost::PluginInstance> makeInstance();

	// start() with 1024 samples at 48000 Hz and the given sample size.
	void startProcessing(int32 sampleSize = kSample32);

	// The processor's state: gain, gain reduction, bypass.
	struct ProcessorState
	{
		float gain = 0;
		float gainReduction = 0;
		int32 bypass = 0;
	};
	ProcessorState processorState();
	static std::vector<char> processorStateBytes(float gain, float gainReduction, int32 bypass);
	std::vector<char> controllerStateBytes();

	// Sends the text message the controller's UI would send to the processor.
	void sendText(IConnectionPoint* to, const char* text);

private:
	static inline std::unique_ptr<Hosting::Module> loaded;
	static inline IPtr<HostApplication> host;
	static inline std::string home;
	std::unique_ptr<NotaboardHost::PluginInstance> instance;
};

inline IPtr<MemoryStream> streamOf(std::vector<char> bytes) { return owned<MemoryStream>(std::move(bytes)); }

} // namespace NotaboardTest
