// The editor view's life: created for the host, attached, removed. The device
// link lives around it: configured when the view is made, its worker running
// while the view is attached, the units released when it is removed.
#include "module/AGainController.h"

#include "app/editor/Editor.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/services/MidiPorts.h"
#include "core/services/QV_Config.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/Clock.h"
#include "core/state/SharedState.h"

namespace Notaboard {

namespace {

constexpr std::uint16_t kUsagePage = 0xFFAB;
// How long the removal waits for the worker to write the release commands.
constexpr int kReleaseWaitMs = 100;

} // namespace

IPlugView* AGainController::createEditorView()
{
	getPresetPath(nullptr, 0);
	oxuf.lastx = 500;
	oxuf.lasty = 300;
	readConfig();
	// The units the link holds open now: a link closed while no view was
	// attached (its worker stopped) told no one, and a stale count would
	// show a new view connected to units that are gone. While a unit reboots
	// into new firmware the count stays the run's, as the view that started
	// it keeps it: the unit comes back with its own notice.
	HID_Platform& hid = HID_Platform::Get();
	if (!hid.expectingReboot)
		oxuf.numOpened = hid.numDevices.load();
	editor = new Editor(static_cast<EditController*>(this));
	::editor = editor;
	hid.configure(kUsagePage, PIDArray, 7, UIDArray, 14, &hidNotify);
	checkForOXMIDIDevices();
	return editor;
}

void AGainController::editorAttached(IPlugView*)
{
	HID_Platform& hid = HID_Platform::Get();
	// configure installed the callback only once; a view attached again
	// must hear of units plugged in or out as well.
	hid.notify = &hidNotify;
	// Units left open by an earlier view were released at its removal and
	// no rescan announces them again: they get the handshake of a fresh
	// open, or this view waits for their headers for ever.
	hid.requestConnectionUpdate();
	hid.startWorker();
}

void AGainController::editorRemoved(IPlugView*)
{
	writeToConfig();
	HID_Platform& hid = HID_Platform::Get();
	hid.notify = nullptr;
	hid.paused = true;
	disconnectDevices();
	Clock::sleepMs(kReleaseWaitMs);
}

void AGainController::editorDestroyed(IPlugView* view)
{
	// The view may outlive terminate(), which forgets the controller's own
	// pointer; the module-wide one must not keep a destroyed editor either.
	if (::editor && view == static_cast<IPlugView*>(::editor))
	{
		::editor = nullptr;
		// Made but never attached, the view left its callback with the
		// link (the removal clears it for an attached one).
		HID_Platform::Get().notify = nullptr;
	}
	if (editor && view == static_cast<IPlugView*>(editor))
		editor = nullptr;
}

} // namespace Notaboard
