// Sequences of what units, users and hosts do, against the module's editor
// view, the link and simulated units in one process (SequenceRig.h), with the
// invariants of SequenceInvariants.h checked after every settled step. A
// broken invariant stops the run with its name and the sequence so far, told
// step by step.
//
// A broken invariant prints the input in hex with the story, so that a run's
// log alone replays it. With NOTABOARD_SEQUENCE_STORY set, every sequence
// prints its input in hex and tells its story line by line as it goes, also
// of those that break nothing and up to a sanitizer's report or a signal
// that ends the process. With NOTABOARD_SEQUENCE_ONLY set to an
// invariant's name, only that invariant stops a run: a finding minimised so
// (-minimize_crash=1) keeps to the fault it was found for.
//
// Input: one action per record, a byte choosing the action (its place in
// `kActions`; a byte past the last action does nothing) and the bytes its
// parameters take; a missing byte reads as 0, and an action that cannot be
// done (a click on a control not shown, a unit that is not there) does
// nothing. The numbers of the actions and the model types are fixed, and a
// new action takes the next free number: a kept input tells the same story
// after actions are added. An action prefixed by "soon" is followed by the
// next one without the world settling between them. After the last action
// the world runs on until a firmware run has ended, is checked once more,
// and its window is compared with a fresh open's.
#include "tests/app/editor/SequenceInvariants.h"
#include "tests/app/editor/SequenceRig.h"
#include "tests/core/FuzzHome.h"

#include "app/views/OXColors.h"
#include "core/state/ModelTable.h"
#include "toolkit/svgcontrols/QVOpenTileSelector.h"

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using seqfuzz::PageButton;
using seqfuzz::SequenceRig;

// The input, read from the front.
class Reader
{
public:
	Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
	bool done() const { return size_ == 0; }
	std::uint8_t next()
	{
		if (size_ == 0)
			return 0;
		--size_;
		return *data_++;
	}

private:
	const std::uint8_t* data_;
	std::size_t size_;
};

// The firmware the units run: this release's, the one before (an update is
// offered), and older ones with other command forms.
constexpr std::array<std::array<std::int8_t, 4>, 6> kVersions = {
    {{2, 9, 5, 17}, {2, 9, 5, 16}, {2, 9, 4, 7}, {2, 9, 3, 0}, {2, 8, 6, 3}, {2, 7, 2, 0}}};

bool tellStories = false;

// The story; told on standard error as it goes with NOTABOARD_SEQUENCE_STORY.
struct Story
{
	std::string text;
	void add(const SequenceRig& rig, const std::string& line)
	{
		char time[32];
		std::snprintf(time, sizeof time, "%8lld ms  ", static_cast<long long>(rig.nowMs()));
		const std::string told = time + line + "\n";
		text += told;
		if (tellStories)
			std::fputs(told.c_str(), stderr);
	}
};

// The input as two hex digits a byte, on one line: `xxd -r -p` or Python's
// bytes.fromhex gives the file back.
std::string hexOf(const std::uint8_t* data, std::size_t size)
{
	std::string hex;
	for (std::size_t i = 0; i < size; ++i)
	{
		char byte[3];
		std::snprintf(byte, sizeof byte, "%02x", data[i]);
		hex += byte;
	}
	return hex;
}

int unitOf(const SequenceRig& rig, std::uint8_t b)
{
	return rig.units().empty() ? -1 : static_cast<int>(b % rig.units().size());
}

// A unit: its model type (none past the last), then bits 0-2 its colour,
// bits 3-5 its firmware, bit 6 the header form 0x82, bit 7 pedals on jacks
// 1 and 3 only (else on all).
std::optional<nbsim::SimUnitConfig> unitConfig(Reader& in)
{
	nbsim::SimUnitConfig config;
	config.modelType = in.next();
	const std::uint8_t b = in.next();
	if (!modelInfo(config.modelType))
		return std::nullopt;
	config.colour = (b & 7) % 6;
	config.version = kVersions[((b >> 3) & 7) % kVersions.size()];
	config.headerForm = b & 0x40 ? nbsim::SimHeaderForm::Header82 : nbsim::SimHeaderForm::Summary94;
	config.pedalMask = b & 0x80 ? 0x0A : 0x0F;
	return config;
}

// What comes between an action and the next when the first was prefixed
// by "soon": some time, and the link's turns alone.
struct Soon
{
	int ms = 0;
	bool linkAlone = false;
};

