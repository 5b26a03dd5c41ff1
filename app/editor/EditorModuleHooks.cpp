// Offers the editor to the controller when the module loads and takes the
// offer back when it unloads.
#include "app/editor/Editor.h"
#include "core/module/AGainController.h"
#include "core/module/EditorViewFactory.h"
#include "platform/vst3/sdk/moduleinit.h"

namespace {

Notaboard::EditorViewMade makeEditor(Notaboard::AGainController& controller)
{
	auto* made = new Editor(static_cast<Steinberg::Vst::EditController*>(&controller));
	return {made, made};
}

void offerEditor() { Notaboard::setEditorViewFactory(&makeEditor); }

void withdrawEditor() { Notaboard::setEditorViewFactory(nullptr); }

Steinberg::ModuleInitializer offer(&offerEditor);
Steinberg::ModuleTerminator withdraw(&withdrawEditor);

} // namespace
