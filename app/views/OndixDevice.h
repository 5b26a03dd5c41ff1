#pragma once
// The picture of the current unit at the top of the jack page: a rounded
// outline in the unit's housing colour, shaped by its model, with one jack
// view laid over each input jack. The picture never takes the mouse; its
// jack views do. The editor hands it every memory header of the current
// unit through setType.

#include "app/views/OXColors.h"
#include "core/state/SharedState.h"
#include "toolkit/views/QVControl.h"

#include <functional>

class OndixJack;
class QVTipMan;
class SVGPathView;

class OndixDevice : public QVControl, public OXColors
{
public:
	// The editor gives tag 106, itself as listener and its scale, then fills
	// artwork and tipMan before it adds the picture to the frame.
	OndixDevice(const CRect& rect, IControlListener* listener, long tag, float scale);
	OndixDevice(const OndixDevice&) = delete;
	OndixDevice& operator=(const OndixDevice&) = delete;

	CRect jackSlots[4];       // the jack views' first rectangles (empty)
	OndixDevMem header{};     // the current unit's header, colours corrected
	OndixJack* jacks[4] = {}; // made when attached; owned by the frame
	SVGPathView* artwork = nullptr;
	QVTipMan* tipMan = nullptr;
	bool typeKnown = false;
	// Puts a view of its own (a jack view) on the window, as the window's
	// parts are put there: through its one owner.
	std::function<void(VSTGUI::CView*)> placeOnFrame;

	// Makes the four jack views ('j0' to 'j3') and has them placed on the
	// frame over the picture.
	void afterAttached() override;
	// Applies a header as the unit sent it: the colour correction of layout
	// versions up to 9, the selected jack, the jack views' layout.
	void setType(OndixDevMem header);
	void drawImage(CDrawContext* context) override;
	// The rounded outline into rect, in the colour of the stored header.
	void drawOXQOnRect(CDrawContext* context, CRect& rect, int colour);

	VSTGUI::CMessageResult notify(CBaseObject*, VSTGUI::IdStringPtr) override
	{
		return VSTGUI::kMessageNotified;
	}
	CBaseObject* newCopy() const override { return nullptr; }

private:
	void layOutJacks(int layoutClass);
};
