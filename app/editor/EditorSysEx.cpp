// The three SysEx buttons of the jack page and the SysEx editor they open:
// one editor at a time, loaded with the pressed button's slot; a saved
// message goes to the unit and into its button, cancel just closes.
#include "app/editor/Editor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/PageFactory.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "app/views/OX_SysEx_View.h"
#include "platform/gui/CFrame.h"

#include <cstdio>

using namespace VSTGUI;

namespace {

// The button of the slot the editor has open, or null.
OX_SysEx_View* openButton(OX_SysEx_View* const (&buttons)[JackPage::kOutputs], const OX_SysEx_Editor* editor)
{
	return editor && editor->slot >= 0 && editor->slot < JackPage::kOutputs ? buttons[editor->slot] : nullptr;
}

void releaseButton(OX_SysEx_View* button)
{
	if (button)
	{
		button->setValue(0);
		button->invalid();
	}
}

} // namespace

bool Editor::sysExControlChanged(int32_t tag)
{
	auto* editorView = dynamic_cast<OX_SysEx_Editor*>(ui.sysExEditor);
	switch (tag)
	{
	case ControlTag::kSysEx[0]:
	case ControlTag::kSysEx[1]:
	case ControlTag::kSysEx[2]:
		sysExButtonPressed(tag - ControlTag::kSysEx[0], editorView);
		return true;
	case ControlTag::kSysExSave:
		if (editorView)
			storeSysEx(*editorView);
		return true;
	case ControlTag::kSysExCancel:
		releaseButton(openButton(jackPage().sysExView, editorView));
		oxuf.removeSysExEditor = 1;
		return true;
	default:
		return false;
	}
}

void Editor::sysExButtonPressed(int k, OX_SysEx_Editor* editorView)
{
	OX_SysEx_View* button = jackPage().sysExView[k];
	if (!button || !frame)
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
		ui.sysExEditor = editorView;
		frame->addView(editorView);
		tipsToFront();
	}
	else if (editorView->slot == k)
	{
		ui.sysExEditor = nullptr;
		oxuf.removeViewRequest = editorView;
		return;
	}
	else if (editorView->edited)
	{
		releaseButton(button);
		editorView->showError("Save or cancel first.");
		return;
	}
	else
		releaseButton(openButton(jackPage().sysExView, editorView));
	editorView->setSysEx(button->sysex, static_cast<unsigned long>(button->length));
	editorView->slot = k;
	editorView->unitSlot = button->getSubIndex();
}

void Editor::storeSysEx(OX_SysEx_Editor& editorView)
{
	const int n = static_cast<int>(editorView.sysexLength);
	OX_SysEx_View* button = openButton(jackPage().sysExView, &editorView);
	jackPage().sendSysEx(editorView.unitSlot, editorView.sysexBytes, n);
	if (button)
	{
		OX_SysEx_Ext text;
		if (n == 0)
		{
			button->setSysEx(nullptr, 0);
			button->hexText[0] = 0;
		}
		else if (text.setMessage(editorView.sysexBytes, static_cast<std::size_t>(n)))
		{
			button->setSysEx(editorView.sysexBytes, n);
			std::snprintf(button->hexText, sizeof button->hexText, "%s", text.sysexText);
		}
		button->setCaption(OX_SysEx_View::kDefaultCaption);
		releaseButton(button);
	}
	oxuf.removeSysExEditor = 1;
}
