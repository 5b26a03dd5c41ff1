#pragma once
// The editor's own words: what the window last showed and the one-shot
// requests that the report dispatch and the control handler leave for the
// tick. The editor holds one; tests read and set it through
// Editor::windowState().

#include "core/link/BoundUnit.h"
// Steinberg::ViewRect comes with the GUI layer's editor base.
#include "core/link/CommandReports.h"
#include "core/link/ReportCodes.h"
#include "platform/gui/editor/VSTGUIEditor.h"

struct EditorState
{
	// A host size that was not 5:3 waits for the tick's correction to this.
	bool resizePending = false;
	Steinberg::ViewRect correctedSize;
	// The main container's size animation has ended.
	bool mainContainerSettled = false;
	// The connection state last shown: at least one unit open.
	bool connectedState = false;
	bool crashChecked = false;
	bool versionTextSet = false;
	// The data log on the desktop is open; a close ended it, so the next
	// 0x97 appends.
	bool dataLogOpen = false;
	bool dataLogReopen = false;

	// Show (non-zero) or remove (0) the plug-in mode notice on the next tick.
	int pluginModeRequest = -1;
	// The pedal type whose picture and back panel the tick places next (-1
	// none): a one-shot request, not the jack's type.
	int currentPedalType = -1;
	int routingRebuildRequest = -1;
	int unitCountRequest = -1;
	int transposeRequest = -1;
	int jackCountRequest = 0;
	int activityPlacementRequest = -1;

	bool awaitingJackType = false; // the current unit changed automatically
	// The current jack's page as the unit's answers bring it: every list
	// greets the unit, which answers with the page, so the page is awaited
	// while the list generation it was last taken in is not the list's, or
	// while it is asked again. An edit of the page made meanwhile may reach
	// the unit after it built that page: the page is then asked again after
	// the edit rather than taken in.
	std::uint32_t pageGeneration = 0;
	bool pageAskedAgain = false;
	bool editedWhileAwaited = false;
	// A jack page the current unit sent of a jack other than the current one:
	// a reset answers with its page before the header that makes its jack
	// the current one. That header shows it; any other header drops it.
	UnitKey otherJackPageUnit;
	ReportCode::ServedReport otherJackPage;
	int currentJackCount = 4; // of the last known model of the current unit
	// The unit (by its key, which a renumbered list keeps) and the jack whose
	// pedal the picture's levels and read-outs show.
	UnitKey pedalReadingsUnit;
	int pedalReadingsJack = -1;
	// The unit whose picture (and page) the window shows: bound when the
	// picture is drawn for the current unit (its header), not before. A
	// current unit of another key came since (a pull, a choice): what the
	// user does on the old picture or page must not reach it.
	BoundUnit shownUnit;
	// The current unit the window last followed: one of another key came
	// from outside (a pull), and the tick ends the edits begun before it.
	UnitKey followedUnit;
	// The unit that last told its firmware version, and that version: a
	// snapshot load asked for that unit is sent in its form even once the
	// current unit's version was forgotten.
	UnitKey versionUnit;
	versionInfo unitVersion{};
};
