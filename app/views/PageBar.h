#pragma once
// The column of icon buttons down the left side of the window: the four
// page buttons, automatic unit selection, the application settings, the
// manual and, at the bottom, the firmware button with its update badge.
// Every button reports to the bar's listener, the editor.

#include "app/views/FirmwareIcon.h"

#include "toolkit/controls/QVIconButtons.h"
#include "toolkit/svgcontrols/QVSVG_Button.h"
#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVMovableViews.h"

class SVGPathView;

class PageBar : public QVContainer
{
public:
	// Without an artwork store the bar shows only its panel.
	PageBar(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
	        SVGPathView* artwork);

	SVGPathView* artwork;
	QVTileBar* backPanel = nullptr;
	QVSVG_Button* editorButton = nullptr;      // 'edtr' "Input Editor"
	QVSVG_Button* routingButton = nullptr;     // 'adv' "Routing"
	QVSVG_Button* transformerButton = nullptr; // 'trns' "Transformer"
	QVSVG_Button* snapshotButton = nullptr;    // 'vprs' "Snapshot Manager"
	QVAutoButton* autoButton = nullptr;        // 'aSel' "Auto Select"
	QVSVG_Button* optionsButton = nullptr;     // 'OPT' "App Settings"
	QVSVG_Button* pdfButton = nullptr;         // 'man' "Open Manual"
	FirmwareIcon* firmwareButton = nullptr;    // 'fw' "Update Firmware"

	// The help-video identifier of the Transformer button.
	static const char* transformerVideo;

	// The first button's rectangle for a bar of the size: the top tile 1.15
	// times as wide as high, reduced to 90 % about its centre.
	static CRect firstButtonRect(const CRect& bar);

	// The line-icon colours of the auto-select button: cream when on, faint
	// white when off.
	static void setAutoSelectColours(QVButton* button);

	void addChildren() override;
	void zeroPointers() override;
	CBaseObject* newCopy() const override { return nullptr; }

private:
	QVSVG_Button* addPageButton(const CRect& rect, int32_t tag, const char* title, QV_SVG_BaseObject* art,
	                            CColor colour, float scale, float sizeFactor);
};
