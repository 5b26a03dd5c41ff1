/*
 * Holds a message's id together with the attribute list that the message owns.
 */
#pragma once
// An IMessage with its own attribute list.
#include "platform/vst3/hosting/attributelist.h"

#include <string>

namespace Steinberg::Vst {

class HostMessage : public Implements<IMessage>
{
public:
	HostMessage();
	FIDString PLUGIN_API getMessageID() override { return hasId ? id.c_str() : nullptr; }
	void PLUGIN_API setMessageID(FIDString messageId) override;
	IAttributeList* PLUGIN_API getAttributes() override { return attributes.get(); }

private:
	std::string id;
	// Separates an unset or null id, returned as null, from an empty string.
	bool hasId = false;
	IPtr<HostAttributeList> attributes;
};

} // namespace Steinberg::Vst
