// The on-screen keyboard: its key table against the artwork, its layout at
// two scales and sizes, the close button, and building once the artwork is.

#include "app/views/KeyboardButton.h"
#include "tests/support/ProgramPath.h"

#include "tests/app/views/KeyboardTestSupport.h"

#include "platform/gui/ViewSnapshot.h"

#include <cstring>
#include <set>
#include <string>

using namespace keyboard_test;
using toolkit_test::HeadlessFrame;

namespace {

using KeyTable = KeyboardFixture;
using KeyboardLayout = KeyboardFixture;

// The key table and the artwork are compared as two sets of names, so a key without a layer and a
// layer without a key both fail. Adding a key therefore means changing both the table and the
// drawing.
TEST_F(KeyTable, EveryKeyHasItsLayerAndTheArtworkNoOtherKey)
{
	// A set drops repeats silently, so the insert result below is what catches a name listed twice
	// in the table.
	std::set<std::string> names, layers;
	for (const keystroke::Key& k : keystroke::kKeys)
	{
		EXPECT_TRUE(names.insert(k.name).second) << "twice: " << k.name;
		EXPECT_NE(store.mSVG_Keyboard.getLayer(k.name, 0), nullptr) << k.name;
	}
	// Nodes with an empty id and the one called "back" stand for no key and are left out. Several
	// nodes may share an id, since the set keeps it once.
	for (const QVPathNode& node : store.mSVG_Keyboard.getPaths())
		if (node.id[0] && std::strcmp(node.id, "back") != 0)
			layers.insert(node.id);
	EXPECT_EQ(names, layers);
	EXPECT_EQ(names.count("k50"), 0u);
	// Every usage with a key is on the keyboard, and the nine modifiers.
	for (int u = 0; u < 256; ++u)
	{
		char name[4];
		// A usage is the number after the k: 4 to 99 are accepted except 50, which makes 95 names.
		// The longest has three characters, such as k99, so name[4] just holds it with its
		// terminator.
		EXPECT_EQ(keystroke::keyName(u, name), u >= 4 && u <= 99 && u != 50) << u;
		if (keystroke::hasKey(u))
		{
			EXPECT_EQ(names.count(name), 1u) << name;
		}
	}
	for (const char* m : {"m1", "m2", "m4", "m8", "m9", "m10", "m20", "m40", "m80"})
		EXPECT_EQ(names.count(m), 1u) << m;
}

TEST(KeyTags, ReadAsBigEndianConstantsAndBackToUsagesAndBits)
{
	// Each character is one byte, the first one highest: 'k' is 0x6B, '8' is 0x38 and '3' is 0x33,
	// giving 0x6B3833. A two-character name gives a two-byte value with no padding, as m1 shows
	// with 0x6D31.
	EXPECT_EQ(keystroke::tagOf("k83"), 0x6B3833);
	EXPECT_EQ(keystroke::tagOf("m10"), 0x6D3130);
	EXPECT_EQ(keystroke::tagOf("m1"), 0x6D31);
	EXPECT_EQ(KeyboardView::kCloseTag, keystroke::tagOf("ckbd"));
	for (const keystroke::Key& k : keystroke::kKeys)
		if (k.name[0] == 'k')
		{
			// The digits of the name are the expected usage, so k83 has to come back as 83.
			EXPECT_EQ(keystroke::usageOfTag(keystroke::tagOf(k.name)), std::atoi(k.name + 1)) << k.name;
		}
	// These cover the ways to miss: below the range (k0, k3), the gap at 50, a leading zero
	// although 5 itself is valid, above the range (k100), no digits (kk), and tags that do not
	// start with k.
	for (const char* notAKey : {"k0", "k3", "k50", "k05", "k100", "kk", "m4", "ckbd"})
		EXPECT_EQ(keystroke::usageOfTag(keystroke::tagOf(notAKey)), -1) << notAKey;
	// The unit stores Shift and Alt swapped against the HID bits the keys are named after.
	const std::pair<const char*, int> bits[] = {{"m1", 0x01},  {"m4", 0x02},  {"m2", 0x04},
	                                            {"m8", 0x08},  {"m10", 0x10}, {"m40", 0x20},
	                                            {"m20", 0x40}, {"m80", 0x80}, {"m9", 0}};
	// m2 comes back as 0x04 and m4 as 0x02, and on the right side m20 as 0x40 and m40 as 0x20. m9
	// has no bit at all and gives 0, so it can never alter the modifier byte.
	for (auto [name, bit] : bits)
		EXPECT_EQ(keystroke::modifierBitOfTag(keystroke::tagOf(name)), bit) << name;
}

TEST(KeyCaptions, RowsAndTheTwoLineKeys)
{
	std::string row;
	// Slots count from 1 while kKeys counts from 0, hence the minus one. Slot 0 of the view's key
	// array stays null for the same reason, so slot numbers here match the indexes into
	// view->keys.
	for (int slot = 44; slot <= 52; ++slot)
		row += std::string(keystroke::kKeys[slot - 1].caption) + "|";
	EXPECT_EQ(row, "Ctrl|Win|Alt|Alt|Win|Meta|Ctrl|Space|Shift|");
	row.clear();
	for (int slot = 18; slot <= 30; ++slot)
		row += std::string(keystroke::kKeys[slot - 1].caption) + "|";
	EXPECT_EQ(row, "Esc|F1|F2|F3|F4|F5|F6|F7|F8|F9|F10|F11|F12|");

	std::string twoLine;
	for (const keystroke::Key& k : keystroke::kKeys)
		if (k.second[0])
			twoLine += std::string(k.name) + "=" + k.caption + "/" + k.second + "|";
	// Each entry reads name=caption/second, in table order. The last one is k49 with the caption |
	// and the second text \, followed by the ordinary separator. The spaces inside "Prt /Scrn",
	// "Pause/ Break" and "Page/ Down" belong to the captions and are compared too.
	EXPECT_EQ(twoLine,
	          "k83=Num/Lock|k70=Prt /Scrn|k71=Scroll/Lock|k72=Pause/ Break|k75=Page/Up|k78=Page/ Down|"
	          "k55=>/.|k54=</,|k56=?//|k51=:/;|k52=\"/'|k47={/[|k48=}/]|k53=~/`|"
	          "k30=!/1|k31=@/2|k32=#/3|k33=$/4|k34=%/5|k35=^/6|k36=&/7|k37=*/8|k39=)/0|k38=(/9|"
	          "k45=_/-|k46=+/=|k49=|/\\|");
}

TEST_F(KeyboardLayout, KeysLandOnTheirLayersBoxesScaledByTheWidth)
{
	// The width of the whole artwork is the divisor for key positions, whereas the buttons' scaler
	// is checked against a fixed 650. The two ratios are separate and should not be merged.
	const double A = store.mSVG_Keyboard.getBounds(nullptr).getWidth();
	for (double width : {650.0, 1300.0})
	{
		HeadlessFrame host(width, width * 0.5);
		KeyboardView* view = openKeyboard(host, width, width * 0.5);
		ASSERT_TRUE(view->keysBuilt);
		// The 95 usage keys, the nine modifiers and the close button make 105 child views.
		EXPECT_EQ(view->getNbViews(), 105u);
		EXPECT_EQ(view->keys[0], nullptr);
		const double k = static_cast<float>(width / A);
		for (int i = 1; i <= keystroke::kKeyCount; ++i)
		{
			const keystroke::Key& key = keystroke::kKeys[i - 1];
			auto* button = dynamic_cast<KeyboardButton*>(view->keys[i]);
			ASSERT_NE(button, nullptr) << key.name;
			EXPECT_EQ(button->getTag(), keystroke::tagOf(key.name));
			EXPECT_STREQ(button->text, key.caption);
			EXPECT_STREQ(button->secondText, key.second);
			EXPECT_FLOAT_EQ(button->getScaler(), width / 650);
			EXPECT_EQ(button->getListener(), view);
			const CRect box = store.mSVG_Keyboard.getLayer(key.name, 0)->path->getBoundingBox();
			const CRect r = button->getViewSize();
			EXPECT_NEAR(r.left, box.left * k, 1e-3) << key.name;
			EXPECT_NEAR(r.top, box.top * k, 1e-3) << key.name;
			EXPECT_NEAR(r.getWidth(), box.getWidth() * k, 1e-3) << key.name;
			EXPECT_NEAR(r.getHeight(), box.getHeight() * k, 1e-3) << key.name;
			const bool modifier = key.name[0] == 'm';
			// Lit modifiers are half-transparent blue and other lit keys half-transparent green.
			// Unlit keys are grey at alpha 51, one fifth opaque, except m80, whose alpha of 0
			// leaves nothing to see.
			EXPECT_EQ(button->onLook, modifier ? CColor(0, 0, 255, 127) : CColor(0, 255, 0, 127)) << key.name;
			EXPECT_EQ(button->offLook, std::strcmp(key.name, "m80") == 0 ? CColor(255, 255, 255, 0)
			                                                             : CColor(127, 127, 127, 51))
			    << key.name;
		}
		host.frame->removeView(view);
	}
}

TEST_F(KeyboardLayout, ATallerViewLeavesEveryKeyInPlace)
{
	HeadlessFrame host(650, 600);
	KeyboardView* low = openKeyboard(host, 650, 300);
	std::vector<CRect> places;
	for (int i = 1; i <= keystroke::kKeyCount; ++i)
		places.push_back(low->keys[i]->getViewSize());
	// The height doubles while the width stays at 650. Key places depend on the width alone, so
	// none may move, and the count of 105 shows that resizing leaves no second set of keys behind.
	low->setViewSize(CRect(0, 0, 650, 600), true, true);
	ASSERT_EQ(low->getNbViews(), 105u);
	for (int i = 1; i <= keystroke::kKeyCount; ++i)
		EXPECT_EQ(low->keys[i]->getViewSize(), places[i - 1]) << keystroke::kKeys[i - 1].name;
	// The close button follows both sides: it takes the last tenth of the width, from 585 to 650,
	// and the top tenth of the height, now 60 instead of 30.
	EXPECT_EQ(low->keys[KeyboardView::kCloseSlot]->getViewSize(), CRect(585, 0, 650, 60));
}

TEST_F(KeyboardLayout, TheCloseButtonSitsTopRightAndReportsToTheEditor)
{
	HeadlessFrame host(650, 300);
	KeyboardView* view = openKeyboard(host, 650, 300);
	CControl* close = view->keys[KeyboardView::kCloseSlot];
	ASSERT_NE(close, nullptr);
	EXPECT_EQ(close->getViewSize(), CRect(585, 0, 650, 30));
	EXPECT_EQ(close->getTag(), fourCC("ckbd"));
	// The other keys report to the view, which turns them into a keystroke. The close button
	// reports straight to the editor, so clicking it must leave the command queue empty.
	EXPECT_EQ(close->getListener(), &editor);
	host.render();
	views_test::click(host, CPoint(640, 10));
	ASSERT_FALSE(editor.reports.empty());
	EXPECT_EQ(editor.reports.back().tag, fourCC("ckbd"));
	EXPECT_TRUE(takeReports().empty());
}

TEST_F(KeyboardLayout, ARebuildLightsTheKeystrokeAgain)
{
	HeadlessFrame host(1300, 600);
	// The modifier byte 0x05 is 0x01 plus 0x04, which lights m1 and m2, and usage 4 lights k4.
	KeyboardView* view = openKeyboard(host, 650, 300, keyMapOf(0, 0x05, 4, 0), 3);
	EXPECT_EQ(litKeys(view), (std::vector<std::string>{"k4", "m1", "m2"}));
	view->setViewSize(CRect(0, 0, 1300, 600), true, true);
	EXPECT_EQ(litKeys(view), (std::vector<std::string>{"k4", "m1", "m2"}));
	EXPECT_EQ(view->keystrokeIndex, 3);
	// The view was opened with scaler 1, so a value of 2 shows that the new keys take theirs from
	// the new width, 1300 / 650.
	EXPECT_FLOAT_EQ(static_cast<KeyboardButton*>(view->keys[1])->getScaler(), 2.f);
	EXPECT_TRUE(takeReports().empty());
}

TEST_F(KeyboardLayout, StaysEmptyUntilTheArtworkIsBuiltThenBuildsAll)
{
	SVGPathView unbuilt(CRect(0, 0, 1, 1), 1.f);
	HeadlessFrame host(650, 300);
	auto* view = new KeyboardView(CRect(0, 0, 650, 300), 1.f, &editor);
	view->artworkStore = &unbuilt;
	// The map is set while there are no keys to light. The view has to hold on to it and apply it
	// once the keys exist: 0x40 lights m20 and 41 lights k41.
	view->setKeyMap(keyMapOf(0, 0x40, 41, 0), 2);
	host.frame->addView(view);
	host.render();
	EXPECT_FALSE(view->keysBuilt);
	EXPECT_EQ(view->getNbViews(), 0u);
	EXPECT_TRUE(view->isDirty()); // the next pass tries again

	auto context = COffscreenContext::create(CPoint(4, 4));
	unbuilt.mSVG_Keyboard.buildPaths(context);
	host.render();
	EXPECT_TRUE(view->keysBuilt);
	EXPECT_EQ(view->getNbViews(), 105u);
	EXPECT_EQ(litKeys(view), (std::vector<std::string>{"k41", "m20"}));
	// One more pass after a successful build must add nothing, so the keys are built once and not
	// on each draw.
	host.render();
	EXPECT_EQ(view->getNbViews(), 105u);
}

// Pixels: a lit key shows its on colour, an unlit one its dark face, and
// the right Win key no face while off.
TEST_F(KeyboardLayout, LitKeysShowTheirColours)
{
	HeadlessFrame host(650, 300, kBlackCColor);
	KeyboardView* view = openKeyboard(host, 650, 300, keyMapOf(0, 0x01, 4, 0), 0);
	auto bitmap = host.render();
	auto at = [&](const char* name) {
		// Off the caption: a sixth in from the key's left edge.
		const CRect r = key(view, name)->getViewSize();
		return toolkit_test::pixelAt(bitmap, int(r.left + r.getWidth() / 6), int(r.getCenter().y));
	};
	// The map lights m1 through bit 0x01 and k4 through usage 4, while k20 and m80 stay off.
	const CColor a = at("k4"), ctrl = at("m1"), q = at("k20"), win = at("m80");
	EXPECT_GT(a.green, 60);
	EXPECT_LT(a.red, 40);
	EXPECT_GT(ctrl.blue, 60);
	EXPECT_LT(ctrl.green, 40);
	// Grey 127 at alpha 51 over black comes to about 25, well below 60, and equal red and green
	// confirm that no colour is mixed in.
	EXPECT_LT(q.green, 60);
	EXPECT_EQ(q.red, q.green);
	EXPECT_LT(win.red + win.green + win.blue, 30);
}

} // namespace

