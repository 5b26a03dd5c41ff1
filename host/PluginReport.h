#pragma once
// What notaboard-host prints about a module and an instance.
#include "host/PluginInstance.h"

#include "platform/vst3/abi/vst3.h"

#include <ostream>
#include <string>

namespace NotaboardHost {

// "ok", "false", "no interface", ... for a result code.
std::string resultText(Steinberg::tresult result);

// Factory info and every class (with the IPluginFactory2 fields when offered).
void printFactory(Steinberg::IPluginFactory* factory, std::ostream& out);

// Buses and parameters of an instance, each parameter with its value shown
// by the controller.
void printInstance(const PluginInstance& instance, std::ostream& out);

} // namespace NotaboardHost
