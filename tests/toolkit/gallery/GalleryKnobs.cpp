// The meter knob in its meter and control styles, with an inner knob, a
// flash, calibration, the hover glow and a zero shown as "Off".

#include "tests/toolkit/gallery/Gallery.h"

#include "toolkit/knobs/QVMeterKnob.h"
#include "toolkit/knobs/QVMeterKnobInside.h"
#include "toolkit/views/QVPanels.h"

#include <functional>
#include <memory>
#include <utility>

using namespace VSTGUI;

namespace {

using Setup = std::function<void(QVMeterKnob&)>;

// The knobs are drawn for dark panels: each cell gets one.
void panel(CFrame* f, const CRect& r)
{
	auto* back = new QVPanel(r, CColor(40, 44, 52, 255), 1.f);
	back->setMouseEnabled(false);
	f->addView(back);
}

QVMeterKnob* knob(CFrame* f, const CRect& r, float s, int half, const char* name, const Setup& setup)
{
	CRect square = QVDrawTools::getShapedRect(QVDrawTools::getSmallerRect(r, 0.5, 1, half ? 11 : 0), 1, 3);
	auto* k = new QVMeterKnob(square, nullptr, 1, name, "Level", "dB", -10, 10, 1, 0, s, nullptr, nullptr);
	f->addView(k);
	k->setValue(0.6f);
	setup(*k);
	return k;
}

// Two knobs side by side in one cell; the left one is the cell's widget.
// Settling sets them up once more, so the meters show at full strength
// whatever the other widgets did with the clock.
gallery::Widget pair(const char* title, const char* leftName, Setup left, const char* rightName, Setup right)
{
	auto knobs = std::make_shared<std::pair<QVMeterKnob*, QVMeterKnob*>>();
	return {title,
	        [=](CFrame* f, const CRect& r, float s) -> CView* {
		        panel(f, r);
		        knobs->second = knob(f, r, s, 1, rightName, right);
		        knobs->first = knob(f, r, s, 0, leftName, left);
		        return knobs->first;
	        },
	        [=](CView*, FakeRunLoop&) {
		        left(*knobs->first);
		        right(*knobs->second);
	        }};
}

Setup meterStyle(int style, float level)
{
	return [=](QVMeterKnob& k) {
		k.setMeterStyle(style);
		k.setHasBuddy(style == 4);
		k.setBuddyValue(0.9f);
		k.setMeter(level);
	};
}

Setup controlStyle(int style, float value)
{
	return [=](QVMeterKnob& k) {
		k.setValue(value);
		k.setControlStyle(style);
		k.setMeter(0.3f);
	};
}

const gallery::Family knobs(
    "Knobs",
    {
        pair("QVMeterKnob meter 0 | 1", "Meter 0", meterStyle(0, 0.8f), "Meter 1", meterStyle(1, 0.8f)),
        pair("QVMeterKnob meter 2 | 3", "Meter 2", meterStyle(2, 0.8f), "Meter 3", meterStyle(3, 0.8f)),
        pair("QVMeterKnob meter 4 | 5", "Meter 4", meterStyle(4, 0.5f), "Meter 5", meterStyle(5, 0.85f)),
        pair("QVMeterKnob meter 6 | hover", "Meter 6", meterStyle(6, 0.3f), "Hover",
             [](QVMeterKnob& k) { k.setHover(true); }),
        pair("QVMeterKnob control 0 | 1", "Control 0", controlStyle(0, 0.4f), "Control 1",
             controlStyle(1, 0.4f)),
        pair("QVMeterKnob control 2 | 3", "Control 2", controlStyle(2, 0.4f), "Control 3",
             controlStyle(3, 0.4f)),
        pair("QVMeterKnob control 4 | pointer", "Control 4", controlStyle(4, 0.7f), "Pointer",
             [](QVMeterKnob& k) {
	             k.setDrawIndicatorOverKnob(true);
	             k.setKnobColor(CColor(60, 90, 140, 255));
             }),
        {"QVMeterKnob flashed | calibrating",
         [](CFrame* f, const CRect& r, float s) -> CView* {
	         panel(f, r);
	         knob(f, r, s, 1, "Calibrate", [](QVMeterKnob& k) { k.setCalibrate(true); });
	         return knob(f, r, s, 0, "Flash", [](QVMeterKnob&) {});
         },
         // Flashed after the other widgets' settling has moved the clock: the
         // flash lasts until its timer runs.
         [](CView* v, FakeRunLoop&) { static_cast<QVMeterKnob*>(v)->flashKnob(1); }},
        {"QVMeterKnobInside and Off",
         [](CFrame* f, const CRect& r, float s) -> CView* {
	         panel(f, r);
	         knob(f, r, s, 1, "Gate", [](QVMeterKnob& k) {
		         k.offAtZero = true;
		         k.setValue(0);
	         });
	         QVMeterKnob* outer = knob(f, r, s, 0, "Buddy", [](QVMeterKnob& k) {
		         k.buddyDisplay = 2;
		         k.centreValueText = false;
		         k.setValue(0.3f);
	         });
	         auto* inner = new QVMeterKnobInside(outer->getBuddyRect(), nullptr, 2, "Inner", "Inner", "", 0,
	                                             1, 2, 0.75f, s, nullptr, outer);
	         f->addView(inner);
	         inner->setValue(0.75f);
	         return outer;
         }},
    });

} // namespace