namespace {

// Review pictures (keyboard-<width>.png in the build folder): six icons, two
// assigned, one open and one glowing, over the open keyboard at scale 1 and 2.
TEST_F(KeyboardLayout, ReviewPictures)
{
	for (const double width : {500.0, 1000.0})
	{
		const float s = static_cast<float>(width / 500);
		HeadlessFrame host(width, width * 0.6, CColor(30, 30, 30, 255));
		// The maps range from empty to a modifier with a key. The fifth has usage 50, which has no
		// key, and the second is 0x40 plus 0x02 with usage 41.
		const SingleKeyMap maps[6] = {
		    keyMapOf(0, 0x05, 4, 0), keyMapOf(0, 0x42, 41, 0), {},
		    keyMapOf(0, 0, 44, 0),   keyMapOf(0, 0x10, 50, 0), keyMapOf(0, 0x80, 58, 0)};
		for (int i = 0; i < 6; ++i)
		{
			// The array is refilled on each pass before the view copies it, because the earlier
			// icons belonged to a frame that is gone by then. At scale 1 the icons are 70 wide and
			// 80 apart, so the last ends at 480 of 500.
			icons[i] = new KeyboardIcon(CRect((10 + 80 * i) * s, 40 * s, (80 + 80 * i) * s, 62 * s), &editor,
			                            s, &store);
			icons[i]->setSubIndex(static_cast<std::uint8_t>(i));
			icons[i]->keyMap = maps[i];
			host.frame->addView(icons[i]);
		}
		icons[1]->setValue(1.f);
		icons[3]->flashLevel = 1.f;
		const CRect panel(0, 0, width, width * 0.6);
		const CRect r = QVDrawTools::getSmallerRect(panel, 0.995, 0.585, 10);
		auto* view = new KeyboardView(r, s, &editor);
		view->artworkStore = &store;
		// Map and index are those of icon 1, the one shown as open, so the picture is consistent.
		view->setKeyMap(maps[1], 1);
		for (int i = 0; i < 6; ++i)
			view->icons[i] = icons[i];
		host.frame->addView(view);
		auto image = host.render();
		ASSERT_TRUE(image);
		EXPECT_TRUE(writeBitmapToPng(image, test_support::programPath(NB_APP_VIEWS_PICTURE_DIR).string() +
		                                        "/keyboard-" + std::to_string(int(width)) + ".png"));
		// The keyboard is a black panel under the icons.
		const CColor panelColour = toolkit_test::pixelAt(image, int(r.left + 2), int(r.bottom - 2));
		// Two pixels inside the lower left corner lie clear of the keys, and pure black tells the
		// panel from the window's grey of 30.
		EXPECT_EQ(panelColour, CColor(0, 0, 0, 255));
	}
}

} // namespace
