// Pictures of the firmware page for review, in each state, in recovery and
// in the middle of an update, with "Lock", and of the options page: at 500 x
// 300 and, as the window grows, at 777 x 466 and 1000 x 600 (the options
// page at the two ends). Written as firmware-<state>-<width>.png
// and options-<width>.png into this build folder; the test checks that the
// main button and the status line drew.
#include "tests/app/pages/FirmwarePageTestSupport.h"
#include "tests/support/ProgramPath.h"

#include "app/pages/OX_Options.h"
#include "app/views/DeviceType.h"
#include "artwork/SVGPathView.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/ViewSnapshot.h"
#include "toolkit/controls/QVCheckBoxAndText.h"

using namespace firmware_test;
using toolkit_test::pixelAt;

namespace {

struct Picture
{
	const char* name;
	int usage;
	Version installed;
	int recoveryCode;
	bool recovery;
	bool updating;
	bool lock = false; // the automatic-update marker present: "Lock" shown
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

class FirmwarePictures : public FirmwarePageTest, public ::testing::WithParamInterface<Picture>
{};

// Any pixel of the rectangle lighter than the page's black.
bool drewIn(CBitmap* image, const CRect& r)
{
	for (int y = int(r.top) + 1; y < int(r.bottom) - 1; ++y)
		for (int x = int(r.left) + 1; x < int(r.right) - 1; ++x)
			if (pixelAt(image, x, y).red > 120)
				return true;
	return false;
}

void write(const SharedPointer<CBitmap>& image, const std::string& name)
{
	EXPECT_TRUE(
	    writeBitmapToPng(image, test_support::programPath(NB_APP_PAGES_PICTURE_DIR).string() + "/" + name));
}

TEST_P(FirmwarePictures, WriteAndCheck)
{
	const Picture& p = GetParam();
	plugUnit(p.usage, 2);
	setUnitState(p.installed, static_cast<uint8_t>(firmware_rules::modelNumberOfType(p.usage) | 0x20), 0x80);
	fwf.recoveryMode = p.recovery;
	if (p.lock)
		marker("autoUpdate.oxc");
	image(firmware_rules::modelCodeOf(p.usage, 0), "RED");
	image("OX", "GREEN");
	open(p.recoveryCode);
	if (p.recovery)
	{
		page->modelPicker->typeCode = 513;
		page->valueChanged(page->modelPicker);
	}
	if (p.updating)
	{
		// What the editor's tick writes during the block writes.
		page->updateButton->setText("Programming 42%", -1);
		page->statusLabel->setText("A firmware update for this device is available.");
	}
	host.frame->setBackgroundColor(CColor(30, 30, 30, 255));
	for (const double width : {500.0, 777.0, 1000.0})
	{
		if (width != kWidth)
			host.resize(width, width * 0.6);
		host.render();
		auto image = host.render();
		ASSERT_TRUE(image);
		write(image, "firmware-" + std::string(p.name) + "-" + std::to_string(int(width)) + ".png");
		// The page fills the window: its children are rebuilt at the new size.
		EXPECT_EQ(page->getViewSize().getWidth(), width);
		EXPECT_TRUE(drewIn(image, page->statusLabel->getViewSize())) << "status line at " << width;
		if (visible(page->updateButton))
		{
			EXPECT_TRUE(drewIn(image, page->updateButton->getViewSize())) << "main button at " << width;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(States, FirmwarePictures,
                         ::testing::Values(Picture{"needs-update", 517, {2, 5, 9, 9}, -1, false, false},
                                           Picture{"higher", 515, {2, 9, 5, 18}, -1, false, false},
                                           Picture{"available", 515, {2, 9, 5, 16}, -1, false, false},
                                           Picture{"up-to-date", 515, {2, 9, 5, 17}, -1, false, false},
                                           Picture{"incorrect", 515, {2, 9, 5, 17}, 0x02, false, false},
                                           Picture{"recovery", 515, {1, 0, 0, 0}, -1, true, false},
                                           Picture{"updating", 515, {2, 9, 5, 16}, -1, false, true},
                                           Picture{"lock", 515, {2, 9, 5, 16}, -1, false, false, true}),
                         [](const auto& info) {
	                         std::string n = info.param.name;
	                         for (char& c : n)
		                         if (c == '-')
			                         c = '_';
	                         return n;
                         });

TEST(OptionsPictures, WriteAndCheck)
{
	toolkit_test::HeadlessFrame host{500, 300, CColor(30, 30, 30, 255)};
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	{
		auto context = COffscreenContext::create(CPoint(4, 4));
		for (QVPathContainer* art : std::initializer_list<QVPathContainer*>{
		         &store.mSVG_NUMBERS, &store.mSVG_TIPS, &store.mSVG_TOP_MOST, &store.mSVG_DUPLICATE_ICON,
		         &store.mSVG_PRESETS_ICON, &store.mSVG_RESET})
			art->buildGuarded(context);
	}
	OndixDevMem h{};
	h.typeColour = 2;
	h.flags = 0x04;
	curDevMem.store(h);
	ver.store(versionInfo{{}, 2, 9, 4, 0});
	auto* page = new OX_Options(CRect(35, 49, 500, 300), 1.f, nullptr, nullptr);
	page->artwork = &store;
	host.frame->addView(page);
	for (const double width : {500.0, 1000.0})
	{
		if (width != 500)
			host.resize(width, width * 0.6);
		host.render();
		auto image = host.render();
		ASSERT_TRUE(image);
		write(image, "options-" + std::to_string(int(width)) + ".png");
		// The page's own grey behind the headers.
		const double k = width / 500;
		EXPECT_EQ(pixelAt(image, int(40 * k), int(290 * k)), CColor(25, 25, 25, 255));
	}
	host.frame->removeView(page, true);
}

} // namespace
