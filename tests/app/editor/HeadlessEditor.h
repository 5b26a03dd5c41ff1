#pragma once
// The whole editor without a window: built on a headless frame, with a host
// frame that offers a run loop, timers on a fake loop and ticks driven by the
// test.

#include "app/editor/Editor.h"
#include "app/editor/jackpage/PedalMem3.h"
#include "core/link/CommandReports.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CView.h"
#include "platform/gui/FakeRunLoop.h"
#include "platform/vst3/sdk/fobject.h"
#include "toolkit/views/QVExt.h"

#include <cstdint>
#include <initializer_list>
#include <typeinfo>
#include <vector>

class QVOpenTileSelector;

namespace editor_test {

// One output's part of a jack's memory page.
struct PageOutput
{
	int mode = 0;
	int subMode = 0;
	std::uint8_t flags = 0;
	// The transformer instance of the transformer modes.
	int variant = 0;
};

// The host's frame: a run loop that records what is registered in it (the
// editor's timers run on the fake loop), and resizeView answered the way a
// host does, by calling onSize with the size asked for.
class HostFrame : public Steinberg::Implements<Steinberg::IPlugFrame, Steinberg::Linux::IRunLoop>
{
public:
	Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* size) override;
	Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler*,
	                                                   Steinberg::Linux::FileDescriptor) override;
	Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler*) override;
	Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler*,
	                                            Steinberg::Linux::TimerInterval) override;
	Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler*) override;

	std::vector<Steinberg::ViewRect> resizeRequests;
};

// A host frame without a run loop.
class BareHostFrame : public Steinberg::Implements<Steinberg::IPlugFrame>
{
public:
	Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView*, Steinberg::ViewRect*) override
	{
		return Steinberg::kResultTrue;
	}
};

class Controller : public Steinberg::Vst::EditController
{
public:
	void editorAttached(Steinberg::IPlugView*) override { ++attached; }
	void editorRemoved(Steinberg::IPlugView*) override { ++removed; }
	int attached = 0;
	int removed = 0;
};

// One editor for one test. The program-wide records start as after load,
// with the window size given as the stored one.
class HeadlessEditor
{
public:
	explicit HeadlessEditor(int lastx = 500, int lasty = 300);
	~HeadlessEditor();
	HeadlessEditor(const HeadlessEditor&) = delete;
	HeadlessEditor& operator=(const HeadlessEditor&) = delete;

	// The host attaches the view: Editor::open on a headless frame.
	bool attach();
	void remove();
	// The jack page as a connected unit of that firmware shows it for a
	// pedal type, without a unit: the editor marked connected, then
	// setPedalType(t).
	void showJackPage(OX_PedalType t, int major = 2, int minor = 9, int patch = 3, int build = 0);
	// The window shows the current unit: its picture drawn for it, as its
	// header draws it, so that clicks on the picture and the page reach it.
	void showCurrentUnit();
	// Each output of the jack page in a mode and sub-mode as a user picks
	// them (chooseInPicker), the tile of its function picker, then of its
	// behaviour picker; the commands of the picks dropped, the columns laid
	// out as the tick does. Every other setting stays as it was.
	void setModes(const int modes[3], const int subModes[3]);
	// A memory page of the current jack's type with these outputs, applied
	// as the unit's report is.
	void applyPage(const PageOutput (&outputs)[3]);
	// Units of these model types opened, colour i for unit i, their
	// headers taken as from the units (unit 0 current) and the ticks that
	// place the unit chooser given.
	void openUnits(std::initializer_list<int> models);
	// Lets the unit and pedal pictures draw, as with a unit open (one unit
	// unless more are open already).
	void enableDrawing();
	// The whole window drawn into the context `passes` times (the artwork
	// store builds a drawing or two per pass).
	void drawWindow(VSTGUI::COffscreenContext* context, int passes = 1);
	// One editor tick, as the idle timer gives it.
	VSTGUI::CMessageResult tick();
	void ticks(int n);
	// The commands queued for the units since the last call.
	static std::vector<QV_HID_Packet> takeCommands();

