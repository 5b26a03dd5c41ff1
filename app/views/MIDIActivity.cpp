#include "app/views/MIDIActivity.h"

#include "app/views/ControlTagsShared.h"

using namespace VSTGUI;

void MIDIActivity::addChildren()
{
	const CRect r(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	monitorButton = new QVButton(r, listener, ControlTag::kMidiMonitor, nullptr, kMonitorTitle, s, tipMan,
	                             nullptr, nullptr);
	monitorButton->setPushButton(true);
	monitorButton->helpPage = 25;

	const CRect square = getShapedRect(getSmallerRect(r, 1.0f / 6, 1.0f / 6, 2), 1.0, 3);
	for (int i = 0; i < 4; ++i)
		lamps[i] = new LEDView(setCenterOnPoint(square, 0.2 * (i + 1), 0.5, r), s);

	// The children take the strip's wish: an editor that hid the strip
	// before attaching it, or before a resize rebuilt it, keeps it hidden.
	for (LEDView* lamp : lamps)
		lamp->setCanSee(canSee);
	monitorButton->setCanSee(canSee);
	monitorButton->setLatchButton(true);
	for (LEDView* lamp : lamps)
		lamp->strip = this;

	addView(lamps[1]);
	addView(lamps[0]);
	addView(lamps[2]);
	addView(lamps[3]);
	addView(monitorButton);
}

void MIDIActivity::zeroPointers()
{
	for (LEDView*& lamp : lamps)
		lamp = nullptr;
	monitorButton = nullptr;
}

void MIDIActivity::setCanSee(bool flag)
{
	canSee = flag;
	for (LEDView* lamp : lamps)
		if (lamp)
			lamp->setCanSee(flag);
	if (monitorButton)
		monitorButton->setCanSee(flag);
}

CMouseEventResult MIDIActivity::onMouseMoved(CPoint&, const CButtonState&) { return kMouseEventHandled; }
