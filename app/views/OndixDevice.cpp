/*
 * Draws the unit's outline and keeps up to four jack views in place over it. Attaching creates the
 * jack views; a header that arrives through setType is colour-corrected and stored, then moves the
 * selection and lays out as many jacks as the model's family has. Drawing works from the stored
 * header, so no outline appears until the first one has come. A header that comes before attaching
 * is stored, but finds no jack views to lay out.
 */
#include "app/views/OndixDevice.h"

#include "app/views/ControlTagsShared.h"
#include "app/views/CurrentJack.h"
#include "app/views/OndixJack.h"
#include "core/state/ModelTable.h"
#include "toolkit/controls/QVButton.h"

#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "platform/gui/CGraphicsPath.h"

using namespace VSTGUI;

namespace {

constexpr int kCentred = 3;

// The outline's proportions (width : height) and its share of the shaped
// rectangle, by layout class.
struct Outline
{
	double aspect, fw, fh;
};

// Answers false and leaves out untouched for a class without an outline, which makes drawImage
// draw nothing.
bool outlineOf(int layoutClass, Outline& out)
{
	switch (layoutClass)
	{
	case kFamilyOX:
		out = {1.48, 0.95, 0.95};
		return true;
	case kFamilyOXQ:
	case kFamilyOXIOB4:
		out = {5.428, 0.96, 0.95};
		return true;
	case kFamilyOXIO:
		out = {3.8, 0.962, 0.95};
		return true;
	default:
		return false;
	}
}

// Units of layout versions up to 9 report white as 5 and black as 4.
uint8_t correctedTypeColour(const OndixDevMem& h)
{
	int colour = h.colour();
	if (h.layoutVersion <= 9 && (colour == 4 || colour == 5))
		colour = colour == 4 ? 5 : 4;
	// The colour goes into the upper four bits and the model type below: colour 4 with type 2 from
	// layout version 9 is stored as 0x52.
	return static_cast<uint8_t>((colour << 4) | h.modelType());
}

} // namespace

OndixDevice::OndixDevice(const CRect& rect, IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{}

void OndixDevice::afterAttached()
{
	setMouseEnabled(false);
	for (int i = 0; i < 4; ++i)
	{
		// Attached again: the frame still holds them.
		if (jacks[i] || !placeOnFrame)
			continue;
		auto* jack = new OndixJack(jackSlots[i], getListener(), ControlTag::kJack[i], getScaler());
		// Filled in before the view is placed, so that it has its artwork once it is on the frame.
		jack->artwork = artwork;
		jack->tipMan = tipMan;
		jacks[i] = jack;
		placeOnFrame(jack);
	}
	afterResize();
}

void OndixDevice::setType(OndixDevMem h)
{
	typeKnown = true;
	// Corrected once, on the incoming copy: drawing takes the stored colour as it is, and a second
	// pass would swap 4 and 5 back.
	h.typeColour = correctedTypeColour(h);
	header = h;
	const int model = h.modelType();

	const int selectedJack = h.selectedJack;
	for (int i = 0; i < 4; ++i)
		if (jacks[i] && jacks[i]->selected != (i == selectedJack))
		{
			jacks[i]->selected = i == selectedJack;
			jacks[i]->setDirty(true);
		}
	// A jack byte the unit cannot have leaves the current jack as it is.
	if (storeCurrentJack(selectedJack, model))
		setDirty(true);

	layOutJacks(familyOfType(model));
	setDirty(true);
}

void OndixDevice::layOutJacks(int layoutClass)
{
	if (!jacks[0])
		return;
	const CRect v = getViewSize();
	int shown = 0;
	CRect row;
	switch (layoutClass)
	{
	case kFamilyOX:
	{
		const CRect r = getShapedRect(getSmallerRect(getShapedRect(v, 2.3, kCentred), 0.95, 0.95, kCentred),
		                              1.4, kCentred);
		jacks[0]->setViewSize(r, true, true);
		jacks[0]->setCanSee(true);
		setMouseableArea(jackSlots[0]);
		shown = 1;
		break;
	}
	case kFamilyOXQ:
	case kFamilyOXIOB4:
		// The aspect must match the one in outlineOf; the slightly smaller width share, 0.945
		// against 0.96, keeps the row inside the outline.
		row = getSmallerRect(getShapedRect(v, 5.428, kCentred), 0.945, 0.95, kCentred);
		shown = 4;
		break;
	case kFamilyOXIO:
		row = getSmallerRect(getShapedRect(v, 3.8, kCentred), 0.95, 0.95, kCentred);
		shown = 3;
		break;
	default:
		return; // no model: the jack views stay where they are
	}
	if (layoutClass != kFamilyOX)
	{
		setMouseableArea(row);
		// A row 400 wide with 4 jacks gives cells of 100 that touch without gaps.
		const double w = row.getWidth() / shown;
		for (int i = 0; i < shown; ++i)
		{
			jacks[i]->setViewSize(CRect(row.left + i * w, row.top, row.left + (i + 1) * w, row.bottom), true,
			                      true);
			jacks[i]->setCanSee(true);
		}
	}
	// Hides what a larger model showed before: going from four jacks to three hides jack 3.
	for (int i = shown; i < 4; ++i)
		jacks[i]->setCanSee(false);
}

void OndixDevice::drawImage(CDrawContext* context)
{
	Outline o;
	if (oxuf.numOpened.load() == 0 || !typeKnown || !outlineOf(familyOfType(header.modelType()), o))
		return;
	CRect r = getSmallerRect(getShapedRect(getViewSize(), o.aspect, kCentred), o.fw, o.fh, kCentred);
	drawOXQOnRect(context, r, header.colour());
}

void OndixDevice::drawOXQOnRect(CDrawContext* context, CRect& rect, int)
{
	const float s = getScaler();
	const auto path = owned(
	    context->createRoundRectGraphicsPath(getSmallerPx(rect, s, s, kCentred), rect.getHeight() / 12));
	if (!path)
		return;
	context->setLineWidth(s);
	context->setFrameColor(CColor(0, 0, 0, 255));
	context->drawGraphicsPath(path, CDrawContext::kPathStroked);
	context->setFillColor(alpha(housingColour(header.colour()), 0.5));
	context->drawGraphicsPath(path, CDrawContext::kPathFilled);
}
