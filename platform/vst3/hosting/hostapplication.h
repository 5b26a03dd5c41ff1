#pragma once
// The host context given to initialize(): a name and the factory of
// messages and attribute lists.
#include "platform/vst3/abi/ivsthostapplication.h"
#include "platform/vst3/sdk/fobject.h"

#include <string>

namespace Steinberg::Vst {

class HostApplication : public Implements<IHostApplication>
{
public:
	explicit HostApplication(std::string name = "Notaboard Host") : name(std::move(name)) {}
	tresult PLUGIN_API getName(String128 out) override;
	// Class id and interface id both IMessage (or both IAttributeList).
	tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) override;

private:
	std::string name;
};

} // namespace Steinberg::Vst
