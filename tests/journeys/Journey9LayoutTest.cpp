// Journey 9: every page at 500 x 300, 777 x 466 and 1000 x 600, with a
// unit of each family: the jack page in each pedal kind, then routing (and
// again with every route on), transformer, snapshots, monitor (with rows),
// options and firmware; and the firmware page's recovery form without a
// unit, then with a model of several colours picked. At each step a
// screenshot, and from the control map: no text may touch another text or a
// picture, no routing wire a picture it does not connect, and nothing shown
// may leave the window, but for the pairs the layout puts on top of each
// other on purpose (kOnPurpose).
#include "tests/journeys/JourneyChecks.h"
#include "tests/journeys/JourneyHost.h"
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace journey;

namespace {

constexpr Size kMiddle{777, 466};
constexpr int kHiHatMode = 10;

// One unit per family; the first-generation OX offers neither the further
// pedal kinds, nor the transformer, nor the MIDI monitor.
struct Family
{
	const char* unit;
	bool newer;
};
constexpr Family kFamilies[] = {{"OX", false}, {"OXQ2", true}, {"OXIO", true}, {"OXIOB4", true}};

// Pairs of elements the layout overlaps on purpose, by class ("*" any).
struct OnPurpose
{
	const char* a;
	const char* b;
	const char* why;
};
constexpr OnPurpose kOnPurpose[] = {
    {"QVTileSelector", "*", "a pop-up grid lies over the page until a choice closes it"},
    {"CubicCurveWithWaveform", "CubicCurveWithWaveform",
     "the end levels are labelled inside the curve's plot"},
};

// What the check compares: a text (a caption, or a text a view drew) or a
// picture a view drew, with the view it belongs to.
struct Element
{
	Control c;
	int owner;
	bool text;
	std::string name() const
	{
		return c.cls + (c.caption.empty() ? "" : " \"" + c.caption + "\"") + " [" + std::to_string(c.left) +
		       "," + std::to_string(c.top) + "," + std::to_string(c.right) + "," + std::to_string(c.bottom) +
		       "]";
	}
};

// "QVSVG_ButtonAndText:picture" -> "QVSVG_ButtonAndText".
std::string viewClass(const std::string& cls) { return cls.substr(0, cls.find(':')); }
bool isPart(const Control& c) { return c.cls.find(':') != std::string::npos; }

std::vector<Element> elementsOf(const std::vector<Control>& map)
{
	std::vector<Element> out;
	int owner = -1;
	Control view; // the view the next parts belong to
	for (size_t i = 0; i < map.size(); ++i)
	{
		const Control& c = map[i];
		if (!isPart(c))
		{
			owner = static_cast<int>(i);
			view = c;
			bool drawsItsText = false;
			for (size_t j = i + 1; j < map.size() && isPart(map[j]); ++j)
				drawsItsText = drawsItsText || (map[j].cls == c.cls + ":text" && map[j].tag == c.tag);
			// The monitor's rows list their cells as parts of the list; the
			// switch-type button's caption is the state its picture shows.
			if (c.shown && !c.caption.empty() && !drawsItsText && c.cls != "MonitorRow" &&
			    c.cls != "InputType")
				out.push_back({c, owner, true});
			continue;
		}
		// Parts of a view that is no control come without a line of their own.
		if (viewClass(c.cls) != view.cls || c.tag != view.tag || c.sub != view.sub)
		{
			owner = static_cast<int>(i);
			view = c;
			view.cls = viewClass(c.cls);
		}
		if (c.shown)
			out.push_back({c, owner, c.cls.ends_with(":text")});
	}
	return out;
}

bool onPurpose(const Element& a, const Element& b)
{
	auto is = [](const char* name, const Element& e) {
		return std::string(name) == "*" || viewClass(e.c.cls) == name;
	};
	for (const OnPurpose& p : kOnPurpose)
		if ((is(p.a, a) && is(p.b, b)) || (is(p.a, b) && is(p.b, a)))
			return true;
	return false;
}

// Overlapping or touching: the text's box grown by `gap` meets the other.
bool touch(const Control& a, const Control& b, int gap)
{
	return std::max(a.left - gap, b.left) < std::min(a.right + gap, b.right) &&
	       std::max(a.top - gap, b.top) < std::min(a.bottom + gap, b.bottom);
}

// Two texts may stand a pixel apart (a field's title over its number); a
// picture beside a text needs a gap that grows with the window, or the eye
// runs the two together ("60Use MIDI note numbers"): 2 px at 500 x 300, 4 at
// 1000 x 600.
int gapBetween(const Element& a, const Element& b, Size size)
{
	return a.text && b.text ? 1 : std::max(2, (size.width + 125) / 250);
}

// The routing page's wires, each straight piece a picture of its own.
bool isWire(const Element& e)
{
	const std::string v = viewClass(e.c.cls);
	return !e.text && (v == "OXWriring" || v == "BentLine");
}

// A wire meets a picture as the layout means it when the picture is a
// switch or filter button placed on the wire's column (an upright wire
// through the picture's centre), or the unit picture holding one of the
// wire's ends (the jack or port it leaves). Any other picture over a wire
// hides where the wire goes.
bool wireMeetsOnPurpose(const Control& wire, const Element& picture)
{
	const Control& p = picture.c;
	const bool upright = wire.bottom - wire.top >= wire.right - wire.left;
	// Twice the coordinates: whole pixels for a centre.
	if (upright && std::abs((wire.left + wire.right) - (p.left + p.right)) <= 3)
		return true;
	if (viewClass(p.cls) != "OX_DeviceRoutingView")
		return false;
	auto inside = [&](int x2, int y2) {
		return 2 * p.left <= x2 && x2 <= 2 * p.right && 2 * p.top <= y2 && y2 <= 2 * p.bottom;
	};
	const int x = wire.left + wire.right, y = wire.top + wire.bottom;
	return upright ? inside(x, 2 * wire.top) || inside(x, 2 * wire.bottom)
	               : inside(2 * wire.left, y) || inside(2 * wire.right, y);
}

// The collisions on the screen the map describes, one line each.
std::vector<std::string> collisions(const std::vector<Control>& map, Size size)
{
	std::vector<std::string> found;
	const std::vector<Element> elements = elementsOf(map);
	for (const Control& c : map)
		if (c.shown && (c.left < 0 || c.top < 0 || c.right > size.width || c.bottom > size.height))
			found.push_back("leaves the window: " + Element{c, 0, false}.name());
	for (size_t i = 0; i < elements.size(); ++i)
		for (size_t j = 0; j < elements.size(); ++j)
		{
			const Element& a = elements[i];
			const Element& b = elements[j];
			// Each pair once, a text or a wire first; a view's own texts may
			// meet, but not its text and its picture (a caption beside its
			// icon); a wire may meet another wire (they join), not a picture
			// it does not connect.
			const bool textPair = a.text && !(b.text && j <= i) && !(a.owner == b.owner && b.text);
			const bool wirePair =
			    isWire(a) && !b.text && !isWire(b) && a.owner != b.owner && !wireMeetsOnPurpose(a.c, b);
			if ((!textPair && !wirePair) || !touch(a.c, b.c, gapBetween(a, b, size)) || onPurpose(a, b))
				continue;
			found.push_back(a.name() + " meets " + b.name());
		}
	return found;
}

std::string mapKey(const std::vector<Control>& map)
{
	std::ostringstream out;
	for (const Control& c : map)
		if (c.cls != "UnitReports") // counts every report the units send
			out << c.tag << ' ' << c.sub << ' ' << c.left << ' ' << c.top << ' ' << c.right << ' ' << c.bottom
			    << ' ' << c.cls << ' ' << c.shown << ' ' << c.caption << '\n';
	return out.str();
}

class Layout
{
public:
	Layout(JourneyHost& host, Size size) : host(host), size(size) {}

