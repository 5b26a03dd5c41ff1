/*
 * Runs the snapshot page: it builds the list, the sort switch and the message line, and carries
 * out what the list reports. A load is passed on to the outer listener and a rename is requested
 * through shared state, while delete and overwrite first put a question. The file and unit are
 * fixed when the question is put and the file is checked again when it is answered. After a change
 * on disk the page only empties the list's entries, and the next draw reads the folder. Messages
 * about transfers are also kept in members, so that the destructor can pass on one the user may
 * have missed.
 */
#include "app/pages/PresetManager.h"

#include "app/pages/PresetList.h"
#include "app/pages/QVNotification.h"
#include "app/views/ControlTagsShared.h"
#include "app/views/OverlayOwner.h"
#include "artwork/SVGPathView.h"
#include "core/services/QV_Log.h"
#include "core/snapshot/SnapshotCapture.h"
#include "core/snapshot/SnapshotFiles.h"
#include "core/state/Clock.h"
#include "core/state/SharedState.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CFrame.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace VSTGUI;

namespace {

const CColor kPanelGrey(127, 127, 127, 255);

constexpr const char* kDeleteQuestion = "Are you sure you want to delete this preset?";
constexpr const char* kOverwriteQuestion = "Are you sure you want to overwrite this preset?";
constexpr const char* kDeletedText = "Snapshot Deleted";
constexpr const char* kDeleteFailedText = "Delete failed";
constexpr const char* kDeletePageClosedText = "Snapshot not deleted: its page was closed";
constexpr const char* kOverwritePageClosedText = "Save failed: its page was closed";
constexpr int32_t kSortTag = fourCC("sort");

} // namespace

PresetManager::PresetManager(CRect rect, float scale, VSTGUI::IControlListener* listener,
                             SVGPathView* artwork, QVTipMan* tipMan, OverlayOwner& questions)
    : QVContainer(rect, scale, listener, tipMan), artworkStore(artwork), questions(questions)
{
	setBackgroundColor(kTransparentCColor);
	setSnapshotPageListener(this);
}

PresetManager::~PresetManager()
{
	// Another page may have registered itself in the meantime, and its registration must survive
	// this destructor.
	if (snapshotPageListener() == this)
		setSnapshotPageListener(nullptr);
	// A page closed just after a capture or a load said how it went (the
	// unit chosen, a pull) leaves its message to the window: one that cut a
	// transfer short held while the user has not acted since.
	if (saidHeld)
		tellSnapshotTrouble(&SnapshotPageListener::snapshotTransferFailed, said.c_str());
	else if (!said.empty() && Clock::nowMicros() - saidAt < QVNotification::kHoldMs * 1000LL)
		tellSnapshotTrouble(&SnapshotPageListener::snapshotNotLoaded, said.c_str());
}

void PresetManager::zeroPointers()
{
	list = nullptr;
	newButton = nullptr;
	panel = nullptr;
	notification = nullptr;
	sortSwitch = nullptr;
}

void PresetManager::addChildren()
{
	const float s = getScaler();
	const CRect page(0, 0, getWidth(), getHeight());

	panel = new QVRoundPanel(page, kTransparentCColor, kPanelGrey, 1, 2, s);
	addView(panel);

	CRect body = page;
	body.inset(s / 2, s / 2);
	const CRect topBar = getSmallerRect(body, 1, 0.12, 0);

	CRect buttonRect = getSmallerRect(topBar, 0.98, 0.9, 3);
	buttonRect.setWidth(2.2 * buttonRect.getHeight());
	// This button reports straight to the outer listener, whereas the list and the sort switch
	// report to this page.
	newButton = new QVSVG_ButtonAndText(buttonRect, listener, ControlTag::kSaveSnapshot, "New", s,
	                                    kWhiteCColor, 12, 4, 0, tipMan, "Save new snapshot", "---", "---");
	if (artworkStore)
		newButton->artwork = &artworkStore->mSVG_SAVE_ICON;
	newButton->alignment = 4; // the icon at the left, the caption after it
	newButton->setPushButton(true);
	addView(newButton);

	CRect listRect = body;
	listRect.top = topBar.bottom;
	list = new PresetList(listRect, this, ControlTag::kSnapshotList, s, artworkStore, tipMan);
	addView(list);

	// It is added after the list so that it is drawn on top of it.
	notification = new QVNotification(getSmallerRect(page, 1, 0.1, 9), s);
	addView(notification);

	const CRect switchRect = getSmallerRect(topBar, 0.12, 1, 11).inset(s / 2, s / 2);
	sortSwitch = new QVMultiValueSwitch(switchRect, this, kSortTag, "Sort By", s, tipMan);
	sortSwitch->addState("Recent", "Most recently modified first");
	sortSwitch->addState("A-Z", "Alphabetically");
	// The stored setting may lie outside the two states, so it is limited before it picks one.
	sortSwitch->setSelected(std::clamp<int>(oxuf.sortBy, 0, 1));
	addView(sortSwitch);
}

