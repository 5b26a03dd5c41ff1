#pragma once
// One plug-in instance driven the way a real host drives it: the processor
// and its controller created from the factory, initialised with the host
// context, connected, synchronised, activated for processing, and torn down
// in the reverse order.
#include "host/ComponentHandler.h"

#include "platform/vst3/abi/vst3.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace NotaboardHost {

class PluginInstance
{
public:
	// Creates the first audio processor class of `factory` and its edit
	// controller, and runs the instantiate sequence up to the controller's
	// copy of the processor state. Null with `error` set on any failure
	// (what was created is torn down again). `log`, when given, receives one
	// line per step.
	static std::unique_ptr<PluginInstance> create(Steinberg::IPluginFactory* factory,
	                                              Steinberg::FUnknown* hostContext, std::string& error,
	                                              std::ostream* log = nullptr);
	~PluginInstance();
	PluginInstance(const PluginInstance&) = delete;
	PluginInstance& operator=(const PluginInstance&) = delete;

	// Activates the buses, sets up processing (stereo in and out), then
	// setActive(1) and setProcessing(1).
	bool start(const Steinberg::Vst::ProcessSetup& setup, std::string& error);
	// setProcessing(0), setActive(0) and the buses off; nothing when stopped.
	void stop();
	bool running() const { return active; }

	Steinberg::Vst::IComponent* component() const { return comp.get(); }
	Steinberg::Vst::IAudioProcessor* processor() const { return audio.get(); }
	Steinberg::Vst::IEditController* controller() const { return edit.get(); }
	ComponentHandler& handler() const { return *componentHandler.get(); }

	const Steinberg::PClassInfo& processorClass() const { return processorInfo; }
	const std::vector<Steinberg::Vst::BusInfo>& buses() const { return busInfos; }
	const std::vector<Steinberg::Vst::ParameterInfo>& parameters() const { return parameterInfos; }

private:
	PluginInstance() = default;
	bool instantiate(Steinberg::IPluginFactory* factory, Steinberg::FUnknown* hostContext,
	                 std::string& error);
	void say(const std::string& line) const;

	std::ostream* log = nullptr;
	Steinberg::PClassInfo processorInfo{};
	Steinberg::IPtr<Steinberg::Vst::IComponent> comp;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> audio;
	Steinberg::IPtr<Steinberg::Vst::IEditController> edit;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> componentPoint;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> controllerPoint;
	Steinberg::IPtr<ComponentHandler> componentHandler;
	bool componentInitialized = false;
	bool controllerInitialized = false;
	bool singleObject = false; // the processor is its own controller
	bool connected = false;
	bool active = false;
	std::vector<Steinberg::Vst::BusInfo> busInfos;
	std::vector<Steinberg::Vst::ParameterInfo> parameterInfos;
};

} // namespace NotaboardHost
