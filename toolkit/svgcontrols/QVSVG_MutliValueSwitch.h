#pragma once
// The multi-value switch showing one artwork of the store per state.

#include "toolkit/controls/QVMultiValueSwitch.h"
#include "toolkit/svgcontrols/QVSVG_Common.h"

class QVSVG_MutliValueSwitch : public QVMultiValueSwitch, public QVSVG_Common
{
public:
	QVSVG_MutliValueSwitch(const CRect& rect, IControlListener* listener, long tag, const char* tipTitle,
	                       float scale, QVTipMan* tipMan);

	using QVExt::owner;

	QV_SVG_BaseObject* stateArtwork[kMaxStates] = {};

	void drawView(CDrawContext* context, CRect rect) override;
};
