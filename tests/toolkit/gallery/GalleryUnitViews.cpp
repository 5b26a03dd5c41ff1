// The unit, jack and pedal views, drawn with the real artwork: the unit
// picture of the three unit shapes with pedals in their jacks, the unit
// chooser, and the model and colour pickers.

#include "tests/toolkit/gallery/Gallery.h"

#include "app/views/ColorChooser.h"
#include "app/views/DeviceType.h"
#include "app/views/OndixDevice.h"
#include "app/views/OndixJack.h"
#include "app/views/OndixSelector.h"
#include "artwork/SVGPathView.h"
#include "toolkit/views/QVPanels.h"

#include "platform/gui/CDrawContext.h"

using namespace VSTGUI;
using gallery::builtArtwork;
using gallery::pageBackdrop;

namespace {

// Shows the unit picture, the unit chooser and the model and colour pickers in fixed states. A
// Pedal is the kind and the three positions to put into one jack. The helper unit packs model and
// colour into a device record, applies it and then fills the jacks from a list of these, while
// colourPicker covers the closed and open forms of one control. The unit and chooser builders also
// set the global oxuf and give their view a callback for placing further views on the frame.
struct Pedal
{
	int kind;
	float a, b, c;
};

CView* unit(CFrame* f, const CRect& r, float s, int model, int colour, int selectedJack,
            std::initializer_list<Pedal> pedals)
{
	oxuf.numOpened = 4;
	pageBackdrop(f, r, s);
	auto* device = new OndixDevice(r, nullptr, 106, s);
	device->artwork = &builtArtwork();
	// Keeps its own copy of the frame pointer, as the callback may run after this function has
	// returned. It is set before the device joins the frame.
	device->placeOnFrame = [f](CView* view) { f->addView(view); };
	f->addView(device);
	// Zeroed first, so the fields not set here are 0.
	OndixDevMem h{};
	h.layoutVersion = 10;
	h.selectedJack = static_cast<uint8_t>(selectedJack);
	// Colour goes in the upper four bits and model in the lower four: colour 4 and model 8 give
	// 0x48. Both must stay within 0 to 15.
	h.typeColour = static_cast<uint8_t>((colour << 4) | model);
	device->setType(h);
	int i = 0;
	for (const Pedal& p : pedals)
	{
		// Pedals go into the jacks in list order, starting at jack 0. The list must not hold more
		// pedals than the device has jacks.
		OndixJack* jack = device->jacks[i++];
		jack->pedalPresent = true;
		jack->pedalType = static_cast<uint8_t>(p.kind);
		jack->positions[0] = p.a;
		jack->positions[1] = p.b;
		jack->positions[2] = p.c;
	}
	return device;
}

// Closed with blue chosen, or opened by the mouse over it.
CView* colourPicker(CFrame* f, const CRect& r, float s, bool open)
{
	auto* picker = new ColorChooser(QVDrawTools::getSmallerRect(r, 0.5, 0.8, 3), nullptr, 1, s);
	f->addView(picker);
	CPoint centre = picker->getViewSize().getCenter();
	// A move with no button pressed is enough to open the picker. The closed form gets no event,
	// only a chosen colour.
	if (open)
		picker->onMouseMoved(centre, CButtonState());
	else
		picker->selectedColour = 1;
	return picker;
}

const gallery::Family unitViews(
    "Unit views",
    {
        {"OndixDevice OX, expression",
         [](CFrame* f, const CRect& r, float s) {
	         return unit(f, r, s, 0, 0, 0, {{0, 0.4f, 0, 0}});
         }},
        {"OndixDevice OXIO",
         [](CFrame* f, const CRect& r, float s) {
	         return unit(f, r, s, 2, 1, 1, {{1, 1, 0, 0}, {2, 0.3f, 0, 0}, {3, 1, 0, 0}});
         }},
        {"OndixDevice OXIOB4",
         [](CFrame* f, const CRect& r, float s) {
	         // Selected jack 2 is the third one, which here holds the pedal of kind 6.
	         return unit(f, r, s, 8, 4, 2, {{4, 0.6f, 0, 0}, {5, 0.2f, 1, 0}, {6, 1, 0, 1}, {8, 0, 1, 0}});
         }},
        {"OndixDevice OXQ, piano",
         [](CFrame* f, const CRect& r, float s) {
	         // The two pedals of kind 7 have opposite first and second positions, so both states
	         // can be seen side by side.
	         return unit(f, r, s, 1, 5, 3, {{7, 1, 0, 0}, {7, 0, 1, 0}, {0, 1, 0, 0}, {3, 0, 0, 0}});
         }},
        {"OndixSelector",
         [](CFrame* f, const CRect& r, float s) {
	         oxuf.numOpened = 4;
	         pageBackdrop(f, r, s);
	         auto* chooser = new OndixSelector(QVDrawTools::getSmallerRect(r, 1.0, 0.5, 3), nullptr, 1, s);
	         chooser->artwork = &builtArtwork();
	         chooser->placeOnFrame = [f](CView* view) { f->addView(view); };
	         f->addView(chooser);
	         const int unitBytes[] = {0x01, 0x15, 0x48, 0x30};
	         // The bound must match the number of unit bytes above, and the chooser must have at
	         // least that many icons.
	         for (int i = 0; i < 4; ++i)
	         {
		         chooser->icons[i]->unitByte = unitBytes[i];
		         chooser->icons[i]->setCanSee(true);
	         }
	         chooser->icons[0]->selected = true;
	         CPoint over;
	         // The handler is called directly on the third icon, so the picture shows one icon
	         // hovered and another, the first, selected.
	         chooser->icons[2]->onMouseEntered(over, CButtonState());
	         return chooser;
         }},
        {"DeviceType",
         [](CFrame* f, const CRect& r, float s) {
	         pageBackdrop(f, r, s);
	         // Thirteen rows of an 11-point font need more height than a gallery cell.
	         auto* picker =
	             new DeviceType(QVDrawTools::getSmallerRect(r, 0.5, 1.0, 3), nullptr, 1, s * 0.55f);
	         picker->typeCode = 518;
	         f->addView(picker);
	         return picker;
         }},
        {"ColorChooser closed",
         [](CFrame* f, const CRect& r, float s) { return colourPicker(f, r, s, false); }},
        {"ColorChooser open", [](CFrame* f, const CRect& r, float s) { return colourPicker(f, r, s, true); }},
    });

} // namespace
