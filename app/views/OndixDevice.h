#pragma once
// The picture of the current unit at the top of the window (tag 106). Until
// the unit views land it holds only what the editor hands it and draws
// nothing.

#include "toolkit/views/QVControl.h"

class SVGPathView;
class QVTipMan;

class OndixDevice : public QVControl
{
public:
	OndixDevice(const CRect& rect, IControlListener* listener, long tag, float scale);

	SVGPathView* artwork = nullptr;
	QVTipMan* tipMan = nullptr;

	CBaseObject* newCopy() const override { return new OndixDevice(*this); }
};
