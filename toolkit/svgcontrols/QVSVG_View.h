#pragma once
// A plain view showing one artwork of the store (or one of its layers).

#include "toolkit/svgcontrols/QVSVG_Common.h"
#include "toolkit/views/QVView.h"

class QVSVG_View : public QVView, public QVSVG_Common
{
public:
	QVSVG_View(const CRect& rect, float scale, QV_SVG_BaseObject* artwork, CColor colour = kUnset);
	QVSVG_View(const QVSVG_View&) = delete;

	CColor background{255, 255, 255, 0};

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return nullptr; }
};
