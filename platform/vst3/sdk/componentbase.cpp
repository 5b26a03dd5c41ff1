/*
 * Holds the host context and a single peer, and carries text between the two objects.
 * sendTextMessage packs the text into a message created by the host and passes it to the peer's
 * notify, which unpacks it for receiveText. Sending therefore needs an earlier initialize with a
 * host application as well as a connected peer.
 */
#include "platform/vst3/sdk/componentbase.h"

#include "platform/vst3/strings.h"

#include <cstring>

namespace Steinberg::Vst {

tresult PLUGIN_API ComponentBase::initialize(FUnknown* context)
{
	// The stored context is what marks the object as initialised; terminate clears it and so
	// permits a new initialize.
	if (hostContext)
		return kResultFalse;
	hostContext = IPtr<FUnknown>(context);
	return kResultOk;
}

tresult PLUGIN_API ComponentBase::terminate()
{
	hostContext.reset();
	if (peerConnection)
	{
		// The copy keeps the peer referenced during the call, even if the peer answers by calling
		// disconnect here, which resets the member.
		auto peer = peerConnection;
		peer->disconnect(static_cast<IConnectionPoint*>(this));
		peerConnection.reset();
	}
	return kResultOk;
}

tresult PLUGIN_API ComponentBase::connect(IConnectionPoint* other)
{
	if (!other)
		return kInvalidArgument;
	if (peerConnection)
		return kResultFalse;
	peerConnection = IPtr<IConnectionPoint>(other);
	return kResultOk;
}

tresult PLUGIN_API ComponentBase::disconnect(IConnectionPoint* other)
{
	if (peerConnection && other == peerConnection.get())
	{
		peerConnection.reset();
		return kResultOk;
	}
	return kResultFalse;
}

tresult PLUGIN_API ComponentBase::notify(IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	const char* id = message->getMessageID();
	IAttributeList* attributes = message->getAttributes();
	if (!id || std::strcmp(id, kTextMessageId) != 0 || !attributes)
		return kResultFalse;
	TChar text[256] = {};
	// The size is in bytes, not characters: 256 units of two bytes make 512.
	if (attributes->getString(kTextAttribute, text, sizeof(text)) != kResultOk)
		return kResultFalse;
	// Ends the text even when the attribute filled the whole buffer.
	text[255] = 0;
	return receiveText(toUtf8(text).c_str());
}

IPtr<IMessage> ComponentBase::allocateMessage()
{
	auto application = queryPtr<IHostApplication>(hostContext.get());
	if (!application)
		return {};
	TUID iid;
	IMessage::iid.toTUID(iid);
	void* obj = nullptr;
	if (application->createInstance(iid, iid, &obj) != kResultTrue || !obj)
		return {};
	// Takes over the reference that createInstance handed out, without adding another.
	return IPtr<IMessage>::adopt(static_cast<IMessage*>(obj));
}

tresult ComponentBase::sendMessage(IMessage* message)
{
	if (!message || !peerConnection)
		return kResultFalse;
	return peerConnection->notify(message);
}

tresult ComponentBase::sendTextMessage(const char* text)
{
	if (!peerConnection)
		return kResultFalse;
	auto message = allocateMessage();
	if (!message)
		return kResultFalse;
	message->setMessageID(kTextMessageId);
	TChar buffer[256];
	copyUtf16(buffer, 256, std::string_view(text ? text : ""));
	IAttributeList* attributes = message->getAttributes();
	if (!attributes || attributes->setString(kTextAttribute, buffer) != kResultOk)
		return kResultFalse;
	return sendMessage(message.get());
}

} // namespace Steinberg::Vst