// What an action reads and acts on: the rig, the rest of the input, and
// the "soon" that the next action is to follow.
struct Turn
{
	SequenceRig& rig;
	Reader& in;
	std::optional<Soon>& soon;
};

// A unit named by the next byte that is plugged now, -1 for none.
int pluggedUnit(Turn& t)
{
	const int k = unitOf(t.rig, t.in.next());
	return k >= 0 && t.rig.units()[k].plugged() ? k : -1;
}

// The actions, one function each, returning the action's line of the
// story (empty when it did nothing).

std::string plug(Turn& t, bool onBoard)
{
	const std::optional<nbsim::SimUnitConfig> config = unitConfig(t.in);
	if (!config || !t.rig.plug(*config, onBoard))
		return {};
	return "plug " + t.rig.unitName(static_cast<int>(t.rig.units().size()) - 1);
}

std::string pull(Turn& t)
{
	const int k = pluggedUnit(t);
	if (k < 0)
		return {};
	t.rig.pull(k);
	return "pull " + t.rig.unitName(k);
}

std::string pullBurst(Turn& t)
{
	const std::uint8_t mask = t.in.next();
	std::string pulled;
	for (std::size_t k = 0; k < t.rig.units().size(); ++k)
		if (mask & (1u << k) && t.rig.units()[k].plugged())
			pulled += " " + std::to_string(k);
	if (pulled.empty())
		return {};
	t.rig.pullBurst(mask);
	return "pull in one burst units" + pulled;
}

std::string replug(Turn& t)
{
	const int k = unitOf(t.rig, t.in.next());
	if (k < 0 || t.rig.units()[k].plugged() || !t.rig.units()[k].unit())
		return {};
	t.rig.replug(k);
	return "plug back " + t.rig.unitName(k);
}

std::string clickIcon(Turn& t)
{
	const int i = t.in.next() & 3;
	return t.rig.clickIcon(i) ? "click the icon of unit index " + std::to_string(i) : std::string();
}

std::string clickJack(Turn& t)
{
	const int j = t.in.next() & 3;
	return t.rig.clickJack(j) ? "pick jack " + std::to_string(j) : std::string();
}

std::string calibrate(Turn& t) { return t.rig.clickCalibrate() ? "click CALIBRATE" : std::string(); }

std::string sensePedal(Turn& t)
{
	const int k = pluggedUnit(t);
	const std::uint8_t b = t.in.next();
	if (k < 0)
		return {};
	const int jack = b & 3;
	const bool plugged = b & 4;
	const bool selects = b & 8;
	t.rig.sensePedal(k, jack, plugged, selects);
	return t.rig.unitName(k) + ": a pedal " + (plugged ? "sensed" : "gone") + " on jack " +
	       std::to_string(jack) + (selects ? ", the jack may be followed" : "");
}

std::string movePedal(Turn& t)
{
	const int k = pluggedUnit(t);
	const int jack = t.in.next() & 3;
	const float value = t.in.next() / 255.f;
	if (k < 0)
		return {};
	t.rig.movePedal(k, jack, value);
	return t.rig.unitName(k) + ": the pedal on jack " + std::to_string(jack) + " moves to " +
	       std::to_string(value);
}

// Expression pedals on the jacks of a unit's mask (bits 0-3) sweep for
// 250 ms to 4 s (bits 4-7), a report each every 20 ms; the world settles
// only once they stopped, so actions after a "soon" go on beside them.
std::string sweepPedals(Turn& t)
{
	const int k = pluggedUnit(t);
	const std::uint8_t b = t.in.next();
	if (k < 0 || (b & 0x0F) == 0)
		return {};
	const int ms = ((b >> 4) + 1) * 250;
	std::string jacks;
	for (int jack = 0; jack < 4; ++jack)
		if (b & (1 << jack))
		{
			t.rig.sweepPedal(k, jack, ms);
			jacks += (jacks.empty() ? " " : ", ") + std::to_string(jack);
		}
	return t.rig.unitName(k) + ": the pedals on jacks" + jacks + " sweep for " + std::to_string(ms) + " ms";
}

std::string memoryPage(Turn& t)
{
	const int k = pluggedUnit(t);
	const std::uint8_t b = t.in.next();
	if (k < 0)
		return {};
	t.rig.reportPage(k, b & 3, (b >> 2) & 3);
	return t.rig.unitName(k) + ": memory page " + std::to_string((b >> 2) & 3) + " of jack " +
	       std::to_string(b & 3);
}

