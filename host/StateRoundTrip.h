#pragma once
// Saves both states of an instance the way a host saves a project, loads
// them back the way it reloads one, and checks that saving again gives the
// same bytes.
#include "host/PluginInstance.h"

#include <string>
#include <vector>

namespace NotaboardHost {

struct SavedStates
{
	std::vector<char> component;  // processor getState
	std::vector<char> controller; // controller getState
};

// Processor getState, then controller getState. False with `error` set
// when either fails.
bool saveStates(const PluginInstance& instance, SavedStates& saved, std::string& error);

// Processor setState (a project stream with "StateType" "Project"),
// controller setComponentState with the same bytes, controller setState.
bool loadStates(const PluginInstance& instance, const SavedStates& saved, std::string& error);

// saveStates, loadStates, saveStates again: the bytes must not change.
bool roundTripStates(const PluginInstance& instance, SavedStates& saved, std::string& error);

} // namespace NotaboardHost
