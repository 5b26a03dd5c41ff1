#include "app/editor/Editor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/EditorLog.h"
#include "app/editor/EditorMainContainer.h"
#include "app/editor/OXCLayout.h"
#include "app/pages/FirmwareUpdater.h"
#include "app/views/CubicCurve.h"
#include "app/views/MIDIActivity.h"
#include "app/views/OX_Logo.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixSelector.h"
#include "app/views/PageBar.h"
#include "artwork/SVGPathView.h"
#include "core/firmware/QV_HID_Firmware_Updater.h"
#include "core/hid/HID_Platform.h"
#include "core/hid/HidNotify.h"
#include "core/services/QV_Config.h"
#include "core/state/HostWindowHooks.h"
#include "platform/gui/CFrame.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/vector/ArtworkImageCache.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVMovableViews.h"
#include "toolkit/views/QVTipMan.h"
#include "toolkit/views/QV_Help_View.h"

#include <algorithm>
#include <cstdio>

using namespace VSTGUI;
using Steinberg::kInvalidArgument;
using Steinberg::kResultOk;

namespace {

constexpr float kDesignWidth = 500.f;
constexpr float kDesignHeight = 300.f;
constexpr int kTickMs = 50;
constexpr int kResizeSettleTicks = 5;

// The frame of the open editor, for the window hooks that mark a resize.
CFrame* resizeMarkFrame = nullptr;

void markFrameResizing()
{
	if (resizeMarkFrame)
		resizeMarkFrame->setInResize(true);
}

void dispatchToEditor(int device, const ReportCode::ServedReport& report)
{
	if (editor)
		editor->processBuf(device, report);
}

} // namespace

Editor::Editor(void* controller) : VSTGUIEditor(controller)
{
	// No file yet: the first use of the value log finds it failed and opens it.
	valueLog.close();
	resetCurrentVersion();
	oxuf.refreshCountdown = -1;
	oxuf.closeOverlaysRequest = 0;
	oxuf.firmwarePageRequest = 0;
	oxuf.openedChanged = -1;
	oxuf.nameDialogRequest = -1;
	// A new view follows the current unit from here; it shows that unit once
	// its picture is drawn for it.
	state.followedUnit = currentUnitKey();
	const int width = std::max<int>(oxuf.lastx, 500);
	const int height = std::max<int>(oxuf.lasty, 300);
	rect = ViewRect(0, 0, width, height);
	scale = static_cast<float>(width) / kDesignWidth;
	setIdleRate(kTickMs);
	QV_HID_Firmware_Updater::Get().setListener(&firmware);
	setEditorDispatch(&dispatchToEditor);
}

void Editor::freeArtworkImages() { ArtworkImageCache::get().clear(); }

void Editor::resetSharedRecords()
{
	FirmwareUpdater::releaseRun();
	RunEndRecord::forget();
	CubicCurve::usePercent = false;
}

Editor::~Editor()
{
	// Another editor of the module, still open, takes over the listening.
	QV_HID_Firmware_Updater::Get().setListener(editor && editor != this ? &editor->firmwareRun() : nullptr);
	if (!editor || editor == this)
		setEditorDispatch(nullptr);
}

void Editor::setCorrectSize(const ViewRect* in, ViewRect* out)
{
	const float w = static_cast<float>(in->right - in->left);
	const float h = static_cast<float>(in->bottom - in->top);
	scale = std::min(w / kDesignWidth, h / kDesignHeight);
	*out = *in;
	out->right = in->left + static_cast<Steinberg::int32>(kDesignWidth * scale);
	out->bottom = in->top + static_cast<Steinberg::int32>(kDesignHeight * scale);
}

Steinberg::tresult PLUGIN_API Editor::onSize(ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	if (!oxuf.editorOpen || !frame)
		return kResultOk;
	// A minimised host window: nothing to scale to, keep the state.
	if (newSize->getWidth() <= 0 || newSize->getHeight() <= 0)
		return kResultOk;
	frame->setInResize(true);
	oxuf.resizeSettleCountdown = kResizeSettleTicks;
	setCorrectSize(newSize, &state.correctedSize);
	// The host is asked for the corrected size only when it gave another
	// one; its answer to that request is then final.
	state.resizePending = state.correctedSize.getWidth() != newSize->getWidth() ||
	                      state.correctedSize.getHeight() != newSize->getHeight();
	oxuf.lastx = state.correctedSize.getWidth();
	oxuf.lasty = state.correctedSize.getHeight();
	return VSTGUIEditor::onSize(&state.correctedSize);
}

