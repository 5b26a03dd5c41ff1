#pragma once
// One factory per page and for the snapshot name dialog: the only place where
// the editor constructs them, so each page's own class drops in here.

#include "platform/gui/CControl.h"
#include "platform/gui/CRect.h"

#include <cstdint>

class ConfirmName;
class FirmwareUpdater;
class OX_Options;
class OverlayOwner;
class OX_SysEx_Editor;
class OXC_Routing;
class OXC_Transformer;
class PresetManager;
class QVTipMan;
class QV_Help_View;
class QV_MIDI_Monitor;
class SVGPathView;

// What every page is built with: its rectangle, the editor's scale and the
// editor's listener, tooltip view, help overlay and artwork store.
struct PageContext
{
	VSTGUI::CRect rect;
	float scale;
	VSTGUI::IControlListener* listener;
	QVTipMan* tipMan;
	QV_Help_View* helpView;
	SVGPathView* artwork;
};

OXC_Routing* makeRoutingPage(const PageContext& context);
OXC_Transformer* makeTransformerPage(const PageContext& context, OverlayOwner& overlays);
PresetManager* makeSnapshotPage(const PageContext& context, OverlayOwner& overlays);
QV_MIDI_Monitor* makeMonitorPage(const PageContext& context);
FirmwareUpdater* makeFirmwarePage(const PageContext& context, uint8_t keyboardOff, int recoveryCode);
OX_Options* makeOptionsPage(const PageContext& context);
ConfirmName* makeNameDialog(const PageContext& context);
// The SysEx editor of an output's slot, over the lower 61.5 % of the page
// area (context.rect); no tooltip manager.
OX_SysEx_Editor* makeSysExEditor(const PageContext& context);
