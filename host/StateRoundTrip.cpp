/*
 * Captures the processor's and the controller's state as byte vectors, feeds both back through
 * project streams and compares a second capture with the first. Every function stops at the first
 * call that does not return kResultOk and names that call and its result in `error`.
 */
#include "host/StateRoundTrip.h"

#include "host/PluginReport.h"

#include "platform/vst3/hosting/memorystream.h"
#include "platform/vst3/strings.h"

namespace NotaboardHost {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A stream as a host passes it when it loads a project file.
IPtr<MemoryStream> projectStream(const std::vector<char>& bytes)
{
	// Each call builds a new stream, so its reader starts at the first byte whatever an earlier
	// reader consumed.
	auto stream = owned<MemoryStream>(bytes);
	HostAttributeList& attributes = stream->enableAttributes("notaboard-host project");
	attributes.setString(PresetAttributes::kStateType, toUtf16(StateType::kProject).c_str());
	attributes.setString(PresetAttributes::kFilePathStringType, u"/tmp/notaboard-host/project");
	return stream;
}

} // namespace

bool saveStates(const PluginInstance& instance, SavedStates& saved, std::string& error)
{
	auto component = owned<MemoryStream>();
	tresult r = instance.component()->getState(component.get());
	if (r != kResultOk)
	{
		error = "processor getState: " + resultText(r);
		return false;
	}
	auto controller = owned<MemoryStream>();
	if ((r = instance.controller()->getState(controller.get())) != kResultOk)
	{
		error = "controller getState: " + resultText(r);
		return false;
	}
	// Copied only after both halves succeeded: a failure in either leaves `saved` as it was.
	saved.component = component->bytes();
	saved.controller = controller->bytes();
	return true;
}

bool loadStates(const PluginInstance& instance, const SavedStates& saved, std::string& error)
{
	tresult r = instance.component()->setState(projectStream(saved.component).get());
	if (r != kResultOk)
	{
		error = "processor setState: " + resultText(r);
		return false;
	}
	// The processor's bytes, not the controller's, in a second stream, because the processor has
	// already read from the first one.
	if ((r = instance.controller()->setComponentState(projectStream(saved.component).get())) != kResultOk)
	{
		error = "controller setComponentState: " + resultText(r);
		return false;
	}
	if ((r = instance.controller()->setState(projectStream(saved.controller).get())) != kResultOk)
	{
		error = "controller setState: " + resultText(r);
		return false;
	}
	return true;
}

bool roundTripStates(const PluginInstance& instance, SavedStates& saved, std::string& error)
{
	SavedStates again;
	if (!saveStates(instance, saved, error) || !loadStates(instance, saved, error) ||
	    !saveStates(instance, again, error))
		return false;
	// Whole vectors are compared, so a different length counts as a change too. On a mismatch
	// `saved` still holds the first capture.
	if (again.component != saved.component)
	{
		error = "the processor state changed in the round trip";
		return false;
	}
	if (again.controller != saved.controller)
	{
		error = "the controller state changed in the round trip";
		return false;
	}
	return true;
}

} // namespace NotaboardHost
