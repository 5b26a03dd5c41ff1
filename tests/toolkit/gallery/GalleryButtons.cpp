// Buttons and their kin: the plain button's overlay, the line icons, text
// buttons in every style, new-style and beauty buttons, check and radio
// buttons, the multi-value switch, step arrows and the confirmation box.

#include "tests/toolkit/gallery/Gallery.h"

#include "toolkit/controls/QVBugReportButton.h"
#include "toolkit/controls/QVButton.h"
#include "toolkit/controls/QVCheckBoxAndText.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVControlArrow.h"
#include "toolkit/controls/QVIconButtons.h"
#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/controls/QVNewTextButton.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/views/QVPanels.h"

#include <functional>

using namespace VSTGUI;
using gallery::add;
using gallery::row;

namespace {

const CColor kDark(40, 44, 52);
const CColor kWhite(255, 255, 255);
const CColor kOn(80, 200, 255);
const CColor kOff(150, 150, 160);
const CColor kGreenOff(0, 255, 0, 76);
const CColor kGreen(0, 255, 0);

// The cell's i-th of n equal columns, shrunk to a square when asked.
CRect column(const CRect& r, int i, int n, bool square = false)
{
	const CRect c = gallery::column(r, i, n);
	return square ? QVDrawTools::getShapedRect(QVDrawTools::getSmallerRect(c, 0.9, 0.9, 3), 1, 3) : c;
}

CRect inset(const CRect& r, double d) { return CRect(r.left + d, r.top + d, r.right - d, r.bottom - d); }

// A dark panel behind white faces; the faces go into it off and on.
template <class Button>
CView* offAndOn(CFrame* f, const CRect& r, float s, const std::function<Button*(const CRect&, float)>& make)
{
	auto* back = add(f, new QVPanel(r, kDark, s));
	for (int i = 0; i < 2; ++i)
	{
		Button* b = add(f, make(column(r, i, 2, true), s));
		b->setOnColor(kOn);
		b->setOffColor(kOff);
		b->setValue(static_cast<float>(i));
	}
	return back;
}

QVTextButton* textButton(const CRect& r, const char* text, float s, int style)
{
	return new QVTextButton(r, nullptr, 1, text, s, kWhite, kGreenOff, kGreen, 10, nullptr, nullptr, nullptr,
	                        nullptr, style);
}

template <class T>
T* colouredNew(T* b, CColor off, CColor on, float value)
{
	b->setOffColor(off);
	b->setOnColor(on);
	b->setValue(value);
	return b;
}

// Two stacked faces of one new-style button on a dark panel, off then on.
template <class T>
CView* stackedOffAndOn(CFrame* f, const CRect& r, float s, const char* captions[2], CColor on)
{
	auto* back = add(f, new QVPanel(r, kDark, s));
	for (int i = 0; i < 2; ++i)
		add(f, colouredNew(new T(inset(row(r, i, 2), 8), nullptr, 1, captions[i], s), CColor(70, 70, 80), on,
		                   static_cast<float>(i)));
	return back;
}

const gallery::Family buttons(
    "Buttons",
    {
        {"QVButton overlay and frame",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         auto* latched = add(f, new QVButton(inset(column(r, 0, 2), 8), nullptr, 1, nullptr, "Latched", s,
	                                             nullptr, nullptr, nullptr));
	         latched->setLatchButton(true);
	         latched->setValue(1);
	         auto* hovered = add(f, new QVButton(inset(column(r, 1, 2), 8), nullptr, 1, nullptr, "Hover", s,
	                                             nullptr, nullptr, nullptr));
	         hovered->mouseOver = true;
	         hovered->isTouch = false;
	         hovered->drawFrame = true;
	         return back;
         }},
        {"QVAutoButton off, on",
         [](CFrame* f, const CRect& r, float s) {
	         return offAndOn<QVButton>(f, r, s, [](const CRect& c, float sc) {
		         return new QVAutoButton(c, nullptr, 1, sc, nullptr);
	         });
         }},
        {"QVTopMost off, on",
         [](CFrame* f, const CRect& r, float s) {
	         return offAndOn<QVButton>(
	             f, r, s, [](const CRect& c, float sc) { return new QVTopMost(c, nullptr, 1, sc, nullptr); });
         }},
        {"QVLEDButton off, on",
         [](CFrame* f, const CRect& r, float s) {
	         return offAndOn<QVButton>(f, r, s, [](const CRect& c, float sc) {
		         return new QVLEDButton(c, nullptr, 1, sc, nullptr);
	         });
         }},
        {"QVFWButton, QVManualButton",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         add(f, new QVFWButton(column(r, 0, 2, true), nullptr, 1, s, nullptr));
	         add(f, new QVManualButton(column(r, 1, 2, true), nullptr, 1, s, nullptr));
	         return back;
         }},
        {"QVCloseButton, hovered",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         add(f, new QVCloseButton(column(r, 0, 2, true), nullptr, 1, s, nullptr));
	         auto* hot = add(f, new QVCloseButton(column(r, 1, 2, true), nullptr, 1, s, nullptr));
	         hot->mouseOver = true;
	         return back;
         }},
        {"QVBugReportButton",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         add(f, new QVBugReportButton(column(r, 0, 1, true), nullptr, s, nullptr));
	         return back;
         }},
        {"QVControlArrow styles 0, 1",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         for (int i = 0; i < 4; ++i)
		         add(f, new QVControlArrow(inset(column(r, i, 4), 10), nullptr, s, CColor(255, 255, 255, 200),
		                                   i % 2 ? 1 : -1, i / 2));
	         return back;
         }},
        {"QVTextButton styles 0 to 5",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         const char* captions[] = {"Style 0", "Style 1", "Style 2", "Style 3", "Style 4", "Style 5"};
	         for (int i = 0; i < 6; ++i)
	         {
		         auto* b =
		             add(f, textButton(inset(column(row(r, i / 2, 3), i % 2, 2), 3), captions[i], s, i));
		         b->setValue(i % 2 ? 1.f : 0.f);
	         }
	         return back;
         }},
        {"QVTextButton glass, stealth, off",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         auto* glass = add(f, textButton(inset(row(r, 0, 3), 3), "Glass", s, 1));
	         glass->setDrawGlass(true);
	         add(f, textButton(inset(row(r, 1, 3), 3), "Stealth", s, 0))->setStealth(true);
	         auto* disabled = add(f, textButton(inset(row(r, 2, 3), 3), "Disabled, on", s, 0));
	         disabled->setValue(1);
	         disabled->setEnabled(false);
	         return back;
         }},
        {"QVTextButton meter flash",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         auto* sensing = add(f, textButton(inset(row(r, 0, 2), 6), "Sensing", s, 4));
	         sensing->setValue(1);
	         auto* fading = add(f, textButton(inset(row(r, 1, 2), 6), "Fading", s, 0));
	         fading->level = 0.6;
	         fading->meterValue = 1;
	         return back;
         }},
        {"QVFlashingTextButton on",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         auto* b =
	             add(f, new QVFlashingTextButton(inset(r, 20), nullptr, 1, "Recording", s, kWhite,
	                                             CColor(255, 0, 0, 76), CColor(255, 60, 60), 10, nullptr));
	         b->setValue(1);
	         b->blinkOn = true;
	         return back;
         }},
        {"QVNewTextButton off, on",
         [](CFrame* f, const CRect& r, float s) {
	         const char* captions[2] = {"Clear", "Pause"};
	         return stackedOffAndOn<QVNewTextButton>(f, r, s, captions, CColor(40, 120, 220));
         }},
        {"QVBeautyButton off, on",
         [](CFrame* f, const CRect& r, float s) {
	         const char* captions[2] = {"SysEx", "SysEx"};
	         return stackedOffAndOn<QVBeautyButton>(f, r, s, captions, CColor(200, 120, 40));
         }},
        {"QVCheckBoxAndText off, on, disabled",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         const char* captions[] = {"USB to DIN", "DIN to USB", "Locked"};
	         for (int i = 0; i < 3; ++i)
	         {
		         auto* c = add(f, new QVCheckBoxAndText(row(r, i, 3), nullptr, 1, captions[i], s, kWhite,
		                                                CColor(25, 25, 30), 12, 10, 4, 4, nullptr, nullptr,
		                                                nullptr, nullptr, 0));
		         c->setValue(i == 0 ? 0.f : 1.f);
		         c->setEnabled(i != 2);
	         }
	         return back;
         }},
        {"QVRadialButtonAndText group",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         const char* captions[] = {"Blue", "Yellow", "Disabled"};
	         for (int i = 0; i < 3; ++i)
	         {
		         auto* b = add(f, new QVRadialButtonAndText(row(r, i, 3), nullptr, 1, captions[i], s, nullptr,
		                                                    kWhite, 12, 10, 4, 0));
		         b->setValue(i == 1 ? 1.f : 0.f);
		         b->setEnabled(i != 2);
	         }
	         return back;
         }},
        {"QVMultiValueSwitch",
         [](CFrame* f, const CRect& r, float s) {
	         auto* back = add(f, new QVPanel(r, kDark, s));
	         auto* sw = add(f, new QVMultiValueSwitch(inset(r, 14), nullptr, 1, "Sort", s, nullptr));
	         sw->addState("Name", "Sort by name");
	         sw->addState("Date", "Sort by date");
	         sw->addState("Size", "Sort by size");
	         sw->addState("Type", "Sort by type");
	         sw->setSelected(1);
	         sw->hoverLook = true;
	         sw->setFillColor(CColor(60, 90, 140));
	         return back;
         }},
        // It covers the whole window: shown at the editor's 500 x 300.
        {"QVConfirmation",
         [](CFrame* f, const CRect& r, float s) {
	         CRect window(0, 0, 500, 300);
	         window.offset(r.left + (r.getWidth() - 500) / 2, r.top + (r.getHeight() - 300) / 2);
	         auto* box = add(f, new QVConfirmation(window, s));
	         box->setMessage("Are you sure you want to delete this preset?");
	         return box;
         },
         nullptr, false, 3, 3},
    });

} // namespace