	VSTGUI::FakeRunLoop loop;
	Controller* controller;
	Editor* editor;
	Steinberg::IPtr<HostFrame> host;
};

// Command code, value and the two parameter bytes of a queued command.
struct Command
{
	int code;
	float value;
	int b1;
	int b2;
	bool operator==(const Command&) const = default;
};
std::vector<Command> commandsOf(const std::vector<QV_HID_Packet>& packets);

// A memory page of pedal type t with each output's mode byte and flag bits
// where the type's layout keeps them: output 2 only in the switch layouts,
// output 1's flags only 0x04, 0x10 and 0x40.
PedalMem3 jackMemoryPage(OX_PedalType t, const PageOutput (&outputs)[3]);

// The transformer page showing slot `slot` with its first value field
// ticked and its second not, both visible and not fading.
void showSlotWithValue1Ticked(OXC_Transformer& page, int slot);

// How many direct children of the container (the frame, say) are of the type.
int countOf(VSTGUI::CViewContainer* container, const std::type_info& type);

// Every view of the editor's window, parents before their children.
std::vector<VSTGUI::CView*> windowViews(Editor& editor);

// A control as the window shows it: the view of class T that reports `tag`
// with sub-index `sub`, or whose own field does (a numeric editor, so T is
// the control's own class: any container holds such a field); null while
// the window has none.
bool reports(const VSTGUI::CView& view, std::int32_t tag, int sub);
template <class T>
T* pageControl(Editor& editor, std::int32_t tag, int sub = 0)
{
	for (VSTGUI::CView* view : windowViews(editor))
		if (auto* found = dynamic_cast<T*>(view); found && reports(*view, tag, sub))
			return found;
	return nullptr;
}
// Every control of class T with the tag, by sub-index 0 to count - 1 (null
// where the window has none).
template <class T>
std::vector<T*> pageControls(Editor& editor, std::int32_t tag, int count)
{
	std::vector<T*> found;
	for (int sub = 0; sub < count; ++sub)
		found.push_back(pageControl<T>(editor, tag, sub));
	return found;
}

// A control of the jack page by its name in JackControls.h and its index in
// its array (-1 for a single control), where a lookup by tag cannot tell the
// places apart (the columns of a piano pedal, the build order); null when
// absent or not of class T.
QVExt* listedControl(Editor& editor, const char* name, int index = -1);
template <class T>
T* listedControl(Editor& editor, const char* name, int index = -1)
{
	return dynamic_cast<T*>(listedControl(editor, name, index));
}

// Any part of the jack page's frame shown: a picker, an output's bar, the
// pedal bar, the sensing and option buttons or the pedal selector.
bool jackFrameShown(Editor& editor);
// The no-device screen: "Plug in your MIDI Ondix" in the window, the window
// not connected and nothing of the jack page's frame left.
bool showsNoDeviceScreen(Editor& editor);

// A view without a tag, by its class and place: the n-th of class T in the
// window, in the order windowViews gives.
template <class T>
T* pageView(Editor& editor, int n = 0)
{
	for (VSTGUI::CView* view : windowViews(editor))
		if (auto* found = dynamic_cast<T*>(view); found && n-- == 0)
			return found;
	return nullptr;
}

// A tile chosen in a picker as the user does: a click opens its pop-up, the
// tile `code` is chosen and the pop-up closes; false when no pop-up opened
// or it stayed open.
bool chooseInPicker(Editor& editor, QVOpenTileSelector& picker, int code);
// A pedal type chosen in the pedal-type picker as the user does: a click
// opens its grid, and the grid reports the tile `code` (11 resets the
// input, which asks first); false when no grid opened.
bool choosePedalType(Editor& editor, int code);

// The open OK/Cancel question answered as a click on its OK (or Cancel)
// button does: the control that asked hears it through its listener; false
// when no question is open.
bool answerQuestion(Editor& editor, bool ok);

} // namespace editor_test
