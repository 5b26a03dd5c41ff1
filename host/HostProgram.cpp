/*
 * Takes one bundle through the full host sequence and turns the outcome into an exit code. Each
 * pass loads the module, reports on it, creates an instance, starts it, processes blocks,
 * round-trips the states and may open the editor. A failing step leaves its reason in a shared
 * error string, which is printed once before the pass ends. Scopes and destructors do the
 * teardown, so early returns need no cleanup of their own. Further passes follow only while the
 * last one succeeded and no stop signal has arrived.
 */
#include "host/HostProgram.h"

#include "host/EditorHost.h"
#include "host/PluginInstance.h"
#include "host/PluginReport.h"
#include "host/ProcessDriver.h"
#include "host/StateRoundTrip.h"
#include "host/StopSignals.h"

#include "platform/vst3/hosting/hostapplication.h"
#include "platform/vst3/hosting/module.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace NotaboardHost {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Serves as the block size announced in ProcessSetup, the size of the driver's buffers and the
// length of each process call; these have to agree.
constexpr int32 kBlock = 1024;

// Gives the first automatable parameter whose bypass flag equals the argument, or nothing when
// there is none.
std::optional<ParamID> findParameter(const PluginInstance& instance, bool bypass)
{
	for (const ParameterInfo& p : instance.parameters())
	{
		bool isBypass = (p.flags & ParameterInfo::kIsBypass) != 0;
		if (isBypass == bypass && (p.flags & ParameterInfo::kCanAutomate))
			return p.id;
	}
	return std::nullopt;
}

// Blocks in place with a test signal; the first ones carry a parameter
// change, a note-on and a note-off, and switch bypass on and off again.
bool runBlocks(const PluginInstance& instance, int blocks, std::ostream& out, std::string& error)
{
	ProcessDriver driver(instance.processor(), kBlock);
	std::optional<ParamID> level = findParameter(instance, false);
	std::optional<ParamID> bypass = findParameter(instance, true);
	// The processor gets the change through the queue of the next block, the controller directly.
	// A plug-in without such a parameter just skips the step.
	auto send = [&](std::optional<ParamID> id, ParamValue value) {
		if (!id)
			return;
		driver.addParameterChange(*id, value);
		instance.controller()->setParamNormalized(*id, value); // the host mirrors what it automates
	};
	int unchanged = 0;
	for (int block = 0; block < blocks; ++block)
	{
		driver.fillTestSignal();
		// The driver works in place by default, so process() overwrites the input; the comparison
		// below needs this copy taken beforehand.
		std::vector<float> before[ProcessDriver::kChannels];
		for (int32 c = 0; c < ProcessDriver::kChannels; ++c)
			before[c].assign(driver.input(c), driver.input(c) + kBlock);
		// Each step belongs to a fixed block number, so a short run leaves out the later ones:
		// with --blocks 2 bypass is not touched.
		switch (block)
		{
		case 0:
			send(level, 1.0);
			driver.addEvent(EventList::noteOn(0, 0, 60, 0.25f));
			break;
		case 1:
			driver.addEvent(EventList::noteOff(16, 0, 60));
			break;
		case 2:
			send(bypass, 1.0);
			break;
		case 3:
			send(bypass, 0.0);
			break;
		default:
			break;
		}
		tresult r = driver.process(kBlock);
		if (r != kResultOk)
		{
			error = "process (block " + std::to_string(block) + "): " + resultText(r);
			return false;
		}
		// The comparison is exact, so one differing sample in either channel makes the block
		// "changed".
		bool same = true;
		for (int32 c = 0; c < ProcessDriver::kChannels; ++c)
			same = same && std::equal(before[c].begin(), before[c].end(), driver.output(c));
		unchanged += same ? 1 : 0;
		out << "process: block " << block << " of " << kBlock << " samples in place: output "
		    << (same ? "unchanged" : "changed") << ", silence flags " << driver.outputBus().silenceFlags
		    << ", " << driver.outputChanges().getParameterCount() << " output parameter changes\n";
	}
	out << "process: " << unchanged << " of " << blocks << " blocks passed the input through unchanged\n";
	return true;
}

