#pragma once
// The keystroke keyboard and icons on a headless frame, with the keyboard
// artwork built and the command queue read back report by report.

#include "app/views/KeyboardIcon.h"
#include "app/views/KeyboardView.h"
#include "app/views/KeystrokeKeys.h"
#include "artwork/SVGPathView.h"
#include "core/link/CommandReports.h"
#include "core/state/SharedState.h"

#include "platform/gui/CDrawContext.h"

#include "tests/app/views/ViewsTestSupport.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace keyboard_test {

using namespace VSTGUI;

using Report = std::array<std::uint8_t, 64>;

inline std::vector<Report> takeReports(int* device = nullptr)
{
	std::vector<Report> out;
	QV_HID_Packet p;
	while (outq.pop(p))
	{
		Report r;
		std::copy(std::begin(p.report), std::end(p.report), r.begin());
		out.push_back(r);
		if (device)
			*device = p.device;
	}
	return out;
}

inline void setLayoutVersion(std::uint8_t version)
{
	OndixDevMem mem = curDevMem.load();
	mem.layoutVersion = version;
	curDevMem.store(mem);
}

inline SingleKeyMap keyMapOf(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3)
{
	SingleKeyMap m;
	m.bytes[0] = b0;
	m.bytes[1] = b1;
	m.bytes[2] = b2;
	m.bytes[3] = b3;
	return m;
}

// The keyboard artwork's built store, the editor's current unit and jack.
class KeyboardFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		auto context = COffscreenContext::create(CPoint(4, 4));
		store.mSVG_Keyboard.buildPaths(context);
		// The keyboard keeps the unit it opened on by key.
		publishUnitKeys({"001/001", "001/002", "001/003", "001/004"});
		oxuf.curDevice = 2;
		oxuf.curJack = 1;
		setLayoutVersion(13);
		takeReports();
	}
	void TearDown() override
	{
		takeReports();
		publishUnitKeys({});
		oxuf.curDevice = 0;
		oxuf.curJack = 0;
		setLayoutVersion(0);
	}

	// A keyboard of the given size at (0, 0) of a frame of that size, with
	// the fixture's store and icons.
	KeyboardView* openKeyboard(toolkit_test::HeadlessFrame& host, double width, double height,
	                           SingleKeyMap map = {}, int index = 0)
	{
		auto* view = new KeyboardView(CRect(0, 0, width, height), static_cast<float>(width / 650), &editor);
		view->artworkStore = &store;
		view->setKeyMap(map, index);
		for (int i = 0; i < 6; ++i)
			view->icons[i] = icons[i];
		host.frame->addView(view);
		return view;
	}

	static CControl* key(KeyboardView* view, const char* name)
	{
		for (CControl* k : view->keys)
			if (k && k->getTag() == keystroke::tagOf(name))
				return k;
		return nullptr;
	}

	// What a click on a key does: its value toggles, then it reports.
	static void press(KeyboardView* view, const char* name)
	{
		CControl* k = key(view, name);
		ASSERT_NE(k, nullptr) << name;
		k->setValue(k->getValue() > 0.5f ? 0.f : 1.f);
		view->valueChanged(k);
	}

	static std::vector<std::string> litKeys(KeyboardView* view)
	{
		std::vector<std::string> lit;
		for (int i = 1; i <= keystroke::kKeyCount; ++i)
			if (view->keys[i] && view->keys[i]->getValue() > 0.5f)
				lit.push_back(keystroke::kKeys[i - 1].name);
		std::sort(lit.begin(), lit.end());
		return lit;
	}

	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	toolkit_test::RecordingListener editor;
	KeyboardIcon* icons[6] = {};
};

} // namespace keyboard_test
