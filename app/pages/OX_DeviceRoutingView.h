#pragma once
// The picture of the current unit on the routing and transformer pages: two
// drawings side by side (one for model 10) tinted in the housing colour that
// the unit's USB product id gives, and the table of jack and port anchors on
// the picture, by which the transformer page places its port buttons.

#include "app/views/OXColors.h"

#include "toolkit/views/QVView.h"
#include "toolkit/views/ShownParts.h"

#include <cstdint>

class SVGPathView;

struct OX_DeviceAnchors
{
	struct Point
	{
		double x, y;
	};

	int16_t key = -1; // model family, or a model number (10); -1 = free slot
	Point jackPos[16] = {};
	Point portPos[3] = {};
	int32_t jackCount = 0;
	int32_t dinCount = 0;
	int32_t extraCount = 0;
	int32_t picWidth = 0;
	int32_t picHeight = 0;
};

// Its shown parts are the unit's pictures as drawn.
class OX_DeviceRoutingView : public QVView, public OXColors, public ShownParts
{
public:
	static constexpr int kAnchorSlots = 10;
	static constexpr int kPortButtons = 6;

	// Where the transformer page puts its port buttons under the picture
	// drawn in pic: the rect the anchors measure and each button's centre x.
	struct PortPlaces
	{
		CRect picture;
		double x[kPortButtons] = {};
		int count = 0; // 0 when no anchors serve the family
	};

	OX_DeviceRoutingView(const CRect& rect, float scale, SVGPathView* artworkStore);

	SVGPathView* artworkStore;
	// Set and read by the transformer page; the view never reads them.
	int family = -1;
	int model = -1;
	int familySlot = -1;
	int modelSlot = -1;
	OX_DeviceAnchors anchors[kAnchorSlots];

	// The records every view starts with: model 10, families 8, 2, 1 and 0.
	static void defaultAnchors(OX_DeviceAnchors (&slots)[kAnchorSlots]);
	// The first slot whose key is key, or -1.
	static int findAnchors(const OX_DeviceAnchors (&slots)[kAnchorSlots], int key);
	int findAnchors(int key) const { return findAnchors(anchors, key); }
	// The port button places of family and model over the picture drawn in
	// pic, measured by the records in familySlot and modelSlot of slots.
	static PortPlaces portPlaces(const CRect& pic, int family, int model,
	                             const OX_DeviceAnchors (&slots)[kAnchorSlots], int familySlot,
	                             int modelSlot);
	PortPlaces portPlaces(const CRect& pic) const
	{
		return portPlaces(pic, family, model, anchors, familySlot, modelSlot);
	}
	// The tint of a USB product id; black for an unknown one.
	static VSTGUI::CColor unitTint(int productId);
	// The product id of the open unit at index, or 0 when there is none.
	static int openProductId(int unit);

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return nullptr; }
};
