/*
 * Builds the editor's pages and its name dialog from one PageContext, so they work with the same
 * listener and helper views. Some constructors take those helpers as arguments, while the routing,
 * transformer and options pages get some of them through members set right after construction.
 * Each function returns a new object and keeps no pointer to it.
 */
#include "app/editor/PageFactory.h"

#include "app/pages/ConfirmName.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/pages/OXC_Routing.h"
#include "app/pages/OXC_Transformer.h"
#include "app/pages/OX_Options.h"
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QV_MIDI_Monitor.h"

OXC_Routing* makeRoutingPage(const PageContext& c)
{
	auto* page = new OXC_Routing(c.rect, c.scale, c.listener, nullptr);
	// The tooltip, help and artwork pointers arrive only once the constructor has returned, but
	// before the caller sees the page.
	page->tipMan = c.tipMan;
	page->helpView = c.helpView;
	page->artwork = c.artwork;
	page->setBackgroundColor(VSTGUI::kTransparentCColor);
	return page;
}

OXC_Transformer* makeTransformerPage(const PageContext& c, OverlayOwner& overlays)
{
	auto* page = new OXC_Transformer(c.rect, c.scale, c.listener, nullptr, overlays);
	page->tipMan = c.tipMan;
	page->artwork = c.artwork;
	// This page paints a background of its own; the routing and options pages stay transparent, so
	// what lies behind them shows.
	page->setBackgroundColor(QVDrawTools::cb(VSTGUI::CColor(127, 127, 127, 255), VSTGUI::kBlackCColor, 0.3));
	return page;
}

PresetManager* makeSnapshotPage(const PageContext& c, OverlayOwner& overlays)
{
	return new PresetManager(c.rect, c.scale, c.listener, c.artwork, c.tipMan, overlays);
}

QV_MIDI_Monitor* makeMonitorPage(const PageContext& c)
{
	return new QV_MIDI_Monitor(c.rect, c.scale, c.listener, c.tipMan, c.artwork);
}

FirmwareUpdater* makeFirmwarePage(const PageContext& c, uint8_t keyboardOff, int recoveryCode)
{
	return new FirmwareUpdater(c.rect, c.scale, c.listener, c.tipMan, c.helpView, c.artwork, keyboardOff,
	                           recoveryCode);
}

OX_Options* makeOptionsPage(const PageContext& c)
{
	auto* page = new OX_Options(c.rect, c.scale, c.listener, c.tipMan);
	page->artwork = c.artwork;
	page->setBackgroundColor(VSTGUI::kTransparentCColor);
	return page;
}

ConfirmName* makeNameDialog(const PageContext& c)
{
	return new ConfirmName(c.rect, c.scale, c.listener, c.tipMan);
}

OX_SysEx_Editor* makeSysExEditor(const PageContext& c)
{
	return new OX_SysEx_Editor(QVDrawTools::getSmallerRect(c.rect, 1.0, 0.615, 10), c.scale, c.listener,
	                           nullptr);
}
