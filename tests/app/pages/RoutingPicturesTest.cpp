// Pictures of the routing page for review: each kind of unit at 500 x 300 and,
// after the window grows, at 1000 x 600, one with routes and their wires and
// one with a filter panel open. Written as routing-<model>-<width>.png into
// this build folder; the test checks that the wires and the picture drew.
#include "tests/app/pages/RoutingTestSupport.h"
#include "tests/support/ProgramPath.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"

using namespace routing_test;
using toolkit_test::pixelAt;

namespace {

// The drawings of the page, built before the first pass as the store has
// them once the editor has run a while.
void buildArtwork(SVGPathView& s)
{
	auto context = COffscreenContext::create(CPoint(4, 4));
	for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
	         &s.mSVG_WAND, &s.mSVG_USB_PORT, &s.mSVG_MIDI_PORT, &s.mSVG_FILTER_UP, &s.mSVG_FILTER_DOWN,
	         &s.mSVG_LOOP, &s.mSVG_MIDI_MODES, &s.mSVG_OX_BACK, &s.mSVG_OX_FRONT, &s.mSVG_OXQ,
	         &s.mSVG_OXQ_FRONT, &s.mSVG_OXIO, &s.mSVG_OXIO_BACK, &s.mSVG_OXIOB4R2, &s.mSVG_OXIOB4_FRONT,
	         &s.mSVG_OXIOB4_BACK})
		art->buildGuarded(context);
}

struct Picture
{
	int model;
	uint8_t usb, din; // routes shown
	int filterPort;   // -1: none open
};

class RoutingPictures : public RoutingPage, public ::testing::WithParamInterface<Picture>
{};

TEST_P(RoutingPictures, WriteAndCheck)
{
	const Picture& p = GetParam();
	buildArtwork(store);
	host.frame->setBackgroundColor(CColor(30, 30, 30, 255));
	build(p.model, {2, 9, 4, 0});
	apply(report(0x86, {{4, p.usb}, {5, p.din}}));
	apply(
	    report(0x90, {{4, 0x05}, {9, 3}, {10, 0}, {11, 2}, {20, 0x03}, {22, 0x01}, {24, 0x00}, {25, 0x44}}));
	if (p.filterPort >= 0)
		panel().showFilterPanel(p.filterPort);

	for (const double width : {500.0, 1000.0})
	{
		// Each level of nested containers follows a resize one pass later:
		// the filter panel's boxes on the third.
		if (width != kWidth)
			host.resize(width, width * 0.6);
		host.render();
		auto image = host.render();
		ASSERT_TRUE(image);
		const std::string name =
		    "routing-" + std::to_string(p.model) + "-" + std::to_string(int(width)) + ".png";
		EXPECT_TRUE(writeBitmapToPng(image, test_support::programPath(NB_APP_PAGES_PICTURE_DIR).string() +
		                                        "/" + name));
		// Each shown wire is red halfway down its first leg, under the switch
		// it leaves (an open filter panel covers them).
		for (int k = 0; k < RoutingPanel::kSources && p.filterPort < 0; ++k)
			if (panel().usbWire[k] && panel().usbWire[k]->getCanSee())
			{
				const CRect w = panel().usbWire[k]->getViewSize();
				const CPoint c = panel().usbSwitch[k]->getViewSize().getCenter();
				// A line on a pixel edge shares itself between two pixels.
				bool red = false;
				for (int dx = -1; dx <= 1; ++dx)
				{
					const CColor px = pixelAt(image, int(c.x) + dx, int((w.top + w.bottom) / 2));
					red = red || (px.red > 150 && px.green < 120);
				}
				EXPECT_TRUE(red) << name << " wire " << k;
			}
	}
}

INSTANTIATE_TEST_SUITE_P(Units, RoutingPictures,
                         ::testing::Values(Picture{0, 0x01, 0x00, -1}, Picture{3, 0x09, 0x00, -1},
                                           Picture{2, 0x11, 0x04, -1}, Picture{8, 0x02, 0x10, -1},
                                           Picture{10, 0x21, 0x01, 2}),
                         [](const auto& info) { return "model" + std::to_string(info.param.model); });

} // namespace
