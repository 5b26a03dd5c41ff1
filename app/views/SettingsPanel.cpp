/*
 * Builds a narrow panel: a black backing and a column of square buttons over it. addChildren
 * creates the views, keeps a pointer to each and adds them to the panel; zeroPointers only clears
 * those pointers and deletes nothing itself.
 */
#include "app/views/SettingsPanel.h"

#include "app/views/ControlTagsShared.h"
#include "app/views/PageBar.h"

#include "core/state/HostWindowHooks.h"
#include "core/state/SharedState.h"

using namespace VSTGUI;

CRect SettingsPanel::buttonRect(const CRect& panel, double top)
{
	// top counts in button sides: in a panel 100 wide the side is 80, so top = 2 spans 160 to 240.
	const double side = 0.8 * panel.getWidth();
	return CRect(0, top * side, side, (top + 1) * side);
}

void SettingsPanel::addChildren()
{
	const CRect r(0, 0, getWidth(), getHeight());
	const float s = getScaler();
	backPanel = new QVPanel(CRect(0, 0, 0.8 * r.getWidth(), r.getHeight()), CColor(0, 0, 0, 255), s);
	addView(backPanel);

	// Steps of 1.5 between tops leave half a button of space and so form groups; steps of 1 put
	// buttons edge to edge.
	ledButton = new QVLEDButton(buttonRect(r, 0.5), listener, ControlTag::kLed, s, tipMan);
	addView(ledButton);
	// These two draw their line icons in the on and off colours, which are
	// transparent until set: they take the page bar's auto-select colours.
	autoButton = new QVAutoButton(buttonRect(r, 2), listener, ControlTag::kAutoSelect, s, tipMan);
	// The two toggles take their starting value from the current state, so a newly built panel
	// agrees with it.
	autoButton->setValue(oxuf.follow != 0 ? 1.f : 0.f);
	PageBar::setAutoSelectColours(autoButton);
	addView(autoButton);
	topButton = new QVTopMost(buttonRect(r, 3), listener, ControlTag::kOnTop, s, tipMan);
	topButton->setValue(getTopMost() ? 1.f : 0.f);
	PageBar::setAutoSelectColours(topButton);
	addView(topButton);
	firmwareButton = new QVFWButton(buttonRect(r, 4.5), listener, ControlTag::kFirmware, s, tipMan);
	addView(firmwareButton);
	manualButton = new QVManualButton(buttonRect(r, 5.5), listener, ControlTag::kManual, s, tipMan);
	addView(manualButton);
	bugButton = new QVBugReportButton(buttonRect(r, 6.5), listener, s, tipMan);
	bugButton->setAlwaysMouseExit(true);
	bugButton->setTipTexts("Report a Bug", "---", "---");
	addView(bugButton);
	childrenBuilt = true;
}

void SettingsPanel::zeroPointers()
{
	ledButton = nullptr;
	autoButton = nullptr;
	firmwareButton = nullptr;
	manualButton = nullptr;
	topButton = nullptr;
	bugButton = nullptr;
	backPanel = nullptr;
}