int openEditor(const PluginInstance& instance, const HostOptions& options, int stopDescriptor,
               std::ostream& out, std::ostream& err)
{
	if (options.editor == EditorMode::Off)
		return kExitOk;
	const char* display = std::getenv("DISPLAY");
	if (options.editor == EditorMode::IfAvailable && (!display || !*display))
	{
		out << "editor: not opened, DISPLAY is not set\n";
		return kExitOk;
	}
	// createView hands over a reference, which adopt takes without adding another. The lambda also
	// goes to runEditor, which can use it to make further views; it refers to the instance, which
	// must outlive that call.
	const ViewMaker makeView = [&instance] {
		return IPtr<IPlugView>::adopt(instance.controller()->createView(kEditor));
	};
	auto view = makeView();
	if (!view)
	{
		if (options.editor == EditorMode::Required)
		{
			err << "notaboard-host: the controller offers no \"editor\" view\n";
			return kExitNoEditor;
		}
		out << "editor: the controller offers no \"editor\" view\n";
		return kExitOk;
	}
	out << "editor: opening the \"editor\" view\n";
	// Makes the lines so far visible before runEditor takes over.
	out.flush();
	EditorOptions editorOptions = options.editorOptions;
	editorOptions.stopDescriptor = stopDescriptor;
	int code = runEditor(std::move(view), editorOptions, makeView);
	out << "editor: closed" << (code == 0 ? "" : " with an error") << '\n';
	return code;
}

// The module loaded, run and unloaded once.
int runModule(const HostOptions& options, int stopDescriptor, std::ostream& out, std::ostream& err)
{
	std::string error;
	auto module = Hosting::Module::load(options.bundle, error);
	if (!module)
	{
		err << "notaboard-host: " << error << '\n';
		return kExitFailed;
	}
	out << "module: " << module->path() << '\n';
	printFactory(module->factory(), out);

	// The inner scope destroys the instance and then the context, while the module declared
	// outside it is still loaded; the plug-in's code is needed until its objects are released.
	int code = kExitOk;
	{
		auto context = owned<HostApplication>("Notaboard Host");
		auto instance = PluginInstance::create(module->factory(), context->unknown(), error, &out);
		if (!instance)
		{
			err << "notaboard-host: " << error << '\n';
			return kExitFailed;
		}
		printInstance(*instance, out);

		ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
		SavedStates saved;
		// The || chain keeps the order and stops at the first failure, so the error text belongs
		// to the step that failed.
		if (!instance->start(setup, error) || !runBlocks(*instance, options.blocks, out, error) ||
		    !roundTripStates(*instance, saved, error))
		{
			err << "notaboard-host: " << error << '\n';
			return kExitFailed;
		}
		out << "state: processor " << saved.component.size() << " bytes, controller "
		    << saved.controller.size() << " bytes, both unchanged after saving, loading and saving again\n";

		code = openEditor(*instance, options, stopDescriptor, out, err);
	}
	out << "module: unloaded\n";
	return code;
}

} // namespace

int runHost(const HostOptions& options, std::ostream& out, std::ostream& err)
{
	// A stop signal closes the editor and ends the reloads.
	StopSignals stop;
	int code = runModule(options, stop.descriptor(), out, err);
	// The first run is not counted: --reload 2 gives up to three runs. The code returned is that
	// of the last run made.
	for (int n = 1; n <= options.reloads && code == kExitOk && !stop.received(); ++n)
	{
		out << "module: loading again (" << n << " of " << options.reloads << ")\n";
		code = runModule(options, stop.descriptor(), out, err);
	}
	return code;
}

} // namespace NotaboardHost
