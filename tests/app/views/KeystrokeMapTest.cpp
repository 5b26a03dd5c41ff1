// The keystroke map: lighting a loaded assignment, and each key press turned
// into the assignment, copied into its icon and sent as one exact report.

#include "tests/app/views/KeyboardTestSupport.h"

#include <string>
#include <vector>

using namespace keyboard_test;
using toolkit_test::HeadlessFrame;

namespace {

using KeystrokeMap = KeyboardFixture;

using Lit = std::vector<std::string>;

// Byte 1 of a map holds the modifier bits and byte 2 the usage. Loading must light exactly what
// these two describe and stay silent while doing so.
TEST_F(KeystrokeMap, ALoadedMapLightsItsModifiersAndKey)
{
	struct Case
	{
		SingleKeyMap map;
		Lit lit;
	};
	// In 0x42 the bit 0x40 is m20 and 0x02 is m4. 0xFF lights eight modifiers but not m9, which
	// has no bit. The usages 3, 50, 100 and 200 have no key and light nothing, yet they remain in
	// the stored map.
	const Case cases[] = {
	    {keyMapOf(0, 0x05, 4, 0), {"k4", "m1", "m2"}},
	    {keyMapOf(0, 0x42, 41, 0), {"k41", "m20", "m4"}},
	    {keyMapOf(0, 0xFF, 99, 0), {"k99", "m1", "m10", "m2", "m20", "m4", "m40", "m8", "m80"}},
	    {keyMapOf(0, 0x10, 50, 0), {"m10"}}, // no key for 50
	    {keyMapOf(0, 0x20, 0, 0), {"m40"}},
	    {keyMapOf(7, 0, 200, 9), {}},
	    {keyMapOf(0, 0, 3, 0), {}},
	    {keyMapOf(0, 0, 100, 0), {}},
	};
	HeadlessFrame host(650, 300);
	KeyboardView* view = openKeyboard(host, 650, 300);
	for (const Case& c : cases)
	{
		// Over a keyboard with every key lit: loading darkens the rest, "Meta" too.
		for (int i = 1; i <= keystroke::kKeyCount; ++i)
			view->keys[i]->setValue(1.f);
		view->setKeyMap(c.map, 4);
		EXPECT_EQ(litKeys(view), c.lit) << int(c.map.bytes[1]) << " " << int(c.map.bytes[2]);
		EXPECT_EQ(view->keyMap, c.map); // unknown usages are kept
		EXPECT_EQ(view->keystrokeIndex, 4);
		EXPECT_EQ(view->keys[KeyboardView::kCloseSlot]->getValue(), 0.f);
	}
	// Lighting keys from code must not look like a press: neither a command for the unit nor a
	// report to the editor may come from it.
	EXPECT_TRUE(takeReports().empty());
	EXPECT_TRUE(editor.reports.empty());

	// Usages without a key change nothing.
	view->setKeyMap(keyMapOf(0, 0, 0, 0), 0);
	// 3 and 100 lie just outside the range, 50 is the gap within it, and -1 and 1000 check that
	// far values are ignored rather than used as an index.
	for (int usage : {100, 3, 50, 0, -1, 1000})
		view->setKeyFromValue(usage, 1.f);
	EXPECT_EQ(litKeys(view), Lit{});
	view->setKeyFromValue(4, 1.f);
	// m9 can be lit only through its tag, since no bit or usage in a map leads to it.
	view->setKeyValue(keystroke::tagOf("m9"), 1.f);
	EXPECT_EQ(litKeys(view), (Lit{"k4", "m9"}));
}

// The expected report: command, jack, index, 1, the map's four bytes.
Report expected(int command, int jack, int index, SingleKeyMap m)
{
	// The report starts as 64 zeros and is compared whole, so a stray byte after the map fails
	// too. For command 35, jack 1, index 2 and the map 0, 1, 5, 0 it reads 35, 1, 2, 1, 0, 1, 5, 0
	// and then 56 zeros.
	Report r{};
	r[0] = static_cast<std::uint8_t>(command);
	r[1] = static_cast<std::uint8_t>(jack);
	r[2] = static_cast<std::uint8_t>(index);
	r[3] = 1;
	for (int i = 0; i < 4; ++i)
		r[4 + i] = m.bytes[i];
	return r;
}

TEST_F(KeystrokeMap, EachKeyPressSendsOneExactReport)
{
	struct Case
	{
		const char* what;
		int version;
		int index;
		SingleKeyMap loaded;
		std::vector<const char*> presses;
		// Zero means that no report is expected, although the view's map still changes.
		int command;
		SingleKeyMap sent; // after the last press
		Lit lit;
	};
	// Layout version 12 uses commands 35 to 38 for indexes 0 to 3 and 35 again for 4 and 5, while
	// the version 13 cases all use 35. The NaN case holds 0x7F800001 in little-endian order:
	// passing it through a float could set the quiet bit and turn byte 2 from 0x80 into 0xC0, so
	// the map must travel as bytes.
	const Case cases[] = {
	    {"left Shift is bit 0x04", 13, 0, {}, {"m2"}, 35, keyMapOf(0, 0x04, 0, 0), {"m2"}},
	    {"left Alt is bit 0x02", 13, 0, {}, {"m4"}, 35, keyMapOf(0, 0x02, 0, 0), {"m4"}},
	    {"right Shift is bit 0x40", 13, 0, {}, {"m20"}, 35, keyMapOf(0, 0x40, 0, 0), {"m20"}},
	    {"right Alt is bit 0x20", 13, 0, {}, {"m40"}, 35, keyMapOf(0, 0x20, 0, 0), {"m40"}},
	    {"a second key darkens the first",
	     13,
	     2,
	     keyMapOf(0, 0x01, 4, 0),
	     {"k5"},
	     35,
	     keyMapOf(0, 0x01, 5, 0),
	     {"k5", "m1"}},
	    {"a key switched off", 13, 2, keyMapOf(0, 0x01, 4, 0), {"k4"}, 35, keyMapOf(0, 0x01, 0, 0), {"m1"}},
	    {"a modifier switched off",
	     13,
	     2,
	     keyMapOf(0, 0x05, 4, 0),
	     {"m1"},
	     35,
	     keyMapOf(0, 0x04, 4, 0),
	     {"k4", "m2"}},
	    {"Meta sends the map unchanged",
	     13,
	     1,
	     keyMapOf(0, 0x01, 4, 0),
	     {"m9"},
	     35,
	     keyMapOf(0, 0x01, 4, 0),
	     {"k4", "m1", "m9"}},
	    {"usage 50 stays until another key",
	     13,
	     0,
	     keyMapOf(0, 0, 50, 0),
	     {"m1"},
	     35,
	     keyMapOf(0, 0x01, 50, 0),
	     {"m1"}},
	    {"usage 50 replaced", 13, 0, keyMapOf(0, 0, 50, 0), {"k6"}, 35, keyMapOf(0, 0, 6, 0), {"k6"}},
	    {"a signalling-NaN pattern byte for byte",
	     13,
	     3,
	     keyMapOf(0x01, 0x00, 0x80, 0x7F),
	     {"m9"},
	     35,
	     keyMapOf(0x01, 0x00, 0x80, 0x7F),
	     {"m9"}},
	    {"bytes 0 and 3 carried",
	     13,
	     3,
	     keyMapOf(0xAA, 0, 0, 0x55),
	     {"k44"},
	     35,
	     keyMapOf(0xAA, 0, 44, 0x55),
	     {"k44"}},
	    {"version 12 index 0", 12, 0, {}, {"k4"}, 35, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index 1", 12, 1, {}, {"k4"}, 36, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index 2", 12, 2, {}, {"k4"}, 37, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index 3", 12, 3, {}, {"k4"}, 38, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index 4", 12, 4, {}, {"k4"}, 35, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index 5", 12, 5, {}, {"k4"}, 35, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 13 index 1", 13, 1, {}, {"k4"}, 35, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index 6 sends nothing", 12, 6, {}, {"k4"}, 0, keyMapOf(0, 0, 4, 0), {"k4"}},
	    {"version 12 index -1 sends nothing", 12, -1, {}, {"k4"}, 0, keyMapOf(0, 0, 4, 0), {"k4"}},
	};
	// Each case gets its own frame, icons and view, so no lit key or map carries over. An index
	// outside 0 to 5 sends nothing, but the edited map still lands in icon 0, which the icon check
	// below expects for -1 and 6.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		HeadlessFrame host(650, 300);
		KeyboardIcon* own[6];
		for (int i = 0; i < 6; ++i)
		{
			own[i] = new KeyboardIcon(CRect(10 + 30 * i, 10, 35 + 30 * i, 20), &editor, 1.f, &store);
			own[i]->setSubIndex(static_cast<std::uint8_t>(i));
			host.frame->addView(own[i]);
			icons[i] = own[i];
		}
		// The version is set again for each case because the choice of command depends on it.
		setLayoutVersion(static_cast<std::uint8_t>(c.version));
		KeyboardView* view = openKeyboard(host, 650, 300, c.loaded, c.index);
		// takeReports writes the device only when it pops a packet, so -1 would remain if nothing
		// was sent.
		int device = -1;
		for (const char* name : c.presses)
			press(view, name);
		const std::vector<Report> reports = takeReports(&device);
		EXPECT_EQ(view->keyMap, c.sent);
		EXPECT_EQ(litKeys(view), c.lit);
		if (c.command == 0)
			EXPECT_TRUE(reports.empty());
		else
		{
			ASSERT_EQ(reports.size(), c.presses.size());
			EXPECT_EQ(reports.back(), expected(c.command, 1, c.index, c.sent));
			// Device 2 and jack 1 are the current ones chosen in the fixture's SetUp. The device
			// travels beside the report in the packet, not in its bytes.
			EXPECT_EQ(device, 2);
		}
		// The icon of the edited index follows; the others keep theirs.
		for (int i = 0; i < 6; ++i)
			EXPECT_EQ(own[i]->keyMap,
			          (i == c.index || (i == 0 && (c.index < 0 || c.index > 5))) ? c.sent : SingleKeyMap{})
			    << i;
		EXPECT_TRUE(editor.reports.empty());
	}
}

TEST_F(KeystrokeMap, EveryReportedChangeSendsAndAMissingIconIsSkipped)
{
	HeadlessFrame host(650, 300);
	// The fixture's icon pointers are all null here, so the view's copies are too, and a press
	// must go out without an icon to update.
	KeyboardView* view = openKeyboard(host, 650, 300, {}, 5); // no icons at all
	press(view, "k4");
	press(view, "m1");
	press(view, "m9");
	// The second press on k4 switches it off, which clears byte 2 to 0 and keeps the modifier set
	// by m1.
	press(view, "k4");
	// A report of a key whose value did not change still goes out once.
	view->valueChanged(key(view, "k5"));
	const std::vector<Report> reports = takeReports();
	// Four presses and one direct report make five. The third repeats the second because m9
	// changes no byte, and the fifth repeats the fourth because k5 was still off.
	ASSERT_EQ(reports.size(), 5u);
	EXPECT_EQ(reports[0], expected(35, 1, 5, keyMapOf(0, 0, 4, 0)));
	EXPECT_EQ(reports[1], expected(35, 1, 5, keyMapOf(0, 1, 4, 0)));
	EXPECT_EQ(reports[2], expected(35, 1, 5, keyMapOf(0, 1, 4, 0)));
	EXPECT_EQ(reports[3], expected(35, 1, 5, keyMapOf(0, 1, 0, 0)));
	EXPECT_EQ(reports[4], expected(35, 1, 5, keyMapOf(0, 1, 0, 0)));
}

// Through the mouse: the key toggles and the view, its listener, sends.
TEST_F(KeystrokeMap, AClickOnAKeySendsIt)
{
	HeadlessFrame host(650, 300);
	KeyboardView* view = openKeyboard(host, 650, 300, {}, 1);
	host.render();
	// The click takes the whole route: the button toggles its own value first and then calls its
	// listener, which reads that value to build the map.
	views_test::click(host, key(view, "k20")->getViewSize().getCenter());
	EXPECT_EQ(key(view, "k20")->getValue(), 1.f);
	const std::vector<Report> reports = takeReports();
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0], expected(35, 1, 1, keyMapOf(0, 0, 20, 0)));
}

} // namespace
