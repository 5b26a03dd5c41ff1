/*
 * Lines up the icons of the open units and turns a click on one into a new selector value.
 * setHeader marks the layout stale and invalidates, and the next draw does the layout; drawImage
 * itself paints nothing. An icon reports to this object, which maps its tag to an index, updates
 * the selection and passes the change on if the value differs.
 */
#include "app/views/OndixSelector.h"

#include "toolkit/controls/QVButton.h"

#include "platform/gui/CFrame.h"

#include <algorithm>

using namespace VSTGUI;

namespace {

constexpr long kFirstIconTag = fourCC("OXD");

} // namespace

OndixSelector::OndixSelector(const CRect& rect, VSTGUI::IControlListener* listener, long tag, float scale)
    : QVControl(rect, listener, tag, scale)
{
	for (CRect& cell : cells)
		cell = rect;
}

void OndixSelector::afterAttached()
{
	for (int i = 0; i < 4; ++i)
	{
		if (icons[i] || !placeOnFrame)
			continue;
		icons[i] = new DeviceIcon(getViewSize(), this, kFirstIconTag + i, getScaler(), artwork);
		icons[i]->setCanSee(false);
		placeOnFrame(icons[i]);
	}
}

void OndixSelector::drawImage(CDrawContext*)
{
	if (!relayout)
		return;
	relayout = false;
	layOut();
}

void OndixSelector::layOut()
{
	const CRect v = getViewSize();
	const int n = std::clamp(static_cast<int>(oxuf.numOpened.load()), 0, 4);
	const float w = static_cast<float>(v.getWidth()) / (n == 4 ? 4.f : 3.f);
	// Cells are a third of the width, or a quarter with four units, and centred: at 300 wide with
	// two units they are 100 wide and start at 50.
	const double x0 = v.left + (v.getWidth() - n * w) / 2;
	setMouseableArea(CRect(x0, v.top, x0 + n * w, v.bottom));
	for (int i = 0; i < 4; ++i)
	{
		cells[i] = CRect(x0 + i * w, v.top, x0 + (i + 1) * w, v.bottom);
		if (icons[i])
			icons[i]->setViewSize(cells[i], true, true);
	}
}

void OndixSelector::valueChanged(CControl* icon)
{
	const int index = static_cast<int>(icon->getTag() - kFirstIconTag);
	if (index < 0 || index > 3)
		return;
	if (icons[index])
		icons[index]->setCanSee(true);
	if (select(index))
		valueChanged();
}

bool OndixSelector::select(int index)
{
	if (index < 0 || index > 3)
		return false;
	current = index;
	for (int i = 0; i < 4; ++i)
		if (icons[i] && icons[i]->selected != (i == index))
		{
			icons[i]->selected = i == index;
			icons[i]->invalid();
		}
	// The icons are brought up to date before this test, so a false answer here means just that
	// the value was the same already.
	const float v = index / 127.f;
	if (v == getValue())
		return false;
	setValue(v);
	return true;
}

void OndixSelector::setHeader(int unit, const OndixDevMem& header)
{
	if (unit < 0 || unit > 3)
		return;
	headers[unit] = header;
	headerKnown[unit] = true;
	relayout = true;
	if (icons[unit] && icons[unit]->unitByte != header.typeColour)
	{
		icons[unit]->unitByte = header.typeColour;
		icons[unit]->invalid();
	}
	invalid();
}
