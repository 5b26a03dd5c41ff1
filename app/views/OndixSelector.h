#pragma once
// The chooser among the connected units (tag 'esl'). Until the unit views
// land it holds only what the editor hands it and draws nothing.

#include "toolkit/views/QVControl.h"

class SVGPathView;

class OndixSelector : public QVControl
{
public:
	OndixSelector(const CRect& rect, IControlListener* listener, long tag, float scale);

	SVGPathView* artwork = nullptr;
	// The places of the four unit icons.
	CRect cells[4];

	CBaseObject* newCopy() const override { return new OndixSelector(*this); }
};
