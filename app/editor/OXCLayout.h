#pragma once
// The grey panel under every view of the editor window, and the one place
// that knows the geometry of the main jack page. Every rectangle it answers
// is a fraction of its own current size, in the coordinates of the main area
// (the editor's main container), so the page follows the window size.

#include "app/views/PedalTypes.h"
#include "toolkit/views/QVMovableViews.h"

class QVContainer;

class OXCLayout : public QVTileBar
{
public:
	OXCLayout(const CRect& rect, CColor frameColour, CColor backColour, float frameWidth, float cornerRadius,
	          float scale);

	// The jack panel: the lower 80 % of the main area.
	CRect mainRect;
	// Row of the per-output selectors, as a fraction of mainRect's height.
	float selectorRowY = 0.114f;
	// The editor's main container (not owned); getKeyboardIcon measures it.
	QVContainer* mainContainer = nullptr;

	void afterResize() override;
	void afterAttached() override;

	// The main area: 0.93 x 0.83712 of the view, bottom-right.
	CRect getMainArea() const;
	CRect getModeBar() const;
	CRect getMode2(OX_PedalType t) const;
	CRect getIncDecRect(OX_PedalType t, int i) const;
	CRect getPedalSize(OX_PedalType t) const;
	CRect getExpControlRect(int i) const;
	CRect getKeyboardIcon(int i, OX_PedalType t, OX_PedalMode m, int side);
	// The pedal panel: the left half of mainRect, 0.87 of its height, 0.005
	// of it lower.
	CRect getPedalPanel() const;

	CBaseObject* newCopy() const override { return new OXCLayout(*this); }

private:
	void updateMainRect();
};