void PresetManager::valueChanged(CControl* control)
{
	// With null turned away here, a member that is still null cannot match below, so each handler
	// can use its own control untested.
	if (!control)
		return;
	releaseNotification();
	if (control == sortSwitch)
		sortChanged();
	else if (control == list)
		listReported();
}

void PresetManager::sortChanged()
{
	const int state = std::clamp(sortSwitch->getSelected(), 0, 1);
	if (list && state != list->sortOrder)
	{
		list->sortOrder = state;
		// An empty list needs no sorting here, since its next draw reads the folder and sorts by
		// the new order. Otherwise the selection is looked up by name, because its index may have
		// changed.
		if (!list->entries.empty())
		{
			list->sortEntries();
			list->selectByName();
		}
		list->setDirty(true);
	}
	// A list built later takes its starting order from this value.
	oxuf.sortBy = state;
}

void PresetManager::listReported()
{
	const auto count = static_cast<int32_t>(list->entries.size());
	// The report may come without a usable row; the action is then dropped, so that it cannot be
	// carried out on a later click.
	if (count == 0 || list->selectedIndex < 0 || list->selectedIndex >= count)
	{
		list->actionCode = PresetList::kSelect;
		return;
	}
	switch (list->actionCode)
	{
	case PresetList::kSelect:
		if (int64_t* remembered = list->rememberedSelection())
			*remembered = list->selectedIndex;
		break;
	case PresetList::kLoad:
		// The code is still kLoad during this call, so the outer listener can read it from the
		// list; it is reset only afterwards.
		if (listener)
			listener->valueChanged(list);
		list->actionCode = PresetList::kSelect;
		break;
	case PresetList::kRename:
		chooseSelected();
		oxuf.nameDialogRequest = 2;
		list->actionCode = PresetList::kSelect;
		break;
	case PresetList::kDelete:
	case PresetList::kOverwrite:
		// The code is not reset here: that happens when the question ends, or at once in ask if it
		// could not be put.
		ask(list->actionCode);
		break;
	default:
		list->actionCode = PresetList::kSelect;
		break;
	}
}

// The file and the unit asked about are the page's (`asked`, `askedUnit`),
// taken now; the acts say their own outcome on the page. A page closed
// under the question (its unit's greeting) refuses it, said.
void PresetManager::ask(int action)
{
	chooseSelected();
	askedUnit = unitShown();
	const bool deleting = action == PresetList::kDelete;
	Question question;
	question.message = deleting ? kDeleteQuestion : kOverwriteQuestion;
	question.onOK = [this, deleting](const BoundUnit&) {
		if (deleting)
			deleteSelected();
		else
			overwriteSelected();
		return true;
	};
	question.pageClosed = deleting ? kDeletePageClosedText : kOverwritePageClosedText;
	question.ended = [this] { list->actionCode = PresetList::kSelect; };
	if (!questions.ask(getFrame(), this, getScaler(), std::move(question)))
		list->actionCode = PresetList::kSelect;
}

const char* PresetManager::selectedFileName() const
{
	if (!list || list->selectedIndex < 0 || list->selectedIndex >= static_cast<int32_t>(list->entries.size()))
		return nullptr;
	// The pointer leads into the entries and is valid only until updateList clears them.
	return list->entries[list->selectedIndex].fileName;
}

