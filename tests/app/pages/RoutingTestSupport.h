#pragma once
// The routing page on a headless frame, built for a unit header and a
// firmware version as the editor builds it, with a recording listener in
// place of the editor and the command queue read back as commands.

#include "app/pages/OXC_Routing.h"
#include "app/pages/OX_DeviceRoutingView.h"
#include "app/pages/QV_Routing_Filter.h"
#include "app/pages/RoutingPanel.h"
#include "app/pages/RoutingSwitches.h"
#include "app/views/LEDView.h"
#include "app/views/OXWriring.h"
#include "artwork/SVGPathView.h"
#include "core/link/CommandReports.h"
#include "core/state/SharedState.h"
#include "tests/toolkit/ToolkitTestSupport.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/editing/QVNumericTextEdit.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/svgcontrols/QVSVG_Captioned.h"
#include "toolkit/views/QVTextLabel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace routing_test {

using namespace VSTGUI;

struct Command
{
	int code;
	float value;
	int device;
	int b1;
	int b2;
	bool operator==(const Command&) const = default;
};

inline std::vector<Command> takeCommands()
{
	std::vector<Command> out;
	QV_HID_Packet p;
	while (outq.pop(p))
	{
		float v;
		std::memcpy(&v, p.report + 4, 4);
		out.push_back({p.report[0], v, p.device, p.report[1], p.report[2]});
	}
	return out;
}

struct Firmware
{
	int8_t major, minor, patch, build;
};

inline void setUnit(int model, int layout, Firmware fw)
{
	OndixDevMem h{};
	h.layoutVersion = static_cast<uint8_t>(layout);
	h.typeColour = static_cast<uint8_t>(model & 0x0F);
	curDevMem.store(h);
	ver.store(versionInfo{{}, fw.major, fw.minor, fw.patch, fw.build});
}

// A report of the unit: code, then bytes from index 4 on.
inline std::array<uint8_t, 64> report(uint8_t code, std::initializer_list<std::pair<int, uint8_t>> bytes = {})
{
	std::array<uint8_t, 64> r{};
	r[0] = code;
	for (const auto& [i, b] : bytes)
		r[i] = b;
	return r;
}

class RoutingPage : public ::testing::Test
{
protected:
	static constexpr double kWidth = 500;
	static constexpr double kHeight = 300;

	// The page keeps its unit by key: four units listed.
	void SetUp() override { publishUnitKeys({"001/001", "001/002", "001/003", "001/004"}); }
	void TearDown() override
	{
		if (page)
			host.frame->removeView(page, true);
		takeCommands();
		publishUnitKeys({});
		oxuf.curDevice.store(0);
		oxuf.curJack.store(0);
	}

	// The page for a unit; the commands of the build are read and returned.
	std::vector<Command> build(int model, Firmware fw, int layout = 13)
	{
		setUnit(model, layout, fw);
		takeCommands();
		page = new OXC_Routing(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr);
		page->artwork = &store;
		host.frame->addView(page);
		return takeCommands();
	}
	RoutingPanel& panel() { return *page->panel; }
	void apply(const std::array<uint8_t, 64>& r) { page->handleReport(ReportCode::ServedReport(r)); }
	// A left click in the middle of a view, through the frame.
	void click(CView* view)
	{
		const CPoint c = view->getViewSize().getCenter();
		CPoint where = c;
		view->localToFrame(where);
		host.press(where);
		host.release(where);
	}
	// The centre of a view as fractions of the panel.
	CPoint place(CView* view) const
	{
		const CPoint c = view->getViewSize().getCenter();
		return CPoint(c.x / kWidth, c.y / kHeight);
	}

	toolkit_test::HeadlessFrame host{kWidth, kHeight};
	SVGPathView store{CRect(0, 0, 1, 1), 1.f};
	toolkit_test::RecordingListener editor;
	OXC_Routing* page = nullptr;
};

} // namespace routing_test
