/*
 * Gives each message its own attribute list and records whether an id was set.
 */
#include "platform/vst3/hosting/hostmessage.h"

namespace Steinberg::Vst {

HostMessage::HostMessage() : attributes(owned<HostAttributeList>()) {}

void PLUGIN_API HostMessage::setMessageID(FIDString messageId)
{
	hasId = messageId != nullptr;
	id = messageId ? messageId : "";
}

} // namespace Steinberg::Vst
