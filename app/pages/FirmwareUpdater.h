#pragma once
// Page 5, the firmware update. Its texts and buttons come with the firmware
// page; until then the page holds its settings and builds no "UPDATE" button.

#include "toolkit/views/QVContainer.h"

#include <cstdint>

class QVTextButton;
class QVTextLabel;
class QV_Help_View;
class SVGPathView;

class FirmwareUpdater : public QVContainer
{
public:
	// recoveryCode: -1 the connected unit's own model and colour, else the
	// model index in the low four bits and the colour index in the next four.
	FirmwareUpdater(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
	                QV_Help_View* helpView, SVGPathView* artwork, uint8_t deviceFlag, int recoveryCode);

	QV_Help_View* helpView;
	SVGPathView* artwork;
	uint8_t deviceFlag;
	int recoveryCode;
	// "UPDATE" (tag 'updt'), whose caption also shows the update's state and
	// progress, and the status line that shows its messages; null until the
	// page builds them.
	QVTextButton* updateButton = nullptr;
	QVTextLabel* statusLabel = nullptr;

	// Starts the page over for another recovery code, as a fresh page would.
	void restart(uint8_t flag, int code);
	// Brings the texts and buttons up to date with the firmware state.
	void setStatus() {}
};
