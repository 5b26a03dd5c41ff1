/*
 * Keeps the host-facing parameters in step with the processor's state and owns a message text of
 * its own. setComponentState takes the processor's bytes, while setState and getState handle only
 * the text, stored behind a byte-order byte. A loaded text is pushed to the registered
 * UIMessageController objects; they are held as plain pointers, so each must be removed before it
 * is destroyed.
 */
#include "module/AGainController.h"

#include "module/GainParameter.h"
#include "module/GainState.h"
#include "module/ModuleIds.h"
#include "platform/vst3/sdk/streamer.h"
#include "platform/vst3/strings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Notaboard {

FUnknown* AGainController::createInstance(void*)
{
	return static_cast<IEditController*>(new AGainController);
}

tresult PLUGIN_API AGainController::initialize(FUnknown* context)
{
	tresult result = EditControllerEx1::initialize(context);
	if (result != kResultOk)
		return result;
	addUnit(std::make_unique<Unit>(u"Unit1", 1, kRootUnitId, kNoProgramListId));
	parameters.addParameter(std::make_unique<GainParameter>(ParameterInfo::kCanAutomate, kGainId));
	parameters.addParameter(u"VuPPM", nullptr, 0, 0, ParameterInfo::kIsReadOnly, kVuPPMId);
	// The step count of 1 makes this a two-state switch, while the VuPPM parameter above is
	// continuous with 0.
	parameters.addParameter(u"Bypass", nullptr, 1, 0, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass,
	                        kBypassId);
	setDefaultMessageText(u"Hello World!");
	return kResultOk;
}

tresult PLUGIN_API AGainController::terminate()
{
	// Only the pointer is dropped; the view itself is not destroyed here.
	editor = nullptr;
	return EditControllerEx1::terminate();
}

tresult PLUGIN_API AGainController::setComponentState(IBStream* state)
{
	// The processor's own reader: a state it refuses changes nothing here
	// either. Its gain reduction is shown nowhere on this side.
	const std::optional<GainState> saved = readGainState(state);
	if (!saved)
		return kResultFalse;
	setParamNormalized(kGainId, saved->gain);
	setParamNormalized(kBypassId, saved->bypass ? 1 : 0);
	return kResultOk;
}

tresult PLUGIN_API AGainController::setState(IBStream* state)
{
	IBStreamer streamer(state);
	int8 byteOrder = 0;
	// Read into a local buffer first, so a stream that ends early leaves the current text in
	// place.
	TChar text[128];
	if (!streamer.readInt8(byteOrder) || !streamer.readRaw(text, sizeof(text)))
		return kResultFalse;
	// The stored text need not be terminated.
	text[127] = 0;
	// getState writes 0, so any other value marks units stored in the opposite byte order. Each is
	// swapped: 0x4100 becomes 0x0041, the letter A.
	if (byteOrder != 0)
	{
		for (TChar& unit : text)
			unit = static_cast<TChar>((unit << 8) | (unit >> 8));
	}
	std::memcpy(defaultMessageText, text, sizeof(text));
	std::string utf8 = toUtf8(defaultMessageText, 128);
	for (UIMessageController* controller : uiMessageControllers)
		controller->setMessageText(utf8.c_str());
	return kResultTrue;
}

tresult PLUGIN_API AGainController::getState(IBStream* state)
{
	IBStreamer streamer(state);
	// The size is fixed: one byte and all 128 units, 257 bytes in total, however short the text
	// is.
	if (!streamer.writeInt8(0) || !streamer.writeRaw(defaultMessageText, sizeof(defaultMessageText)))
		return kResultFalse;
	return kResultTrue;
}

IPlugView* PLUGIN_API AGainController::createView(FIDString name)
{
	if (!name || std::strcmp(name, kEditor) != 0)
		return nullptr;
	return createEditorView();
}

tresult PLUGIN_API AGainController::notify(IMessage* message)
{
	return message ? kResultOk : kInvalidArgument;
}

tresult AGainController::receiveText(const char* text)
{
	std::fprintf(stderr, "[AGainController] received: %s\n", text ? text : "");
	return kResultOk;
}

tresult PLUGIN_API AGainController::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&)
{
	return kResultFalse;
}

void AGainController::addUIMessageController(UIMessageController* controller)
{
	// A second registration is ignored, so each object gets a new text once and a single removal
	// is enough.
	if (controller && std::find(uiMessageControllers.begin(), uiMessageControllers.end(), controller) ==
	                      uiMessageControllers.end())
		uiMessageControllers.push_back(controller);
}

void AGainController::removeUIMessageController(UIMessageController* controller)
{
	std::erase(uiMessageControllers, controller);
}

void AGainController::setDefaultMessageText(const TChar* text)
{
	// The scan stops at 127 units, which leaves the last element for the terminator. Unlike
	// setState, this does not tell the registered message controllers.
	copyUtf16(defaultMessageText, 128, std::u16string_view(text ? text : u"", strlen16(text, 127)));
}

} // namespace Notaboard
