// Every store member drawn into small and large offscreen images draws
// something: catches a reversed winding, an invisible drawing or a parser
// stall. Members whose drawings are still the transparent stand-in are
// listed below and skipped; the list shrinks as their drawings arrive.

#include "artwork/SVGPathView.h"
#include "platform/gui/CBitmap.h"
#include "platform/gui/CDrawContext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace VSTGUI;

namespace {

// Drawings not written yet (each still the stand-in square).
const std::set<std::string> kStillEmpty = {
    // devices
    "SVG_OX_BACK", "SVG_OX_FRONT", "SVG_OX_WIRING", "SVG_NOHUB", "SVG_OXQ", "SVG_OXQ_FRONT", "SVG_OXQ_WIRING",
    "SVG_OXIO", "SVG_OXIO_BACK", "SVG_OXIO_WIRING", "SVG_OXIOB4R2", "SVG_OXIOB4_FRONT", "SVG_OXIOB4_BACK",
    "SVG_OXIOB4_WIRING",
    // encoder
    "SVG_ENCODER_BASE", "SVG_ENCODER_BUTTON_UP1", "SVG_ENCODER_BUTTON_UP2", "SVG_ENCODER_COMPLETE",
    // sets and their parts
    "SVG_3BUTTON_FOOTSWITCH_BASE", "SVG_MARSHALL_BASE", "SVG_SWITCH_BODY", "SVG_SWITCH_BUTTON",
    "SVG_NORD_TRIPLE_BASE", "SVG_NORD_TRIPLE_UP", "SVG_NORD_TRIPLE_DOWN", "TRIPLE_BUTTON_SWITCH_COMPLETE",
    "MARSHALL_COMPLETE", "SVG_NORD_TRIPLE_COMPLETE",
    // keyboards
    "SVG_Keyboard", "SVG_KEYBOARD_TRANSPOSE",
    // icons
    "SVG_MORE", "SVG_ABOUT", "SVG_JACK", "SVG_AT_ICON", "SVG_NUMBERS", "SVG_TOP_MOST", "SVG_TIPS", "SVG_INFO",
    "SVG_DUPLICATE_ICON", "SVG_ADVANCED", "SVG_FILTER_DOWN", "SVG_FILTER_UP", "SVG_FILTER", "SVG_SHORT_LONG",
    "SVG_PRESS_RELEASE", "SVG_AFTERTOUCH", "SVG_PROGRAM_CHANGE", "SVG_REFRESH", "SVG_YOUTUBE",
    "SVG_PRESETS_ICON", "SVG_WATCH_VIDEO", "SVG_DELETE", "SVG_SAVE_ICON", "SVG_RENAME_ICON", "SVG_LOAD_PRESET",
    "SVG_MIDI_MODES", "SVG_POL_STRAIGHT", "SVG_POL_REVERSED", "SVG_SAVE", "SVG_ANALYSE", "SVG_LOOP",
    "SVG_GLOBAL", "SVG_POWER_ICON", "SVG_COG", "SVG_AUTO_ICON", "SVG_WAND", "SVG_USB_B_PORT", "SVG_PITCHBEND",
    "SVG_TRANSPOSE", "SVG_GLOBAL_CHAN", "SVG_STATE", "SVG_SYSEX", "SVG_REALTIME", "SVG_KEY_PRESS", "SVG_NOTE",
    "SVG_NOTE_MODE", "SVG_HIHAT_MODE", "SVG_CONTROL_CHANGE", "SVG_CC_ICON", "SVG_PDF_MANUAL", "SVG_COG2",
    "SVG_ROUTING", "SVG_USB_PORT", "SVG_USB_SYM", "SVG_MIDI_PORT", "SVG_NEWPRESET_ICON", "SVG_FIRMWARE_ICON",
    "SVG_RESET", "SVG_CLOSE_ICON",
};

int drawnPixels(CBitmap* bitmap)
{
	int n = 0;
	for (int y = 0; y < int(bitmap->getHeight()); ++y)
		for (int x = 0; x < int(bitmap->getWidth()); ++x)
			n += (bitmap->getPixel(x, y) >> 24) != 0;
	return n;
}

TEST(ArtworkRenderSmoke, EveryDrawnMemberPaintsPixelsAtBothSizes)
{
	SVGPathView store(CRect(0, 0, 1, 1), 1.f);
	std::set<std::string> names;
	int checked = 0;
	for (const SVGPathView::Member& m : store.members())
	{
		names.insert(m.className);
		if (kStillEmpty.count(m.className))
			continue;
		for (int size : {64, 256})
		{
			SCOPED_TRACE(std::string(m.memberName) + " at " + std::to_string(size));
			auto context = COffscreenContext::create(CPoint(size, size));
			ASSERT_TRUE(context);
			m.artwork->getBounds(context);
			m.artwork->buildPaths(context);
			context->beginDraw();
			const bool drawn = m.artwork->draw(context, CRect(0, 0, size, size), 3, CColor(255, 255, 255, 0),
			                                   false, 0);
			context->endDraw();
			EXPECT_TRUE(drawn);
			EXPECT_GT(drawnPixels(context->getBitmap()), 0);
		}
		++checked;
	}
	EXPECT_GT(checked, 0);
	for (const std::string& name : kStillEmpty)
		EXPECT_TRUE(names.count(name)) << name << " is listed as still empty but is no store member";
}

} // namespace
