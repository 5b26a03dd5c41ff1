#pragma once
// A plain view drawing a test pattern: a grey rect with a red outline and
// both diagonals.

#include "platform/gui/CView.h"

class QVDrawTest : public VSTGUI::CView
{
public:
	explicit QVDrawTest(const VSTGUI::CRect& size);
	~QVDrawTest() override;

	void draw(VSTGUI::CDrawContext* context) override;
};
