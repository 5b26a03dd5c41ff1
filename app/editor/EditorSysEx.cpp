// The SysEx editor that the jack page's three SysEx buttons open (the page
// hears the buttons and asks through its host): one editor at a time, loaded
// with the pressed button's slot; a saved message goes to the unit and into
// its button, cancel just closes.
#include "app/editor/Editor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "core/state/SharedState.h"
#include "platform/gui/CFrame.h"

using namespace VSTGUI;

bool Editor::sysExControlChanged(int32_t tag)
{
	auto* editorView = dynamic_cast<OX_SysEx_Editor*>(ui.sysExEditor);
	switch (tag)
	{
	case ControlTag::kSysExSave:
		if (editorView)
			storeSysEx(*editorView);
		return true;
	case ControlTag::kSysExCancel:
		if (editorView)
			jackPage().releaseSysExButton(editorView->slot);
		oxuf.removeSysExEditor = 1;
		return true;
	default:
		return false;
	}
}

void Editor::sysExButtonPressed(int k)
{
	auto* editorView = dynamic_cast<OX_SysEx_Editor*>(ui.sysExEditor);
	JackPage::SysExMessage message;
	if (!jackPage().sysExMessage(k, message) || !frame)
		return;
	if (!editorView)
	{
		const PageContext context{getSmallerRect(ui.layout->getViewSize(), 0.93, 0.83712, 8),
		                          scale,
		                          this,
		                          nullptr,
		                          ui.helpView,
		                          ui.artwork};
		editorView = makeSysExEditor(context);
		editorView->setBackgroundColor(CColor(64, 64, 64, 255));
		// For the unit and jack the window shows: it ends with them, the
		// slot's button let go.
		Overlay slotEditor;
		slotEditor.unit = shownJack();
		slotEditor.closed = [this, editorView] {
			if (ui.sysExEditor != editorView)
				return;
			ui.sysExEditor = nullptr;
			jackPage().releaseSysExButtons();
		};
		if (!overlayOwner.open(frame, editorView, std::move(slotEditor)))
		{
			jackPage().releaseSysExButton(k);
			return;
		}
		ui.sysExEditor = editorView;
		tipsToFront();
	}
	else if (editorView->slot == k)
	{
		// Its button's own click closes it: it leaves once the report is over.
		ui.sysExEditor = nullptr;
		overlayOwner.retire(editorView);
		return;
	}
	else if (editorView->edited)
	{
		jackPage().releaseSysExButton(k);
		editorView->showError("Save or cancel first.");
		return;
	}
	else
		jackPage().releaseSysExButton(editorView->slot);
	editorView->setSysEx(message.bytes, message.length);
	editorView->slot = k;
	editorView->unitSlot = message.unitSlot;
	editorView->unit.bindCurrent();
	editorView->jack = oxuf.curJack;
}

void Editor::storeSysEx(OX_SysEx_Editor& editorView)
{
	const int n = static_cast<int>(editorView.sysexLength);
	// The button shows the slot of the unit and jack the page shows now.
	if (jackPage().sendSysEx(editorView.unit, editorView.jack, editorView.unitSlot, editorView.sysexBytes,
	                         n) &&
	    editorView.unit.isCurrent() && editorView.jack == oxuf.curJack)
		jackPage().storeSysExButton(editorView.slot, editorView.sysexBytes, n);
	oxuf.removeSysExEditor = 1;
}
