#pragma once
// A filled rounded panel with a caption rendered at its left edge on a
// faintly darkened box. Only a strip at the left edge as wide as the
// caption takes the mouse.

#include "toolkit/views/QVPanels.h"

#include "platform/gui/CBitmap.h"

class QVInsidePanelWithLabel : public QVInsidePanel
{
public:
	static constexpr int kCaptionSize = 50;

	// The caption is cut to 49 characters. Font codes: 1 very big, 2 big,
	// 4 small, 5 smaller, 6 very small, others normal.
	QVInsidePanelWithLabel(const CRect& size, float scale, CColor panelColour, int cornerRadius, int width,
	                       const char* caption, int fontCode, CColor captionColour);
	~QVInsidePanelWithLabel() override;

	char caption[kCaptionSize] = {};
	int fontCode;
	int captionOffset = 0;
	int margin = 4;
	CColor captionColour;
	int captionWidth = 0;

	// Renders the caption picture and sets the mouseable strip.
	void drawLabel();
	VSTGUI::CBitmap* getCaptionPicture() const { return picture.get(); }

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override;

private:
	VSTGUI::SharedPointer<VSTGUI::CBitmap> picture;
};