	// The map the same over three polls and the window finished drawing it
	// (the map is written at each tick and each paint that change it; a
	// view that animates draws again at each tick, so only the last poll
	// need say 0), then pictured; the map read after the picture must still
	// be that one, so that the check measures what the picture shows.
	void check(const std::string& step)
	{
		settle(host, size);
		std::vector<Control> map;
		std::string key;
		int same = 0;
		ASSERT_TRUE(host.waitUntil([&] {
			map = host.controls();
			const std::string now = mapKey(map);
			same = now == key ? same + 1 : 0;
			key = now;
			if (same < 3 || leftToDraw(map) != 0)
				return false;
			host.screenshot(step);
			same = 0;
			return mapKey(host.controls()) == key;
		})) << step;
		for (const std::string& c : collisions(map, size))
			ADD_FAILURE() << sizeName(size) << " " << step << ": " << c;
	}

private:
	JourneyHost& host;
	Size size;
};

} // namespace

class Journey9Layout : public testing::TestWithParam<std::tuple<Size, Family>>
{};

TEST_P(Journey9Layout, EveryPageReadsWithNothingOverAnotherOrOutside)
{
	const auto [size, family] = GetParam();
	JourneyHost host(std::string("journey9-layout-") + family.unit, size);
	host.start(family.unit);
	SimChannel& unit = host.sim();
	Layout layout(host, size);
	host.waitFor("10", 0, [](const Control& c) { return c.shown && c.cls == "PedSelectorTile"; });

	// The jack page in each pedal kind: four pictures, the others from the
	// "more" picker's pop-up.
	for (int kind : {3, 0, 1, 2, 4, 5, 6, 7, 8})
	{
		if (kind >= 4 && !family.newer)
			break;
		unit.clear(0);
		if (kind < 4)
		{
			const Control tile = host.waitFor("10", 0, [&](const Control& c) {
				return c.shown && c.cls == "PedSelectorTile" && c.value == kind;
			});
			host.clickAt(tile.cx(), tile.cy());
		}
		else
		{
			host.click("MORE");
			const Control tile = host.waitFor("MORE", 0, [&](const Control& c) {
				return c.shown && c.cls == "QVSelectorTile" && c.value == kind;
			});
			host.clickAt(tile.cx(), tile.cy());
		}
		unit.waitReceived(0, [&](auto& r) { return isCommand(r, 10, 0, 0) && valueOf(r) == kind / 127.f; });
		// The page laid out for the unit's answer, not still for the last kind.
		host.waitFor("10", 0, [&](const Control& c) {
			return c.shown && c.cls == "PedSelector" && std::abs(c.value - kind / 127.0) < 1e-4;
		});
		layout.check("jack-kind" + std::to_string(kind));
		if (kind == 2)
		{
			// The hi-hat's own mode: the threshold slider, the hi-hat fields.
			unit.clear(0);
			host.click("32");
			const Control tile = host.waitFor("32", 0, [](const Control& c) {
				return c.shown && c.cls == "QVSelectorTile" && c.value == kHiHatMode;
			});
			host.clickAt(tile.cx(), tile.cy());
			unit.waitReceived(
			    0, [](auto& r) { return isCommand(r, 32, 0, 0) && valueOf(r) == kHiHatMode / 127.f; });
			layout.check("jack-kind2-hihat-mode");
			// The read-out at its widest, "127", beside the stand's post: the
			// pedal on the shown jack held fully down.
			unit.pedal(0, 0, "1@1000");
			ASSERT_TRUE(host.waitUntil([&] {
				for (const Control& c : host.controls())
					if (c.shown && c.cls == "Ped:text" && c.caption == "127")
						return true;
				return false;
			}));
			layout.check("jack-kind2-hihat-127");
			unit.pedal(0, 0, "none");
		}
	}

	const char* const pages[][2] = {
	    {"adv", "routing"}, {"trns", "transformer"}, {"vprs", "snapshots"}, {"OPT", "options"}};
	for (const auto& [button, step] : pages)
	{
		if (std::string(button) == "trns" && !family.newer)
			continue;
		host.click(button);
		host.waitFor(button, 0, [](const Control& c) { return c.shown && c.value > 0.5; });
		layout.check(step);
		if (std::string(button) == "adv")
		{
			// Every route on, as the unit reports it: each source's wires to
			// the USB and DIN lines.
			unit.inject(0, {0x86, 0, 0, 0, 0x3F, 0x3F});
			ASSERT_TRUE(host.waitUntil([&] {
				int wires = 0, shown = 0;
				for (const Control& c : host.controls())
					if (c.cls == "BentLine")
					{
						++wires;
						shown += c.shown ? 1 : 0;
					}
				return wires > 0 && shown == wires;
			}));
			layout.check("routing-routes");
		}
	}

	// The monitor with a full list, its rows from the unit's built-in script.
	if (family.newer)
	{
		host.click("mm");
		host.waitFor("mm", 0, [](const Control& c) { return c.shown && c.value > 0.5; });
		ASSERT_TRUE(host.waitUntil([&] {
			for (const Control& c : host.controls())
				if (c.cls == "MonitorRow" && c.shown && c.value >= 40)
					return true;
			return false;
		}));
		// Held still as a person holds it to read it: a press on the list
		// stops it following the newest (the unit's script goes on every
		// 100 ms, faster than a picture and a map can agree).
		Control row;
		for (const Control& c : host.controls())
			if (c.cls == "MonitorRow" && c.shown && c.sub == 0)
				row = c;
		host.clickAt(row.cx(), row.cy());
		layout.check("monitor");
	}

	// Last: the open firmware page covers the page bar's firmware button.
	host.click("edtr");
	waitForUnitVersion(host, "2.9.5.17");
	host.click("fw");
	host.waitFor("RPG", 0, [](const Control&) { return true; }); // a control of the firmware page
	layout.check("firmware");
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(SizesAndFamilies, Journey9Layout,
                         testing::Combine(testing::Values(kSmall, kMiddle, kLarge),
                                          testing::ValuesIn(kFamilies)),
                         [](const auto& info) {
	                         return sizeName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).unit;
                         });

// Without a unit, eleven presses on the no-device message open the firmware
// page's recovery form; picking a model with colours adds the colour chooser.
class Journey9Recovery : public testing::TestWithParam<Size>
{};

TEST_P(Journey9Recovery, RecoveryFormReadsWithNothingOverAnotherOrOutside)
{
	JourneyHost host("journey9-recovery", GetParam());
	host.start("none");
	const Control message = withText(host, "      Plug in your MIDI Ondix");
	for (int i = 0; i < 11; ++i)
		host.clickAt(message.cx(), message.cy() / 2);
	const Control picker = host.waitFor("type");
	Layout(host, GetParam()).check("recovery");
	// OXQ (the second model) picked: its colour chooser, under its caption.
	host.clickAt(picker.cx(), picker.top + (picker.bottom - picker.top) * 3 / 26);
	withText(host, "Device Color");
	Layout(host, GetParam()).check("recovery-colour");
	host.stop();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey9Recovery, testing::Values(kSmall, kMiddle, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