bool Editor::open(void* parent, const PlatformType& type)
{
	const CRect window(0, 0, rect.getWidth(), rect.getHeight());
	if (!openFrame(parent, type, window))
		return false;
	buildLayout(window);
	buildHelpViews();
	const CRect top = getSmallerRect(ui.layout->getViewSize(), 1, 0.16288, 0);
	buildTopBar(top);
	buildMainArea();
	buildUnitViews(top);
	jackPage().buildJackPage();
	showFirstConnectionState();
	buildMIDIActivity(top);

	oxuf.editorOpen = 1;
	autoSelect.opened();

	buildRestoreButton();
	firmware.opened();
	// A run whose page was closed failed, and the user has not acted since.
	runEnd.opened();
	frame->changeViewZOrder(ui.helpView, frame->getNbViews() - 1);
	setPageBarManualPages();

	HID_Platform::Get().scanEnabled = true;
	oxuf.viewsReady = 1;
	oxuf.editorOpen = 1;
	return true;
}

bool Editor::openFrame(void* parent, const PlatformType& type, const CRect& window)
{
	frame = new CFrame(window, this);
	auto config = makeFrameConfig(plugFrame);
	if (!config.runLoop || !frame->open(parent, type, &config))
	{
		editorLog(config.runLoop ? "the window could not be opened" : "the host offers no run loop:",
		          config.runLoop ? nullptr : "the window stays closed");
		frame->forget();
		frame = nullptr;
		return false;
	}
	frame->setFocusColor(CColor(0, 120, 215, 255));
	resizeMarkFrame = frame;
	setFrameResizeMarker(&markFrameResizing);
	return true;
}

// The grey panel at 5:3 in the window, its jack panel area and the pages' area.
void Editor::buildLayout(const CRect& window)
{
	CRect app = window;
	if (window.getWidth() == 812)
		app = getSmallerRect(app, 0.9, 0.95, 1);
	app = getShapedRect(app, 1.6666666, 3);

	ui.layout = new OXCLayout(app, kGreyCColor, kGreyCColor, 0, 0, scale);
	overlayOwner.place(frame, ui.layout);
	const CRect main = ui.layout->getMainArea();
	ui.layout->mainRect = CRect(0, 0.2 * main.getHeight(), main.getWidth(), main.getHeight());

	pageArea = getSmallerRect(app, 1, 0.79, 1);
	pageArea.offset(0, 0.225 * app.getHeight());
}

// The artwork store, the tooltips and the help view with the manual's and
// the videos' addresses.
void Editor::buildHelpViews()
{
	ui.artwork = new SVGPathView(CRect(0, 0, 1, 1), 1.0f);
	overlayOwner.place(frame, ui.artwork);

	ui.tipMan = new QVTipMan(CRect(0, 0, 1, 1), scale);
	ui.tipMan->margin = 5.0f;

	ui.helpView = new QV_Help_View(CRect(0, 0, 60 * scale, 25 * scale), nullptr, 0, scale);
	std::snprintf(ui.helpView->manualPrefix, sizeof ui.helpView->manualPrefix, "%s",
	              QV_Config::get().manualPrefix().c_str());
	std::snprintf(ui.helpView->videoPrefix, sizeof ui.helpView->videoPrefix, "%s",
	              QV_Config::get().videoPrefix().c_str());
	ui.helpView->manualIcon = &ui.artwork->mSVG_PDF_MANUAL;
	ui.helpView->videoIcon = &ui.artwork->mSVG_YOUTUBE;
	overlayOwner.place(frame, ui.helpView);
	registerHelpViewOfFrame(frame, ui.helpView);
}

void Editor::buildTopBar(const CRect& top)
{
	ui.topBar = new QVTileBar(top, kTransparentCColor, cb(kBlackCColor, kWhiteCColor, 0.2), 1, 2, scale);
	overlayOwner.place(frame, ui.topBar);

	CRect logoRect = getSmallerRect(top, 0.2, 0.5, 2);
	logoRect.offset(0.12 * logoRect.getWidth(), -0.13 * logoRect.getHeight());
	ui.logo = new OX_Logo(logoRect, this, ControlTag::kLogo, scale);
	overlayOwner.place(frame, ui.logo);
}

// The main container, the page bar beside it and the jack panel's bar in it.
void Editor::buildMainArea()
{
	ui.mainContainer =
	    new EditorMainContainer(ui.layout->getMainArea(), scale, this, ui.tipMan, state.mainContainerSettled);
	ui.mainContainer->setBackgroundColor(kTransparentCColor);
	overlayOwner.place(frame, ui.mainContainer);
	ui.layout->mainContainer = ui.mainContainer;

	ui.pageBar = new PageBar(getSmallerRect(ui.layout->getViewSize(), 0.07, 0.83712, 9), scale, this,
	                         ui.tipMan, ui.artwork);
	ui.pageBar->setBackgroundColor(kTransparentCColor);
	overlayOwner.place(frame, ui.pageBar);

	ui.jackPanelBar =
	    new QVTileBar(ui.layout->mainRect, kTransparentCColor, CColor(147, 147, 152, 255), 1, 2, scale);
	overlayOwner.place(ui.mainContainer, ui.jackPanelBar);
	ui.jackPanelBar->setCanSee(false);
}

