#pragma once

#include "platform/gui/VSTGUI.h"
#include "platform/gui/ViewSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace nbtest {

using namespace VSTGUI;

// Renders size.x by size.y pixels with the drawing function.
SharedPointer<CBitmap> renderScene(const CPoint& size, const std::function<void(CDrawContext&)>& draw);

// Compares with golden/<name>.png, each channel of every pixel within the
// tolerance; with NB_GUI_UPDATE_GOLDEN set the golden is written instead.
::testing::AssertionResult matchesGolden(CBitmap* bitmap, const std::string& name, int tolerance = 8);

// Unpremultiplied colour of one pixel.
CColor pixelAt(CBitmap* bitmap, int x, int y);

// A view that records the calls it gets and answers as configured.
class RecordingView : public CView
{
public:
	RecordingView(const std::string& name, const CRect& size, std::vector<std::string>* log)
	    : CView(size), name(name), log(log)
	{}

	CMouseEventResult downResult{kMouseEventHandled};
	bool wheelResult{true};
	int32_t keyResult{1};
	int32_t afterViewKeyResult{-1};
	CButtonState lastButtons;
	CPoint lastWhere;
	std::function<void()> onDown;

	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
	bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	             const CButtonState& buttons) override;
	int32_t onKeyDown(VstKeyCode& key) override;
	int32_t onKeyDownAfterView(VstKeyCode& key) override;
	void takeFocus() override { record("takeFocus"); }
	void looseFocus() override { record("looseFocus"); }

	void record(const std::string& what) { log->push_back(name + "." + what); }

	std::string name;
	std::vector<std::string>* log;
};

} // namespace nbtest
