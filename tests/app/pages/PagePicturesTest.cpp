// Pictures of the monitor with 20 events (scroll bar, newest row lit, filter
// options open) and with 10 (no bar, rows to the list's edge), and of the
// SysEx editor with a red and a green mark, in the page area of a 500 x 300
// window and of the same window at 1000 x 600. Written into the build folder
// for review: monitor-page-x1.png, -x2.png, monitor-short-x1.png, -x2.png,
// sysex-editor-x1.png, -x2.png.
#include "app/pages/OX_SysEx_Editor.h"
#include "app/pages/OX_SysEx_TextEdit.h"
#include "app/pages/QV_Filter_Options.h"
#include "app/pages/QV_MIDI_Monitor.h"
#include "app/pages/QV_MIDI_MonitorView.h"
#include "tests/support/ProgramPath.h"

#include "tests/toolkit/ToolkitTestSupport.h"

#include "artwork/SVGPathView.h"
#include "core/state/SharedState.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace VSTGUI;
using toolkit_test::HeadlessFrame;
using toolkit_test::RecordingListener;

namespace {

// The store with the artworks these pages draw, built.
SVGPathView& store()
{
	static SVGPathView* s = [] {
		auto* made = new SVGPathView(CRect(0, 0, 1, 1), 1.f);
		auto context = COffscreenContext::create(CPoint(4, 4));
		for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
		         &made->mSVG_FILTER, &made->mSVG_COG2, &made->mSVG_MIDI_MODES, &made->mSVG_USB_PORT,
		         &made->mSVG_MIDI_PORT, &made->mSVG_USB_B_PORT})
			art->buildGuarded(context);
		return made;
	}();
	return *s;
}

// The editor's page area of a window.
CRect pageArea(double width, double height)
{
	return QVDrawTools::getSmallerRect(CRect(0, 0, width, height), 0.93, 0.83712, 8);
}

MIDIEvent sample(int i)
{
	static const uint8_t statuses[] = {0x90, 0x80, 0xB0, 0xC0, 0xE0, 0xF0, 0xFD, 0xD0, 0xA0, 0xF8};
	MIDIEvent e;
	e.status = statuses[i % 10];
	e.channel = static_cast<uint8_t>(1 + i % 16);
	e.route = static_cast<uint8_t>((i * 5) % 16 | (i % 3 == 0 ? 0x30 : 0x40));
	e.flags = i % 4 == 0 ? 0x08 : i % 7 == 0 ? 0xA0 : 0;
	e.value1 = static_cast<uint16_t>(e.status == 0xF0 ? 12 + i : 36 + i);
	e.value2 = static_cast<uint16_t>(e.status == 0xF0 ? 0 : 64 + i);
	return e;
}

std::string folder() { return test_support::programPath(NB_APP_PAGES_PICTURE_DIR).string(); }

TEST(PagePictures, MonitorWithTwentyEvents)
{
	HeadlessFrame ui(500, 300, CColor(89, 89, 89, 255));
	RecordingListener editor;
	auto* page = new QV_MIDI_Monitor(pageArea(500, 300), 1.f, &editor, nullptr, &store());
	ui.frame->addView(page);
	ui.render();
	page->configureButton->setValue(1.f);
	page->valueChanged(page->configureButton);
	for (int i = 0; i < 20; ++i)
		page->eventList->addEvent(sample(i));
	auto x1 = ui.render();
	ASSERT_TRUE(x1);
	EXPECT_FALSE(page->eventList->thumbRect.isEmpty());
	EXPECT_TRUE(page->eventList->highlightNewest);
	EXPECT_TRUE(writeBitmapToPng(x1, folder() + "/monitor-page-x1.png"));

	// Views outside their container's old size follow on the draws after.
	ui.resize(1000, 600);
	ui.render();
	auto x2 = ui.render();
	EXPECT_TRUE(writeBitmapToPng(x2, folder() + "/monitor-page-x2.png"));
	EXPECT_NEAR(page->eventList->getWidth(), 2 * 465, 4);
}

TEST(PagePictures, MonitorWithTenEvents)
{
	HeadlessFrame ui(500, 300, CColor(89, 89, 89, 255));
	RecordingListener editor;
	auto* page = new QV_MIDI_Monitor(pageArea(500, 300), 1.f, &editor, nullptr, &store());
	ui.frame->addView(page);
	for (int i = 0; i < 10; ++i)
		page->eventList->addEvent(sample(i));
	ui.render();
	auto x1 = ui.render();
	ASSERT_TRUE(x1);
	EXPECT_TRUE(page->eventList->thumbRect.isEmpty());
	EXPECT_TRUE(writeBitmapToPng(x1, folder() + "/monitor-short-x1.png"));
	ui.resize(1000, 600);
	ui.render();
	auto x2 = ui.render();
	EXPECT_TRUE(writeBitmapToPng(x2, folder() + "/monitor-short-x2.png"));
}

// The "Filter MIDI" icon can be seen whether the button is on or off.
TEST(PagePictures, FilterMidiIconShowsOffAndOn)
{
	const uint8_t saved = oxuf.filterMIDI;
	for (const uint8_t on : {uint8_t{0}, uint8_t{1}})
	{
		oxuf.filterMIDI = on;
		HeadlessFrame ui(500, 300, CColor(89, 89, 89, 255));
		RecordingListener editor;
		auto* page = new QV_MIDI_Monitor(pageArea(500, 300), 1.f, &editor, nullptr, &store());
		ui.frame->addView(page);
		ui.render();
		auto picture = ui.render();
		ASSERT_TRUE(picture);
		CRect r = page->filterButton->getViewSize();
		page->filterButton->translateToGlobal(r);
		int brightest = 0;
		for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y)
			for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x)
			{
				const CColor c = toolkit_test::pixelAt(picture, x, y);
				brightest = std::max(brightest, std::min({int(c.red), int(c.green), int(c.blue)}));
			}
		EXPECT_GT(brightest, 120) << "filter " << int(on);
	}
	oxuf.filterMIDI = saved;
}

TEST(PagePictures, SysExEditorWithMarks)
{
	HeadlessFrame ui(500, 300, CColor(89, 89, 89, 255));
	RecordingListener editor;
	const CRect area = QVDrawTools::getSmallerRect(pageArea(500, 300), 1.0, 0.615, 10);
	auto* page = new OX_SysEx_Editor(area, 1.f, &editor, nullptr);
	ui.frame->addView(page);
	ui.render();
	const uint8_t message[] = {0x43, 0xD0, 0x92, 0x12};
	page->setSysEx(message, sizeof message);
	auto x1 = ui.render();
	ASSERT_TRUE(x1);
	EXPECT_EQ(page->textField->getText().getString(), "F0 43 D0 92 12 F7");
	EXPECT_TRUE(writeBitmapToPng(x1, folder() + "/sysex-editor-x1.png"));
	ui.resize(1000, 600);
	ui.render();
	ui.render();
	EXPECT_TRUE(writeBitmapToPng(ui.render(), folder() + "/sysex-editor-x2.png"));
}

} // namespace
