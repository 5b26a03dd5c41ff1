#pragma once
// The product word mark in the top bar (tag 'logo'). Its drawing, its click
// and its window drag come with the overlays; until then it draws nothing.

#include "toolkit/views/QVControl.h"

class OX_Logo : public QVControl
{
public:
	OX_Logo(const CRect& rect, IControlListener* listener, long tag, float scale);

	CBaseObject* newCopy() const override { return new OX_Logo(*this); }
};
