#pragma once
// What the processor and the controller share: the host context from
// initialize(), the connection to the peer object and text messages to it.
#include "platform/vst3/abi/ipluginbase.h"
#include "platform/vst3/abi/ivsthostapplication.h"
#include "platform/vst3/abi/ivstmessage.h"
#include "platform/vst3/sdk/fobject.h"

namespace Steinberg::Vst {

// Message id and attribute of text messages between the two objects.
inline constexpr const char* kTextMessageId = "TextMessage";
inline constexpr const char* kTextAttribute = "Text";

class ComponentBase : public Implements<IPluginBase, IConnectionPoint>
{
public:
	// Keeps the context (a second initialize is refused with kResultFalse).
	tresult PLUGIN_API initialize(FUnknown* context) override;
	// Drops the context and disconnects from a peer the host left connected.
	tresult PLUGIN_API terminate() override;

	tresult PLUGIN_API connect(IConnectionPoint* other) override;
	tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
	// A text message goes to receiveText as UTF-8; anything else: kResultFalse.
	tresult PLUGIN_API notify(IMessage* message) override;

	FUnknown* getHostContext() const { return hostContext.get(); }
	IConnectionPoint* getPeer() const { return peerConnection.get(); }

	// A new message from the host application; empty without one.
	IPtr<IMessage> allocateMessage();
	// Passes `message` to the peer; kResultFalse when not connected.
	tresult sendMessage(IMessage* message);
	// Sends `text` (cut to 255 UTF-16 units) as a text message.
	tresult sendTextMessage(const char* text);
	virtual tresult receiveText(const char* text) { return kResultOk; }

protected:
	ComponentBase() = default;

private:
	IPtr<FUnknown> hostContext;
	IPtr<IConnectionPoint> peerConnection;
};

} // namespace Steinberg::Vst