std::string header(Turn& t)
{
	const int k = pluggedUnit(t);
	if (k < 0)
		return {};
	t.rig.reportHeader(k);
	return t.rig.unitName(k) + ": its header";
}

std::string page(Turn& t)
{
	const auto button = static_cast<PageButton>(t.in.next() % static_cast<int>(PageButton::Count));
	return t.rig.clickPage(button) ? std::string("click ") + seqfuzz::pageButtonName(button) : std::string();
}

std::string update(Turn& t) { return t.rig.clickUpdate() ? "click UPDATE" : std::string(); }

std::string loaderCable(Turn& t)
{
	const int blocks = t.in.next() % 4 + 1;
	return t.rig.pullLoaderCable(blocks)
	           ? "the boot loader's cable comes out after " + std::to_string(blocks) + " more blocks"
	           : std::string();
}

std::string programButton(Turn& t)
{
	return t.rig.pressProgramButton() ? "the board's program button" : std::string();
}

std::string reattach(Turn& t)
{
	t.rig.reattach();
	return "the host attaches the view again";
}

std::string reopen(Turn& t)
{
	t.rig.reopen();
	return "the host destroys the view and opens a new one";
}

std::string advance(Turn& t)
{
	const int ms = (t.in.next() + 1) * 20;
	t.rig.advance(ms);
	return "time goes on " + std::to_string(ms) + " ms";
}

std::string autoSelect(Turn& t) { return t.rig.clickAutoSelect() ? "click Auto Select" : std::string(); }

std::string pickFunction(Turn& t)
{
	const int output = t.in.next() % 3;
	const int choice = t.in.next();
	return t.rig.pickFunction(output, choice)
	           ? "pick function choice " + std::to_string(choice) + " of output " + std::to_string(output)
	           : std::string();
}

std::string press(Turn& t)
{
	const int n = t.in.next();
	return t.rig.press(n) ? "press the mouse on jack page control " + std::to_string(n) + " and hold it"
	                      : std::string();
}

std::string drag(Turn& t)
{
	const int dx = static_cast<std::int8_t>(t.in.next());
	const int dy = static_cast<std::int8_t>(t.in.next());
	return t.rig.drag(dx, dy) ? "drag the held mouse by " + std::to_string(dx) + ", " + std::to_string(dy)
	                          : std::string();
}

std::string release(Turn& t) { return t.rig.release() ? "release the mouse" : std::string(); }

std::string capture(Turn& t)
{
	const int name = t.in.next();
	return t.rig.captureSnapshot(name) ? "New snapshot, named \"Snapshot " + std::to_string(name) + "\""
	                                   : std::string();
}

std::string footswitch(Turn& t)
{
	const int k = pluggedUnit(t);
	const std::uint8_t b = t.in.next();
	if (k < 0)
		return {};
	const bool pressed = b & 4;
	t.rig.movePedal(k, b & 3, pressed ? 1.f : 0.f, true);
	return t.rig.unitName(k) + ": the footswitch on jack " + std::to_string(b & 3) +
	       (pressed ? " pressed" : " released");
}

std::string soonNext(Turn& t)
{
	const std::uint8_t b = t.in.next();
	t.soon = Soon{(b & 0x7F) / 4 * 10, (b & 0x80) != 0};
	return "soon:";
}

std::string deleteSnapshot(Turn& t)
{
	const int row = t.in.next();
	return t.rig.deleteSnapshot(row) ? "delete snapshot row " + std::to_string(row) + ": the question shows"
	                                 : std::string();
}

std::string answer(Turn& t)
{
	const bool ok = !(t.in.next() & 1);
	return t.rig.answerQuestion(ok) ? std::string("answer the question ") + (ok ? "OK" : "Cancel")
	                                : std::string();
}

std::string loadSnapshot(Turn& t)
{
	const int row = t.in.next();
	if (!t.rig.loadSnapshot(row))
		return {};
	return "load snapshot row " + std::to_string(row) + ": " +
	       seqfuzz::snapshotName(t.rig.loadsAsked().back().file);
}

std::string nameSnapshot(Turn& t)
{
	const int name = t.in.next();
	return t.rig.nameSnapshot(name) ? "New snapshot, \"Snapshot " + std::to_string(name) + "\" typed"
	                                : std::string();
}