// The unit picture and the unit chooser in the top bar.
void Editor::buildUnitViews(const CRect& top)
{
	ui.device = new OndixDevice(getSmallerRect(top, 0.4, 0.8, 3), this, ControlTag::kUnitPicture, scale);
	ui.device->tipMan = ui.tipMan;
	ui.device->artwork = ui.artwork;
	const auto onFrame = [this](CView* view) { overlayOwner.place(frame, view); };
	ui.device->placeOnFrame = onFrame;
	overlayOwner.place(frame, ui.device);

	CRect selectorRect = getSmallerRect(top, 0.3, 0.25, 5);
	selectorRect.offset(0, 0.15 * selectorRect.getHeight());
	ui.deviceSelector = new OndixSelector(selectorRect, this, ControlTag::kUnitChooser, scale);
	std::fill(std::begin(ui.deviceSelector->cells), std::end(ui.deviceSelector->cells), selectorRect);
	ui.deviceSelector->artwork = ui.artwork;
	ui.deviceSelector->placeOnFrame = onFrame;
	overlayOwner.place(frame, ui.deviceSelector);
}

// The no-device screen, or (units already open) the tick asked to connect;
// the jack controls hidden either way. The ask never replaces a count the
// link posted since (its connection update follows this attach).
void Editor::showFirstConnectionState()
{
	showNoConnect(true);
	if (oxuf.numOpened != 0)
	{
		state.connectedState = false;
		oxuf.openedChanged.compareExchange(-1, 1);
		showNoConnect(false);
	}
	jackPage().hideJackControls();
}

void Editor::buildMIDIActivity(const CRect& top)
{
	CRect activity = getSmallerRect(top, 0.05, 0.35, 1);
	activity.offset(activity.right, 0);
	ui.midiActivity = new MIDIActivity(activity, scale, this, nullptr);
	ui.midiActivity->setBackgroundColor(kTransparentCColor);
	ui.midiActivity->setCanSee(false);
	overlayOwner.place(frame, ui.midiActivity);
	if (ui.midiActivity->monitorButton)
		ui.midiActivity->monitorButton->setTipTexts(MIDIActivity::kMonitorTitle, "---", "---");
}

void Editor::buildRestoreButton()
{
	CRect restore = getSmallerRect(ui.mainContainer->getViewSize(), 0.3, 0.09, 10);
	restore.offset(0, -0.1 * restore.getHeight());
	ui.restoreButton = new QVTextButton(restore, this, ControlTag::kRestoreInterfaces,
	                                    "Restore Control Interfaces", scale, kWhiteCColor, kTransparentCColor,
	                                    CColor(255, 255, 0, 255), 10, nullptr, nullptr, nullptr, nullptr, 0);
	ui.restoreButton->setCanSee(false);
	ui.restoreButton->setPushButton(true);
	overlayOwner.place(frame, ui.restoreButton);
}

// The manual's pages of the page bar's buttons (the jack page gives its
// controls theirs).
void Editor::setPageBarManualPages()
{
	const std::pair<QVExt*, int> manualPages[] = {
	    {ui.pageBar->autoButton, 7},         {ui.pageBar->routingButton, 20},
	    {ui.pageBar->transformerButton, 21}, {ui.pageBar->snapshotButton, 26},
	    {ui.pageBar->optionsButton, 27},     {ui.pageBar->firmwareButton, 32}};
	for (const auto& [button, page] : manualPages)
		if (button)
			button->helpPage = page;
}

void Editor::close()
{
	if (state.dataLogOpen)
	{
		dataLog.close();
		state.dataLogReopen = true;
	}
	if (!valueLog.fail())
		valueLog.close();
	// The view's removal ends what it told the units, before the removal
	// releases them, as no later view knows of it: a unit streams only while
	// a monitor page shows it, and calibrates only while a window shows
	// CALIBRATE on.
	endMonitorStreams();
	jackPage().tellCalibrationEnded();
	oxuf.editorOpen = 0;
	oxuf.viewsReady = 0;
	// The headers this view still waited for go unread: the next view's
	// connection counts its own units, which it does only from -1.
	oxuf.startupCount = -1;
	if (frame && frame == resizeMarkFrame)
	{
		setFrameResizeMarker(nullptr);
		resizeMarkFrame = nullptr;
	}
	// Whatever is over the window goes with its view, a question refused:
	// no answer may reach a page the frame is about to release.
	overlayOwner.close();
	if (frame)
	{
		frame->close();
		frame = nullptr;
	}
	zeroPointers();
}
