/*
 * Collects the plug-in's parameter edits in arrival order and its restart flags, under one mutex,
 * until the host asks for them.
 */
#include "host/ComponentHandler.h"

#include <utility>

namespace NotaboardHost {

using namespace Steinberg;

tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue value)
{
	std::lock_guard<std::mutex> guard(lock);
	edits.push_back({id, value});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
	std::lock_guard<std::mutex> guard(lock);
	restarts |= flags;
	return kResultOk;
}

std::vector<ComponentHandler::Edit> ComponentHandler::takeEdits()
{
	std::lock_guard<std::mutex> guard(lock);
	// Leaves the list empty, so each edit is handed out once; restart flags stay set.
	return std::exchange(edits, {});
}

int32 ComponentHandler::restartFlags() const
{
	std::lock_guard<std::mutex> guard(lock);
	return restarts;
}

} // namespace NotaboardHost