std::string confirmName(Turn& t)
{
	return t.rig.confirmName() ? "click the name dialog's OK" : std::string();
}

std::string overwriteSnapshot(Turn& t)
{
	const int row = t.in.next();
	return t.rig.overwriteSnapshot(row)
	           ? "overwrite snapshot row " + std::to_string(row) + ": the question shows"
	           : std::string();
}

std::string pageControl(Turn& t)
{
	const int n = t.in.next();
	return t.rig.clickPageControl(n) ? "click control " + std::to_string(n) + " of the page shown"
	                                 : std::string();
}

std::string typeIntoField(Turn& t)
{
	const int n = t.in.next();
	const std::uint8_t b = t.in.next();
	const bool enter = !(b & 0x80);
	return t.rig.typeIntoField(n, b, enter)
	           ? "type " + std::to_string(b % 10) + " into text field " + std::to_string(n) +
	                 (enter ? " and Return" : ", the entry open")
	           : std::string();
}

std::string doubleClickSnapshotRow(Turn& t)
{
	const int row = t.in.next();
	const std::size_t loads = t.rig.loadsAsked().size();
	if (!t.rig.doubleClickSnapshotRow(row))
		return {};
	return "double-click snapshot row " + std::to_string(row) +
	       (loads < t.rig.loadsAsked().size() ? ": " + seqfuzz::snapshotName(t.rig.loadsAsked().back().file)
	                                          : std::string(", which is covered"));
}

std::string clickGridTile(Turn& t)
{
	const int n = t.in.next();
	return t.rig.clickGridTile(n) ? "click tile " + std::to_string(n) + " of the open grid" : std::string();
}

// A reset question asked (bit 0: the options page's Factory Reset, else the
// jack page's input reset), then, while it is open (bits 1-2), nothing, a
// pedal moved on a unit's jack, a unit pulled, or Auto Select clicked, some
// time, and OK.
std::string resetAsked(Turn& t)
{
	const std::uint8_t b = t.in.next();
	const int k = unitOf(t.rig, t.in.next());
	const std::uint8_t jackAndValue = t.in.next();
	const bool factory = b & 1;
	if (!(factory ? t.rig.askFactoryReset() : t.rig.askInputReset()))
		return {};
	std::string line =
	    factory ? "click Factory Reset: the question shows" : "choose the input reset: the question shows";
	const int between = (b >> 1) & 3;
	if (between == 1 && k >= 0 && t.rig.units()[k].plugged())
	{
		t.rig.movePedal(k, jackAndValue & 3, (jackAndValue >> 2) / 63.f);
		line += "; " + t.rig.unitName(k) + "'s pedal on jack " + std::to_string(jackAndValue & 3) + " moves";
	}
	else if (between == 2 && k >= 0 && t.rig.units()[k].plugged())
	{
		t.rig.pull(k);
		line += "; pull " + t.rig.unitName(k);
	}
	else if (between == 3 && t.rig.clickAutoSelect())
		line += "; click Auto Select";
	t.rig.advance(200);
	line += "; 200 ms on";
	return line + (t.rig.answerQuestion(true) ? "; answer OK" : "; no question to answer");
}

// An edit or a transfer asked on the page shown and another unit pulled in
// the same turn of the link, or (bits 2-5) that many 20 ms later, within the
// transfer: a control of the page over the jack page clicked, a digit typed
// into a field and entered, or a snapshot row loaded (as its double click
// reports it) (bits 0-1); then the unit (modulo the plugged ones other than
// the window's) pulled.
std::string actThenPull(Turn& t)
{
	const std::uint8_t what = t.in.next();
	const int n = t.in.next();
	const std::uint8_t other = t.in.next();
	std::vector<int> others;
	for (int k = 0; k < static_cast<int>(t.rig.units().size()); ++k)
		if (t.rig.units()[k].plugged() && k != t.rig.windowUnit())
			others.push_back(k);
	if (others.empty())
		return {};
	std::string line;
	switch ((what & 3) % 3)
	{
	case 0:
		line = t.rig.clickPageControlBesidePull(n)
		           ? "click control " + std::to_string(n) + " of the page shown"
		           : "";
		break;
	case 1:
		line = t.rig.typeIntoField(n, n, true) ? "type " + std::to_string(n % 10) + " into text field " +
		                                             std::to_string(n) + " and Return"
		                                       : "";
		break;
	default:
		line = t.rig.loadSnapshot(n) ? "load snapshot row " + std::to_string(n) + ": " +
		                                   seqfuzz::snapshotName(t.rig.loadsAsked().back().file)
		                             : "";
		break;
	}
	if (line.empty())
		return {};
	const int k = others[other % others.size()];
	const int later = (what >> 2 & 15) * 20;
	t.rig.advance(later);
	t.rig.pull(k);
	return line +
	       (later ? ", " + std::to_string(later) + " ms later"
	              : std::string(", and in the same turn of the link")) +
	       " pull " + t.rig.unitName(k);
}