bool PresetManager::chooseSelected()
{
	const char* name = selectedFileName();
	if (!name)
	{
		// Forgetting the earlier choice keeps a later delete or overwrite from acting on a file
		// chosen before.
		asked = SnapshotFileChoice{};
		return false;
	}
	return asked.choose(list->folder, name);
}

void PresetManager::deleteSelected()
{
	char path[kSnapshotPathSize];
	// The question may have stood for a while, so the choice is checked again before the path is
	// used.
	bool removed = asked.stillChosen() && asked.path(path, sizeof path);
	if (removed && ::unlink(path) != 0)
	{
		QV_Log::Get().i_writeToLog("Snapshot not deleted: ", std::strerror(errno));
		removed = false;
	}
	else if (!removed)
		QV_Log::Get().i_writeToLog("Snapshot not deleted: the file chosen is gone or was replaced: ",
		                           asked.name);
	// The entries still include the deleted file here. With 5 entries and index 4 remembered, the
	// index becomes 3, the last row of the shorter list; for an earlier row it stays and meets the
	// file that moves up.
	if (int64_t* remembered = list->rememberedSelection();
	    removed && remembered && *remembered == static_cast<int64_t>(list->entries.size()) - 1)
		--*remembered;
	showNotification(removed ? kDeletedText : kDeleteFailedText);
	updateList();
}

void PresetManager::overwriteSelected()
{
	// The capture of the unit asked about goes to its family's folder: only
	// while that is the folder of the file asked about, and the file is
	// still the one asked about.
	char folder[kSnapshotPathSize];
	if (!asked.stillChosen() || !getSnapshotPath(folder, snapshotFolderOf(askedUnit.header), sizeof folder) ||
	    std::strcmp(folder, asked.folder) != 0)
	{
		QV_Log::Get().i_writeToLog("Snapshot not overwritten: the unit or the file changed: ", asked.name);
		showNotification(kSnapshotSaveFailedText);
		updateList();
		return;
	}
	// The entry's whole name: a name ending in ".oxp" is written over itself.
	std::snprintf(presetSaveFilename, sizeof presetSaveFilename, "%s", asked.name);
	if (!beginCapture(askedUnit))
		return;
	if (int64_t* remembered = list->rememberedSelection())
		*remembered = -1;
}

void PresetManager::updateList()
{
	if (!list)
		return;
	// Emptying the entries makes drawView read the folder again, and the dirty mark brings that
	// draw about.
	list->entries.clear();
	list->setDirty(true);
}

void PresetManager::setSaveEnabled(bool enabled)
{
	if (!newButton || newButton->enabled == enabled)
		return;
	if (!enabled && newButton->mouseOver)
		newButton->mouseOver = false;
	newButton->setEnabled(enabled);
	newButton->clearCache();
	newButton->setDirty(true);
}

void PresetManager::showNotification(const char* text)
{
	if (notification)
		notification->show(text);
}

void PresetManager::snapshotWritten(SnapshotSave result)
{
	updateList();
	// The remembered index depends on the family alone, so it can be reached although updateList
	// has just emptied the entries. If the selected name is still listed, the next draw replaces
	// this value with that row.
	if (result == SnapshotSave::Saved && list)
		if (int64_t* remembered = list->rememberedSelection())
			++*remembered;
	// Nothing saved is easily missed: it stays until the user acts.
	sayOfTransfer(snapshotSaveText(result), result != SnapshotSave::Saved);
}

void PresetManager::snapshotNotLoaded(const char* message) { sayOfTransfer(message, false); }

void PresetManager::snapshotTransferFailed(const char* message) { sayOfTransfer(message, true); }

void PresetManager::sayOfTransfer(const char* message, bool held)
{
	if (held && notification)
		notification->hold(message);
	else
		showNotification(message);
	// These are recorded even when there is no message line, as the destructor decides from them
	// whether to pass the message on.
	said = message;
	saidHeld = held;
	saidAt = Clock::nowMicros();
}

void PresetManager::releaseNotification()
{
	if (notification)
		notification->release();
	// Once the user has acted, a held message counts as an ordinary one whose time starts now, so
	// a page closed soon afterwards still passes it on. The flag must be tested before it is
	// cleared.
	if (saidHeld)
		saidAt = Clock::nowMicros();
	saidHeld = false;
}
