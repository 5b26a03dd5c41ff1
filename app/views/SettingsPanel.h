#pragma once
// The narrow column that slides in at the bottom-left when the firmware
// version is clicked: unit LED, automatic unit selection, keep on top,
// firmware update, manual and bug report, in groups half a button apart.

#include "toolkit/controls/QVBugReportButton.h"
#include "toolkit/controls/QVIconButtons.h"
#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVSlideInContainer.h"

class SVGPathView;

class SettingsPanel : public QVSlideInContainer
{
public:
	using QVSlideInContainer::QVSlideInContainer;

	// True once the buttons exist: the memory-header handler sets the LED
	// button only then.
	bool childrenBuilt = false;
	SVGPathView* artwork = nullptr;
	QVLEDButton* ledButton = nullptr;       // 'led'
	QVAutoButton* autoButton = nullptr;     // 'aSel'
	QVFWButton* firmwareButton = nullptr;   // 'fw'
	QVManualButton* manualButton = nullptr; // 'man'
	QVTopMost* topButton = nullptr;         // 'top'
	QVBugReportButton* bugButton = nullptr; // 'bug'
	QVPanel* backPanel = nullptr;
	CColor colour{255, 255, 255, 0};

	// The rectangle of the button in the column: top at `top` button sides.
	static CRect buttonRect(const CRect& panel, double top);

	void addChildren() override;
	void zeroPointers() override;
};