// A colour chosen on the firmware page (its swatch), then (bits 0-1)
// nothing, another unit (modulo the plugged ones) pulled, or the icon at
// that place clicked, and (bits 2-5) that many 20 ms later, UPDATE ("Apply Changes")
// clicked.
std::string applyColour(Turn& t)
{
	const int swatch = t.in.next();
	const std::uint8_t what = t.in.next();
	const std::uint8_t other = t.in.next();
	if (!t.rig.chooseColour(swatch))
		return {};
	std::string line =
	    "choose colour " + std::to_string(swatch % OXColors::kHousingColours) + " on the firmware page";
	std::vector<int> others;
	for (int k = 0; k < static_cast<int>(t.rig.units().size()); ++k)
		if (t.rig.units()[k].plugged() && k != t.rig.windowUnit())
			others.push_back(k);
	const int k = others.empty() ? -1 : others[other % others.size()];
	if ((what & 3) == 1 && k >= 0)
	{
		t.rig.pull(k);
		line += "; pull " + t.rig.unitName(k);
	}
	else if ((what & 3) == 2 && t.rig.clickIcon(other))
		line += "; click the icon of unit index " + std::to_string(other & 3);
	const int later = (what >> 2 & 15) * 20;
	t.rig.advance(later);
	return line + "; " + std::to_string(later) + " ms on" +
	       (t.rig.clickApplyChanges() ? "; click Apply Changes" : "; no Apply Changes to click");
}

// An overlay (byte 0 modulo their number: `seqfuzz::Overlay`) opened, its
// row, output, tile, swatch or key picked by byte 1.
std::string openOverlay(Turn& t, seqfuzz::Overlay& overlay)
{
	overlay = static_cast<seqfuzz::Overlay>(t.in.next() % static_cast<int>(seqfuzz::Overlay::Count));
	const int n = t.in.next();
	switch (t.rig.openOverlay(overlay, n))
	{
	case SequenceRig::Opened::Yes:
		return std::string("open ") + seqfuzz::overlayName(overlay) + " (" + std::to_string(n) + ")";
	case SequenceRig::Opened::Tried:
		return std::string("try to open ") + seqfuzz::overlayName(overlay) + ": it does not open";
	default:
		return {};
	}
}

std::string openOverlayAlone(Turn& t)
{
	seqfuzz::Overlay overlay{};
	return openOverlay(t, overlay);
}

std::string answer(Turn& t, std::uint8_t b)
{
	const auto how = static_cast<seqfuzz::Answer>(b % static_cast<int>(seqfuzz::Answer::Count));
	return t.rig.answerOverlay(how) ? std::string("answer it: ") + seqfuzz::answerName(how)
	                                : std::string("nothing to answer with ") + seqfuzz::answerName(how);
}

std::string answerOverlay(Turn& t)
{
	const std::string line = answer(t, t.in.next());
	return line.rfind("answer", 0) == 0 ? line : std::string();
}

