/*
 * Builds the store's artworks step by step. The constructor wires three sets to their parts and
 * sorts the members into buildOrder; each drawImage walks it for requested artworks, then for any,
 * until neither walk finds work.
 */
#include "artwork/SVGPathView.h"

#include <algorithm>

SVGPathView::SVGPathView(const CRect& rect, float scale) : QVView(rect, scale)
{
	mTRIPLE_BUTTON_SWITCH_COMPLETE.wire(mSVG_3BUTTON_FOOTSWITCH_BASE, mSVG_SWITCH_BODY, mSVG_SWITCH_BUTTON);
	mMARSHALL_COMPLETE.wire(mSVG_MARSHALL_BASE, mSVG_SWITCH_BODY, mSVG_SWITCH_BUTTON);
	mSVG_NORD_TRIPLE_COMPLETE.wire(mSVG_NORD_TRIPLE_BASE, mSVG_NORD_TRIPLE_UP, mSVG_NORD_TRIPLE_DOWN);

	std::vector<Member> all = members();
	std::stable_sort(all.begin(), all.end(),
	                 [](const Member& a, const Member& b) { return a.buildPlace < b.buildPlace; });
	for (const Member& m : all)
		if (m.buildPlace > 0)
			buildOrder.push_back(m.artwork);
}

std::vector<SVGPathView::Member> SVGPathView::members()
{
	return {
#define NB_ARTWORK_ROW(cls, member, place) {#cls, #member, place, &member},
	    NB_ARTWORK_STORE_MEMBERS(NB_ARTWORK_ROW)
#undef NB_ARTWORK_ROW
	};
}

bool SVGPathView::render(CDrawContext* context, bool onlyRequested)
{
	// Stays set on the early return, so another pass follows.
	setDirty(true);
	for (QV_SVG_BaseObject* artwork : buildOrder)
		if (artwork->handleRender(context, onlyRequested))
			return true;
	setDirty(false);
	return false;
}

void SVGPathView::drawImage(CDrawContext* context)
{
	if (allBuilt)
		return;
	// Stopping after a hit here keeps a pass to one artwork.
	if (render(context, true))
		return;
	if (render(context, false))
		return;
	setDirty(false);
	allBuilt = true;
}
