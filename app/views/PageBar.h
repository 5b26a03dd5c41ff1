#pragma once
// The column of page buttons down the left side of the window. Its buttons
// come with the small controls; until then it builds none and every button
// pointer stays null.

#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/views/QVContainer.h"

class SVGPathView;

// The page bar's firmware button: its update badge and whether Shift and
// Ctrl were held at the last press.
class FirmwareIcon : public QVSVG_Button
{
public:
	using QVSVG_Button::QVSVG_Button;

	bool updateBadge = false;
	bool modifierClick = false;
};

class PageBar : public QVContainer
{
public:
	PageBar(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
	        SVGPathView* artwork);

	SVGPathView* artwork;
	QVSVG_Button* editorButton = nullptr;      // 'edtr' "Input Editor"
	QVSVG_Button* routingButton = nullptr;     // 'adv' "Routing"
	QVSVG_Button* transformerButton = nullptr; // 'trns' "Transformer"
	QVSVG_Button* snapshotButton = nullptr;    // 'vprs' "Snapshot Manager"
	QVSVG_Button* autoButton = nullptr;
	QVSVG_Button* optionsButton = nullptr; // 'OPT' "App Settings"
	QVSVG_Button* pdfButton = nullptr;
	FirmwareIcon* firmwareButton = nullptr;

	void zeroPointers() override;
};