// An overlay opened (bytes 0 and 1, as `OpenOverlay`), then (byte 2) what
// may take its page, view or unit away: nothing, a unit of the window's
// model plugged, another unit (byte 3 modulo the plugged others) pulled,
// the window's unit pulled and plugged back, every unit pulled and the
// window's alone plugged back, 3 s on (a firmware run going goes on), the
// view attached again, or made anew; then (byte 4, bits 3-7) that many
// 20 ms on and the answer (bits 0-2, `seqfuzz::Answer`).
std::string overlayThenGone(Turn& t)
{
	seqfuzz::Overlay overlay{};
	std::string line = openOverlay(t, overlay);
	const std::uint8_t way = t.in.next();
	const std::uint8_t other = t.in.next();
	const std::uint8_t then = t.in.next();
	if (line.rfind("open", 0) != 0)
		return line;
	SequenceRig& rig = t.rig;
	const int own = rig.windowUnit();
	std::vector<int> others;
	for (int k = 0; k < static_cast<int>(rig.units().size()); ++k)
		if (rig.units()[k].plugged() && k != own)
			others.push_back(k);
	switch (way % 8)
	{
	case 1:
		if (const auto unit = own >= 0 ? rig.units()[own].unit() : nullptr)
		{
			nbsim::SimUnitConfig config = unit->config();
			config.colour = (config.colour + 1) % 6;
			if (rig.plug(config, false))
				line += "; plug " + rig.unitName(static_cast<int>(rig.units().size()) - 1);
		}
		break;
	case 2:
		if (!others.empty())
		{
			const int k = others[other % others.size()];
			rig.pull(k);
			line += "; pull " + rig.unitName(k);
		}
		break;
	case 3:
		if (own >= 0 && rig.units()[own].plugged())
		{
			rig.pull(own);
			rig.advance(200);
			rig.replug(own);
			line += "; pull " + rig.unitName(own) + ", 200 ms on plug it back";
		}
		break;
	case 4:
		if (own >= 0 && rig.units()[own].plugged())
		{
			rig.pullBurst((1u << SequenceRig::kMaxUnits) - 1);
			rig.advance(300);
			rig.replug(own);
			line += "; pull every unit, 300 ms on plug " + rig.unitName(own) + " back alone";
		}
		break;
	case 5:
		rig.advance(3000);
		line += "; 3000 ms on";
		break;
	case 6:
		rig.reattach();
		line += "; the host attaches the view again";
		break;
	case 7:
		rig.reopen();
		line += "; the host destroys the view and opens a new one";
		break;
	default:
		break;
	}
	const int later = (then >> 3) * 20;
	rig.advance(later);
	return line + "; " + std::to_string(later) + " ms on; " + answer(t, then & 7);
}

// Every action by its name, at its fixed number (its place here, written in
// its row): an input byte names the action at that place, a byte past the
// last does nothing. A new action is added at the end with the next number,
// never between, so that every kept input tells the same story: a row put
// between, or a number out of its place, does not compile.
// scripts/make-fuzz-seeds.py reads the names from here.
struct ActionRow
{
	unsigned number;
	const char* name;
	std::string (*run)(Turn&);
};
constexpr ActionRow kActions[] = {
    {0, "Plug", [](Turn& t) { return plug(t, false); }},
    {1, "PlugBoard", [](Turn& t) { return plug(t, true); }},
    {2, "Pull", pull},
    {3, "PullBurst", pullBurst},
    {4, "Replug", replug},
    {5, "ClickIcon", clickIcon},
    {6, "ClickJack", clickJack},
    {7, "Calibrate", calibrate},
    {8, "SensePedal", sensePedal},
    {9, "MovePedal", movePedal},
    {10, "MemoryPage", memoryPage},
    {11, "Header", header},
    {12, "Page", page},
    {13, "Update", update},
    {14, "LoaderCable", loaderCable},
    {15, "ProgramButton", programButton},
    {16, "Reattach", reattach},
    {17, "Reopen", reopen},
    {18, "Advance", advance},
    {19, "AutoSelect", autoSelect},
    {20, "PickFunction", pickFunction},
    {21, "Press", press},
    {22, "Drag", drag},
    {23, "Release", release},
    {24, "Capture", capture},
    {25, "Footswitch", footswitch},
    {26, "Soon", soonNext},
    {27, "DeleteSnapshot", deleteSnapshot},
    {28, "Answer", answer},
    {29, "LoadSnapshot", loadSnapshot},
    {30, "NameSnapshot", nameSnapshot},
    {31, "ConfirmName", confirmName},
    {32, "OverwriteSnapshot", overwriteSnapshot},
    {33, "PageControl", pageControl},
    {34, "TypeIntoField", typeIntoField},
    {35, "DoubleClickSnapshotRow", doubleClickSnapshotRow},
    {36, "ClickGridTile", clickGridTile},
    {37, "ResetAsked", resetAsked},
    {38, "ActThenPull", actThenPull},
    {39, "ApplyColour", applyColour},
    {40, "OpenOverlay", openOverlayAlone},
    {41, "AnswerOverlay", answerOverlay},
    {42, "OverlayThenGone", overlayThenGone},
    {43, "SweepPedals", sweepPedals},
};

