/*
 * Runs the plug-in editor inside a test with no window system behind it. A HeadlessEditor puts
 * program-wide state (the run loop, the `oxuf` record, the unit keys, the command queue) into a
 * known start, builds the editor on it and clears up after itself, so two of them must not
 * overlap. Tests then attach, show a page or feed in units, and drive time by calling tick. The
 * free functions find controls by walking the live view tree and imitate clicks through the
 * pickers' own listeners; what the editor sends ends up in the queue that takeCommands empties.
 */
#include "tests/app/editor/HeadlessEditor.h"

#include "app/editor/ControlTags.h"
#include "app/editor/OXCLayout.h"
#include "app/editor/jackpage/PageDecoder.h"
#include "app/pages/OXC_Transformer.h"
#include "app/views/Ped.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/CViewContainer.h"
#include "platform/gui/RunLoop.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/editing/QVBasicNumbericTextEdit.h"
#include "toolkit/editing/QVCheckBoxNumericTextEdit.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVMovableViews.h"

#include <cstring>
#include <string>

using namespace Steinberg;
using namespace VSTGUI;

namespace editor_test {

namespace {

// The pedal type the jack page shows, as its pedal picture keeps it
// (expression while the window is closed).
OX_PedalType shownPedalType(Editor& editor)
{
	// With the window closed there is no view tree to search, so pageView gives null and the
	// fallback applies.
	const Ped* ped = pageView<Ped>(editor);
	return ped ? static_cast<OX_PedalType>(ped->pedalType) : kPedalExpression;
}

} // namespace

tresult PLUGIN_API HostFrame::resizeView(IPlugView* view, ViewRect* size)
{
	// The request is recorded before onSize runs, so a resize made from inside onSize is listed
	// after it. The view gets a copy, which leaves the caller's rectangle as it was.
	resizeRequests.push_back(*size);
	ViewRect given = *size;
	return view->onSize(&given);
}

// The four registrations below report success and keep nothing, so the host never calls a handler
// back; time moves only when the test drives it.
tresult PLUGIN_API HostFrame::registerEventHandler(Linux::IEventHandler*, Linux::FileDescriptor)
{
	return kResultOk;
}

tresult PLUGIN_API HostFrame::unregisterEventHandler(Linux::IEventHandler*) { return kResultOk; }

tresult PLUGIN_API HostFrame::registerTimer(Linux::ITimerHandler*, Linux::TimerInterval) { return kResultOk; }

tresult PLUGIN_API HostFrame::unregisterTimer(Linux::ITimerHandler*) { return kResultOk; }

HeadlessEditor::HeadlessEditor(int lastx, int lasty) : controller(new Controller), host(owned<HostFrame>())
{
	// Set before the Editor is built, so that a timer made during its construction already finds
	// the fake loop.
	VSTGUI::RunLoop::set(&loop);
	oxuf.lastx = lastx;
	oxuf.lasty = lasty;
	oxuf.editorOpen = 0;
	oxuf.viewsReady = 0;
	oxuf.numOpened = 0;
	oxuf.curDevice = 0;
	oxuf.curJack = 0;
	oxuf.pageRequest = -1;
	oxuf.resizeSettleCountdown = -1;
	oxuf.tipsToFrontRequest = 0;
	oxuf.deviceTypeChanged = 0; // a header an earlier test left would be applied on the first tick
	// Four places on the bus, as a link with four units publishes them: what
	// the editor tells a unit is kept by its key.
	publishUnitKeys({"001/001", "001/002", "001/003", "001/004"});
	// The queue outlives a test, so whatever is still in it is dropped before the editor exists.
	// The first takeCommands in a test then returns only what its own editor queued.
	takeCommands();
	editor = new Editor(static_cast<Vst::EditController*>(controller));
	::editor = editor;
	editor->setFrame(host.get());
}

HeadlessEditor::~HeadlessEditor()
{
	// A test may have called remove() itself; the check keeps the view from being removed twice.
	if (editor->isAttached())
		editor->removed();
	editor->setFrame(nullptr);
	::editor = nullptr;
	editor->release();
	controller->release();
	// The loop goes last of the objects, since the editor and controller may still touch their
	// timers while they are released.
	VSTGUI::RunLoop::release(&loop);
	takeCommands();
	publishUnitKeys({});
}

bool HeadlessEditor::attach()
{
	return editor->attached(nullptr, kPlatformTypeX11EmbedWindowID) == kResultOk;
}

void HeadlessEditor::remove() { editor->removed(); }

void HeadlessEditor::showJackPage(OX_PedalType t, int major, int minor, int patch, int build)
{
	// Stored before the page is shown, so that code reading the firmware version meanwhile sees
	// the requested one. Each part is narrowed to a signed byte and must stay within 127.
	ver.store(versionInfo{{},
	                      static_cast<int8_t>(major),
	                      static_cast<int8_t>(minor),
	                      static_cast<int8_t>(patch),
	                      static_cast<int8_t>(build)});
	editor->windowState().connectedState = true;
	showCurrentUnit();
	editor->setControlsVisible(true);
	editor->jackPage().setPedalType(t);
}

void HeadlessEditor::showCurrentUnit()
{
	// As the current unit's header draws its picture.
	editor->windowState().shownUnit.bindCurrent();
}

void HeadlessEditor::setModes(const int modes[3], const int subModes[3])
{
	// Needs the jack page open with both pickers for all three outputs, as the lookups are
	// dereferenced directly. The behaviour picker is looked up only after the function has been
	// chosen.
	for (int o = 0; o < 3; ++o)
	{
		chooseInPicker(*editor, *pageControl<QVOpenTileSelector>(*editor, ControlTag::kFunction, o),
		               modes[o]);
		chooseInPicker(*editor, *pageControl<QVOpenTileSelector>(*editor, ControlTag::kBehaviour, o),
		               subModes[o]);
	}
	// This also drops commands queued before setModes was called. Those that serveModeRequests
	// queues afterwards stay for the test to read.
	takeCommands();
	editor->jackPage().serveModeRequests();
}

PedalMem3 jackMemoryPage(OX_PedalType t, const PageOutput (&outputs)[3])
{
	PedalMem3 page{};
	const auto modeByte = [](const PageOutput& out) {
		// Mode in the low six bits, sub-mode in the top two: mode 15 with sub-mode 2 gives 15 |
		// 128 = 143. A mode above 63 would run into the sub-mode.
		return static_cast<std::uint8_t>(out.mode | out.subMode << 6);
	};
	page.bytes[6] = modeByte(outputs[0]);
	page.bytes[7] = modeByte(outputs[1]);
	// Byte 0 packs two bits per output, so variants 1, 2 and 3 give 1 | 8 | 48 = 57. This is done
	// for output 2 in every layout.
	for (int o = 0; o < 3; ++o)
		page.bytes[0] |= static_cast<std::uint8_t>(outputs[o].variant << 2 * o);
	// Output 1's flags sit one bit above output 0's.
	page.bytes[5] = static_cast<std::uint8_t>(outputs[0].flags | outputs[1].flags << 1);
	if (pageLayoutOf(t) != PageLayout::Continuous)
	{
		page.bytes[18] = modeByte(outputs[2]);
		page.bytes[19] = outputs[2].flags;
	}
	return page;
}

void HeadlessEditor::applyPage(const PageOutput (&outputs)[3])
{
	// One type is used both to lay out the page and to apply it, so the bytes are read back by the
	// layout they were written in.
	const OX_PedalType type = shownPedalType(*editor);
	PedalMem3 page = jackMemoryPage(type, outputs);
	editor->jackPage().processPreset(page, type);
}

void HeadlessEditor::openUnits(std::initializer_list<int> models)
{
	oxuf.numOpened = static_cast<int>(models.size());
	int unit = 0;
	for (int model : models)
	{
		OndixDevMem header{};
		header.layoutVersion = 12; // a current firmware's layout
		// Model in the low four bits, colour above: model 3 as unit 2 gives 3 | 32 = 35. Models
		// must stay below 16.
		header.typeColour = static_cast<uint8_t>(model | unit << 4);
		editor->processDeviceMem(unit++, header);
	}
	ticks(3);
}

void HeadlessEditor::enableDrawing()
{
	if (oxuf.numOpened == 0)
		oxuf.numOpened = 1;
	// The pedal picture placed for the type and enabled, as the tick does.
	Ped* ped = pageView<Ped>(*editor);
	// Needs an attached window, since the picture is used without a null check.
	ped->setViewSize(editor->views().layout->getPedalSize(shownPedalType(*editor)), true, true);
	ped->setCanSee(true);
	ped->drawingEnabled = true;
	ped->setDirty(true);
}

void HeadlessEditor::drawWindow(VSTGUI::COffscreenContext* context, int passes)
{
	VSTGUI::CFrame* frame = editor->getFrame();
	for (int i = 0; i < passes; ++i)
	{
		context->beginDraw();
		frame->platformDrawRect(context, frame->getViewSize());
		context->endDraw();
		frame->idle();
		// The rectangles are taken and dropped, as each pass draws the whole frame anyway;
		// otherwise they would be left for the next caller.
		frame->takeInvalidRects();
	}
}

VSTGUI::CMessageResult HeadlessEditor::tick()
{
	// Calls the editor's timer handler directly, so the fake loop's own clock plays no part.
	return editor->notify(editor->getIdleTimer(), VSTGUI::kMsgTimer);
}

void HeadlessEditor::ticks(int n)
{
	for (int i = 0; i < n; ++i)
		tick();
}

std::vector<QV_HID_Packet> HeadlessEditor::takeCommands()
{
	std::vector<QV_HID_Packet> out;
	QV_HID_Packet p;
	// Popping removes the packets, in queue order, so a second call straight after returns an
	// empty list.
	while (outq.pop(p))
		out.push_back(p);
	return out;
}

std::vector<Command> commandsOf(const std::vector<QV_HID_Packet>& packets)
{
	std::vector<Command> out;
	for (const auto& p : packets)
	{
		float value;
		// The value is a float in bytes 4 to 7 of the report; copying the bytes avoids reading a
		// float through a pointer of the wrong type.
		std::memcpy(&value, p.report + 4, sizeof value);
		out.push_back({p.report[0], value, p.report[1], p.report[2]});
	}
	return out;
}

int countOf(VSTGUI::CViewContainer* container, const std::type_info& type)
{
	int n = 0;
	for (uint32_t i = 0; i < container->getNbViews(); ++i)
	{
		const VSTGUI::CView& view = *container->getView(i);
		// Compares the exact dynamic type, so an instance of a derived class is not counted,
		// unlike the dynamic_cast lookups in pageView and pageControl.
		n += typeid(view) == type;
	}
	return n;
}

void showSlotWithValue1Ticked(OXC_Transformer& page, int slot)
{
	page.currentSlot = slot;
	page.value1Edit->setChecked(true);
	page.value2Edit->setChecked(false);
	for (auto* edit : {page.value1Edit, page.value2Edit})
	{
		edit->setCanSee(true);
		edit->field->setCanSee(true);
		edit->field->startRequested = false;
	}
}

std::vector<CView*> windowViews(Editor& editor)
{
	std::vector<CView*> views;
	if (CFrame* frame = editor.getFrame())
		views.push_back(frame);
	// Breadth first: the list grows while it is walked, and each container appends its children
	// behind the views already found. It is indexed because push_back may move the storage and
	// invalidate iterators.
	for (std::size_t k = 0; k < views.size(); ++k)
		if (const CViewContainer* container = views[k]->asViewContainer())
			for (uint32_t i = 0; i < container->getNbViews(); ++i)
				views.push_back(container->getView(i));
	return views;
}

bool reports(const CView& view, std::int32_t tag, int sub)
{
	// A control answers for itself alone. Only other containers are searched, and only one level
	// down.
	if (const auto* control = dynamic_cast<const CControl*>(&view))
		return control->getTag() == tag && control->getSubIndex() == sub;
	if (const CViewContainer* container = view.asViewContainer())
		for (uint32_t i = 0; i < container->getNbViews(); ++i)
			if (const auto* control = dynamic_cast<const CControl*>(container->getView(i));
			    control && control->getTag() == tag && control->getSubIndex() == sub)
				return true;
	return false;
}

QVExt* listedControl(Editor& editor, const char* name, int index)
{
	QVExt* found = nullptr;
	// The walk is not stopped at a match, so if a name and index were listed twice the last one
	// would win.
	editor.jackPage().forEachControl([&](const char* listed, int i, QVExt* control) {
		if (i == index && std::strcmp(listed, name) == 0)
			found = control;
	});
	return found;
}

bool jackFrameShown(Editor& editor)
{
	for (const char* name : {"pedalBar", "sensingButton", "optionButtons", "pedSelector"})
		if (QVExt* control = listedControl(editor, name); control && control->getCanSee())
			return true;
	for (int i = 0; i < 3; ++i)
		for (const char* name : {"functionPicker", "outputBar"})
			if (QVExt* control = listedControl(editor, name, i); control && control->getCanSee())
				return true;
	return false;
}

bool showsNoDeviceScreen(Editor& editor)
{
	// The label must be a direct child of the frame, and its text need only contain the phrase.
	auto* label = editor.views().noDeviceLabel;
	return label && label->getCanSee() && editor.getFrame() && editor.getFrame()->isChild(label, false) &&
	       std::string(label->getText().getString()).find("Plug in your MIDI Ondix") != std::string::npos &&
	       !editor.windowState().connectedState && !jackFrameShown(editor);
}

bool chooseInPicker(Editor& editor, QVOpenTileSelector& picker, int code)
{
	picker.valueChanged();
	QVTileSelector* popup = editor.views().openPopup;
	if (!popup)
		return false;
	// Set before the listener is called, because the listener is handed the picker, not the grid,
	// and takes the code from there.
	picker.selectedValue = code;
	popup->chosen = 1;
	// The grid reports the choice to its listener, as a click on a tile does.
	if (!popup->listener)
		return false;
	popup->listener->valueChanged(&picker);
	// Taken: the grid is out of sight, left for the tick to remove.
	return !editor.views().openPopup && editor.overlays().holds(popup) && !popup->isVisible();
}

bool choosePedalType(Editor& editor, int code)
{
	auto* picker = pageControl<QVOpenTileSelector>(editor, ControlTag::kPedalType);
	if (!picker)
		return false;
	// The picker's valueChanged serves both the click and the choice. Clearing `changed` makes the
	// first call open the grid; setting it below makes the second report the code. A grid that is
	// already open is not clicked again.
	picker->changed = 0;
	if (!picker->openGrid)
		picker->valueChanged();
	if (!picker->openGrid)
		return false;
	picker->selectedValue = code;
	picker->changed = 1;
	picker->valueChanged();
	return true;
}

bool answerQuestion(Editor& editor, bool ok)
{
	QVConfirmation* box = editor.overlays().box();
	// No open box and no such button both end in null, and so in false.
	QVTextButton* button = box ? (ok ? box->okButton : box->cancelButton) : nullptr;
	if (!button)
		return false;
	button->setValue(1.f);
	box->valueChanged(button);
	return true;
}

} // namespace editor_test
