#pragma once
// The picture of the current unit on the routing and transformer pages: two
// drawings side by side (one for model 10) tinted in the housing colour that
// the unit's USB product id gives, and the table of jack and port anchors on
// the picture, by which the transformer page places its port buttons.

#include "app/views/OXColors.h"

#include "toolkit/views/QVView.h"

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

class OX_DeviceRoutingView : public QVView, public OXColors
{
public:
	static constexpr int kAnchorSlots = 10;

	OX_DeviceRoutingView(const CRect& rect, float scale, SVGPathView* artworkStore);

	SVGPathView* artworkStore;
	// Set and read by the transformer page; the view never reads them.
	int family = -1;
	int model = -1;
	int familySlot = -1;
	int modelSlot = -1;
	OX_DeviceAnchors anchors[kAnchorSlots];

	// The first slot whose key is key, or -1.
	int findAnchors(int key) const;
	// The tint of a USB product id; black for an unknown one.
	static VSTGUI::CColor unitTint(int productId);
	// The product id of the open unit at index, or 0 when there is none.
	static int openProductId(int unit);

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return nullptr; }
};