constexpr bool everyRowAtItsNumber()
{
	for (unsigned n = 0; n < std::size(kActions); ++n)
		if (kActions[n].number != n)
			return false;
	return true;
}
static_assert(
    everyRowAtItsNumber(),
    "kActions: an action row is out of its number. Add a new action at the end with the next number; a row "
    "put between moves the code of every action after it and changes what every kept seed and finding does");

// Runs one action; its line of the story, empty when it did nothing. A
// "soon" sets `soon` for the action that follows.
std::string act(SequenceRig& rig, Reader& in, std::optional<Soon>& soon)
{
	const std::uint8_t code = in.next();
	if (code >= std::size(kActions))
		return {};
	Turn turn{rig, in, soon};
	return kActions[code].run(turn);
}

const char* onlyInvariant = nullptr;
// The input of the sequence under way, in hex.
std::string inputHex;

// Stops the run, unless another invariant than the one asked for broke.
void stop(const Story& story, const std::string& broken)
{
	if (onlyInvariant && broken.rfind(onlyInvariant, 0) != 0)
		return;
	std::fprintf(stderr, "\n== broken invariant: %s\n== the input (hex): %s\n", broken.c_str(),
	             inputHex.c_str());
	// Told already, line by line, with NOTABOARD_SEQUENCE_STORY.
	if (!tellStories)
		std::fprintf(stderr, "== the sequence:\n%s", story.text.c_str());
	std::abort();
}

SequenceRig* theRig = nullptr;
std::string lastStoryText;

} // namespace

namespace seqfuzz {
// For the replay driver (SequenceReplay.cpp): the story of the last sequence.
const std::string& lastStory();
const std::string& lastStory() { return lastStoryText; }
} // namespace seqfuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
	fuzzsupport::absoluteArguments(argc, argv);
	const auto& home = fuzzsupport::useTemporaryHome("nb-fuzz-editor-sequences");
	if (chdir(home.c_str()) != 0)
		return 1;
	theRig = new SequenceRig;
	tellStories = std::getenv("NOTABOARD_SEQUENCE_STORY") != nullptr;
	onlyInvariant = std::getenv("NOTABOARD_SEQUENCE_ONLY");
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	Reader in(data, size);
	inputHex = hexOf(data, size);
	if (tellStories)
		std::fprintf(stderr, "== the input (hex): %s\n== the sequence:\n", inputHex.c_str());
	Story story;
	seqfuzz::InvariantMemory memory;
	theRig->begin();
	story.add(*theRig, "a view created and attached, no unit plugged");
	const auto check = [&] {
		const bool settled = theRig->settle();
		story.add(*theRig, "  -> " + theRig->describe());
		if (!settled)
			stop(story, "settles: the link or the editor is still busy after 20 s");
		if (const std::string broken = seqfuzz::brokenInvariant(*theRig, memory); !broken.empty())
			stop(story, broken);
		theRig->markChecked();
	};
	check();
	std::optional<Soon> soon, next;
	while (!in.done())
	{
		const std::string line = act(*theRig, in, next);
		if (line.empty())
			continue;
		story.add(*theRig, line);
		if (next)
		{
			soon = next;
			next.reset();
			continue;
		}
		if (!soon)
		{
			check();
			continue;
		}
		// The next action lands before the world settles.
		theRig->advance(soon->ms);
		if (soon->linkAlone)
			theRig->linkTurnsOnly();
		story.add(*theRig, "  then, " + std::to_string(soon->ms) + " ms on" +
		                       (soon->linkAlone ? " and after the link's turns alone:" : ":"));
		soon.reset();
	}
	// What is held is let go, a field typed into is entered, the last action settles, and a firmware run
	// still going goes to its end, told as time going on.
	if (theRig->release())
		story.add(*theRig, "release the mouse");
	if (theRig->enter())
		story.add(*theRig, "press Return");
	check();
	for (int waited = 0; theRig->firmwareRunActive() && waited < 120000; waited += 1000)
	{
		theRig->advance(1000);
		story.add(*theRig, "time goes on 1000 ms");
		check();
	}
	std::vector<std::string> steps;
	const std::string differs = seqfuzz::freshOpenDiffers(*theRig, memory, steps);
	for (const std::string& step : steps)
		story.add(*theRig, step);
	if (!differs.empty())
		stop(story, differs);
	theRig->end();
	lastStoryText = story.text;
	return 0;
}
