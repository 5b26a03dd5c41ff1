#pragma once
// Every pointer the editor keeps to a view of its frame, listed once.
// `EditorViews` declares its members from the lists (the jack page's controls
// are the page's, from jackpage/JackControls.h); the editor holds one and
// close() clears it whole and has the page drop its controls, so a view
// pointer added here cannot outlive the frame that destroys its view. A view
// pointer declared anywhere else would be missed: add it here. (A part that
// opens its own view over the window through the owner of overlays may hold
// its pointer itself: the owner's `closed` clears it, at the view's close
// too. The window's notice does, WindowNotice.h.)
//
// Each list calls X(Type, member); every member is a raw, non-owning pointer,
// null while its view is absent.

namespace VSTGUI {
class CView;
}
class AboutBox;
class ConfirmName;
class CrashNotice;
class FirmwareUpdater;
class MIDIActivity;
class MovableTextLabel;
class OndixDevice;
class OndixSelector;
class OX_Logo;
class OX_Options;
class OXC_Routing;
class OXC_Transformer;
class OXCLayout;
class PageBar;
class PresetManager;
class QVContainer;
class QV_Help_View;
class QV_MIDI_Monitor;
class QVRangeControl;
class QVSVG_Button;
class QVTextButton;
class QVTileBar;
class QVTileSelector;
class QVTipMan;
class SettingsPanel;
class SVGPathView;
class TestResultView;
class Transpose;
class TrickyMovableTextLabel;

// The window's views, built by open.
#define NB_EDITOR_WINDOW_VIEWS(X)                                                                            \
	X(OXCLayout, layout)                                                                                     \
	X(SVGPathView, artwork)                                                                                  \
	X(QVTipMan, tipMan)                                                                                      \
	X(QV_Help_View, helpView)                                                                                \
	X(QVTileBar, topBar)                                                                                     \
	X(OX_Logo, logo)                                                                                         \
	X(QVContainer, mainContainer)                                                                            \
	X(PageBar, pageBar)                                                                                      \
	X(QVTileBar, jackPanelBar)                                                                               \
	X(OndixDevice, device)                                                                                   \
	X(OndixSelector, deviceSelector)                                                                         \
	X(MIDIActivity, midiActivity)                                                                            \
	X(QVTextButton, restoreButton)

// The pages, the no-device screen and the pickers' pop-ups that the states
// of the window create and remove.
#define NB_EDITOR_PAGE_VIEWS(X)                                                                              \
	X(OXC_Routing, routingPage)                                                                              \
	X(OXC_Transformer, transformerPage)                                                                      \
	X(PresetManager, snapshotPage)                                                                           \
	X(QV_MIDI_Monitor, monitorPage)                                                                          \
	X(FirmwareUpdater, firmwarePage)                                                                         \
	X(OX_Options, optionsPage)                                                                               \
	X(ConfirmName, nameDialog)                                                                               \
	X(VSTGUI::CView, keyboardView)                                                                           \
	X(TrickyMovableTextLabel, noDeviceLabel)                                                                 \
	X(QVSVG_Button, manualButton)                                                                            \
	X(QVTileSelector, pedalTypePopup)

// The overlays and pop-ups that the control handler and the tick create on
// demand and remove (the OK/Cancel question is its owner's, OverlayOwner).
#define NB_EDITOR_OVERLAY_VIEWS(X)                                                                           \
	X(QVRangeControl, calibrationRange)                                                                      \
	X(CrashNotice, crashNotice)                                                                              \
	X(TestResultView, testResultView)                                                                        \
	X(MovableTextLabel, pluginModeLabel)                                                                     \
	X(Transpose, transposeOverlay)                                                                           \
	X(VSTGUI::CView, unplugLabel)                                                                            \
	X(VSTGUI::CView, sysExEditor)                                                                            \
	X(QVTileSelector, openPopup)                                                                             \
	X(SettingsPanel, settingsPanel)                                                                          \
	X(VSTGUI::CView, consoleView)                                                                            \
	X(AboutBox, aboutBox)

// The window's views, one pointer each, null while the view is absent.
struct EditorViews
{
#define NB_DECLARE_VIEW(Type, member) Type* member = nullptr;
	NB_EDITOR_WINDOW_VIEWS(NB_DECLARE_VIEW)
	NB_EDITOR_PAGE_VIEWS(NB_DECLARE_VIEW)
	NB_EDITOR_OVERLAY_VIEWS(NB_DECLARE_VIEW)
#undef NB_DECLARE_VIEW
};
