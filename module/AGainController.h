#pragma once
// The edit controller: one unit, the parameters "Gain", "VuPPM" and
// "Bypass", the component state mirrored into them, its own state (a
// message text) and the editor view.
#include "platform/vst3/sdk/editcontrollerex1.h"

#include <vector>

class Editor;

namespace Notaboard {

using namespace Steinberg;
using namespace Steinberg::Vst;

// A piece of user interface that shows the controller's message text.
class UIMessageController
{
public:
	virtual ~UIMessageController() = default;
	virtual void setMessageText(const char* utf8) = 0;
};

class AGainController : public Extends<EditControllerEx1, IMidiMapping, IEditControllerHostEditing>
{
public:
	AGainController() = default;
	static FUnknown* createInstance(void* context);

	tresult PLUGIN_API initialize(FUnknown* context) override;
	tresult PLUGIN_API terminate() override;
	// The processor's state (GainState.h) sets "Gain" and "Bypass"; one the
	// processor would refuse returns kResultFalse and changes nothing.
	tresult PLUGIN_API setComponentState(IBStream* state) override;
	tresult PLUGIN_API setState(IBStream* state) override;
	tresult PLUGIN_API getState(IBStream* state) override;
	IPlugView* PLUGIN_API createView(FIDString name) override;
	tresult PLUGIN_API notify(IMessage* message) override;
	tresult receiveText(const char* text) override;

	// IMidiMapping: no MIDI controller is mapped.
	tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel,
	                                               CtrlNumber midiControllerNumber, ParamID& id) override;
	// IEditControllerHostEditing
	tresult PLUGIN_API beginEditFromHost(ParamID paramID) override { return kResultOk; }
	tresult PLUGIN_API endEditFromHost(ParamID paramID) override { return kResultOk; }

	void addUIMessageController(UIMessageController* controller);
	void removeUIMessageController(UIMessageController* controller);
	const TChar* getDefaultMessageText() const { return defaultMessageText; }
	// Keeps at most 127 characters.
	void setDefaultMessageText(const TChar* text);

	Editor* getEditor() const { return editor; }

	// The view's life around the device link (ControllerEditorView.cpp).
	void editorAttached(IPlugView* view) override;
	void editorRemoved(IPlugView* view) override;
	void editorDestroyed(IPlugView* view) override;

private:
	// Makes the editor's view for createView("editor") and configures the
	// device link around it; ControllerEditorView.cpp.
	IPlugView* createEditorView();

	Editor* editor = nullptr;
	std::vector<UIMessageController*> uiMessageControllers;
	TChar defaultMessageText[128] = {};
};

} // namespace Notaboard
