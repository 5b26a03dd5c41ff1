/*
 * Tells a plug-in the host's name and creates the messages and attribute lists it asks for. The
 * output pointer is cleared before the ids are checked, so a refused request leaves null.
 */
#include "platform/vst3/hosting/hostapplication.h"

#include "platform/vst3/hosting/attributelist.h"
#include "platform/vst3/hosting/hostmessage.h"
#include "platform/vst3/strings.h"

namespace Steinberg::Vst {

tresult PLUGIN_API HostApplication::getName(String128 out)
{
	if (!out)
		return kInvalidArgument;
	copyUtf16(out, 128, std::string_view(name));
	return kResultTrue;
}

tresult PLUGIN_API HostApplication::createInstance(TUID cid, TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !iid)
		return kInvalidArgument;
	// The cast selects the interface pointer before the type is lost in void*. Nothing here keeps
	// the object, so the caller must release it.
	if (iidEqual(cid, IMessage::iid) && iidEqual(iid, IMessage::iid))
	{
		*obj = static_cast<IMessage*>(new HostMessage);
		return kResultTrue;
	}
	if (iidEqual(cid, IAttributeList::iid) && iidEqual(iid, IAttributeList::iid))
	{
		*obj = static_cast<IAttributeList*>(new HostAttributeList);
		return kResultTrue;
	}
	return kResultFalse;
}

} // namespace Steinberg::Vst
