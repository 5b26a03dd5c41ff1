/*
 * Builds a plug-in's processor and controller from the factory, starts and stops processing, and
 * takes everything down again. Creation stops at the first failing step, and flags record which
 * steps have taken effect. The destructor reads those flags, so it handles a half-built instance
 * as well as a complete one. A plug-in may also be a single object that is both processor and
 * controller; it then gets no second initialize, connection, state copy or terminate.
 */
#include "host/PluginInstance.h"

#include "host/PluginReport.h"

#include "platform/vst3/hosting/memorystream.h"
#include "platform/vst3/strings.h"

#include <cstring>
#include <utility>

namespace NotaboardHost {

using namespace Steinberg;
using namespace Steinberg::Vst;

void PluginInstance::say(const std::string& line) const
{
	if (log)
		*log << line << '\n';
}

// The log is only borrowed and must outlive the instance, because the destructor still writes to
// it.
std::unique_ptr<PluginInstance> PluginInstance::create(IPluginFactory* factory, FUnknown* hostContext,
                                                       std::string& error, std::ostream* log)
{
	std::unique_ptr<PluginInstance> instance(new PluginInstance);
	instance->log = log;
	if (!instance->instantiate(factory, hostContext, error))
		return nullptr; // the destructor tears down what was made
	return instance;
}

bool PluginInstance::instantiate(IPluginFactory* factory, FUnknown* hostContext, std::string& error)
{
	auto fail = [&error](std::string why) {
		error = std::move(why);
		return false;
	};
	if (!factory)
		return fail("no plug-in factory");

	bool found = false;
	for (int32 i = 0; i < factory->countClasses() && !found; ++i)
	{
		PClassInfo info{};
		// The comparison is bounded by the field size, as the category may fill its array without
		// a terminator. Classes whose info cannot be read are passed over.
		if (factory->getClassInfo(i, &info) == kResultOk &&
		    std::strncmp(info.category, kVstAudioEffectClass, sizeof info.category) == 0)
		{
			processorInfo = info;
			found = true;
		}
	}
	if (!found)
		return fail("the factory has no \"Audio Module Class\"");

	void* obj = nullptr;
	tresult r = factory->createInstance(processorInfo.cid, IComponent::iid, &obj);
	if (r != kResultOk || !obj)
		return fail("createInstance of the processor: " + resultText(r));
	comp = IPtr<IComponent>::adopt(static_cast<IComponent*>(obj));
	if ((r = comp->initialize(hostContext)) != kResultOk)
		return fail("processor initialize: " + resultText(r));
	// Set only after initialize succeeded, so that the destructor does not call terminate on a
	// component that refused to initialise.
	componentInitialized = true;
	say("processor: created and initialised");

	audio = queryPtr<IAudioProcessor>(comp.get());
	if (!audio)
		return fail("the processor does not offer IAudioProcessor");

	// A component that answers for IEditController itself is its own controller; otherwise the
	// controller is a separate class named by the component.
	edit = queryPtr<IEditController>(comp.get());
	singleObject = static_cast<bool>(edit);
	if (!singleObject)
	{
		TUID controllerCid{};
		if ((r = comp->getControllerClassId(controllerCid)) != kResultOk)
			return fail("getControllerClassId: " + resultText(r));
		// Still holds the component's pointer; cleared so that the null test below judges the
		// controller alone.
		obj = nullptr;
		r = factory->createInstance(controllerCid, IEditController::iid, &obj);
		if (r != kResultOk || !obj)
			return fail("createInstance of the controller: " + resultText(r));
		edit = IPtr<IEditController>::adopt(static_cast<IEditController*>(obj));
		if ((r = edit->initialize(hostContext)) != kResultOk)
			return fail("controller initialize: " + resultText(r));
		controllerInitialized = true;
		say("controller: created and initialised");
	}

	componentHandler = owned<ComponentHandler>();
	if ((r = edit->setComponentHandler(componentHandler.get())) != kResultOk)
		return fail("setComponentHandler: " + resultText(r));

	for (MediaType type : {kAudio, kEvent})
	{
		for (BusDirection dir : {kInput, kOutput})
		{
			for (int32 i = 0; i < comp->getBusCount(type, dir); ++i)
			{
				BusInfo bus{};
				if ((r = comp->getBusInfo(type, dir, i, bus)) != kResultOk)
					return fail("getBusInfo: " + resultText(r));
				busInfos.push_back(bus);
			}
		}
	}

	if (!singleObject)
	{
		componentPoint = queryPtr<IConnectionPoint>(comp.get());
		controllerPoint = queryPtr<IConnectionPoint>(edit.get());
		// Connecting is optional: when either side lacks a connection point, the step is skipped
		// without an error.
		if (componentPoint && controllerPoint)
		{
			if ((r = componentPoint->connect(controllerPoint.get())) != kResultOk)
				return fail("connecting the processor to the controller: " + resultText(r));
			// Set between the two calls, so that the first connection is undone even when the
			// second one fails.
			connected = true;
			if ((r = controllerPoint->connect(componentPoint.get())) != kResultOk)
				return fail("connecting the controller to the processor: " + resultText(r));
			say("processor and controller: connected");
		}
	}

	for (int32 i = 0; i < edit->getParameterCount(); ++i)
	{
		ParameterInfo info{};
		if ((r = edit->getParameterInfo(i, info)) != kResultOk)
			return fail("getParameterInfo(" + std::to_string(i) + "): " + resultText(r));
		parameterInfos.push_back(info);
	}

	auto state = owned<MemoryStream>();
	if ((r = comp->getState(state.get())) != kResultOk)
		return fail("processor getState: " + resultText(r));
	// getState leaves the stream at its end; without the rewind the controller would find nothing
	// to read.
	state->rewind();
	if (!singleObject && (r = edit->setComponentState(state.get())) != kResultOk)
		return fail("controller setComponentState: " + resultText(r));
	say("controller: synchronised with the processor state (" + std::to_string(state->bytes().size()) +
	    " bytes)");
	return true;
}

bool PluginInstance::start(const ProcessSetup& setup, std::string& error)
{
	auto fail = [&error](std::string why) {
		error = std::move(why);
		return false;
	};
	// A second start reports success without applying the new setup; call stop() first to change
	// it.
	if (active)
		return true;
	const std::pair<MediaType, BusDirection> kinds[] = {
	    {kEvent, kInput}, {kAudio, kInput}, {kAudio, kOutput}};
	for (auto [type, dir] : kinds)
	{
		for (int32 i = 0; i < comp->getBusCount(type, dir); ++i)
		{
			tresult r = comp->activateBus(type, dir, i, 1);
			if (r != kResultOk)
				return fail("activateBus: " + resultText(r));
		}
	}
	// setupProcessing takes a non-const reference, so it gets a copy of the caller's setup.
	ProcessSetup copy = setup;
	tresult r = audio->setupProcessing(copy);
	if (r != kResultOk)
		return fail("setupProcessing: " + resultText(r));
	SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
	if ((r = audio->setBusArrangements(&in, 1, &out, 1)) != kResultOk)
		return fail("setBusArrangements(stereo, stereo): " + resultText(r));
	if ((r = comp->setActive(1)) != kResultOk)
		return fail("setActive(1): " + resultText(r));
	// Set before setProcessing, so that stop() deactivates the component even if that call fails.
	active = true;
	// Processors without a processing switch answer "not implemented".
	r = audio->setProcessing(1);
	if (r != kResultOk && r != kNotImplemented)
		return fail("setProcessing(1): " + resultText(r));
	say("processing: started, latency " + std::to_string(audio->getLatencySamples()) + " samples");
	return true;
}

// Undoes start() from the processing switch back to setActive. Results are ignored, as teardown
// has to go on, and a second call does nothing.
void PluginInstance::stop()
{
	if (!active)
		return;
	if (comp->getBusCount(kEvent, kInput) > 0)
		comp->activateBus(kEvent, kInput, 0, 0);
	audio->setProcessing(0);
	comp->setActive(0);
	active = false;
	say("processing: stopped");
}

// Order matters: processing stops first, then the two sides are disconnected, and the controller
// lets go of the handler and terminates before the processor does.
PluginInstance::~PluginInstance()
{
	stop();
	if (connected)
	{
		componentPoint->disconnect(controllerPoint.get());
		controllerPoint->disconnect(componentPoint.get());
	}
	// The controller must drop its pointer to the handler before the handler is released further
	// down.
	if (edit && componentHandler)
		edit->setComponentHandler(nullptr);
	if (controllerInitialized)
		edit->terminate();
	// Extra interface pointers go before the component terminates. For a single object, edit is
	// one more reference to the component, and comp keeps it alive until the end.
	controllerPoint.reset();
	edit.reset();
	audio.reset();
	componentPoint.reset();
	if (componentInitialized)
		comp->terminate();
	comp.reset();
	componentHandler.reset();
	say("processor and controller: terminated and released");
}

} // namespace NotaboardHost
