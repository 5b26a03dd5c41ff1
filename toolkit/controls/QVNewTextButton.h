#pragma once
// A lighter text button: a flat rounded body whose colour follows value,
// hover and flash, with a caption in its own font. QVBeautyButton draws
// everything in its frame pass: outer shadow, body, bevel, glass, caption.

#include "toolkit/controls/QVButton.h"
#include "toolkit/views/QVFontExt.h"
#include "toolkit/views/QVLabel.h"
#include "toolkit/views/QVMeterTimer.h"

class QVNewTextButton : public QVButton, public QVLabel, public QVFontExt, public QVMeterTimer
{
public:
	static constexpr int kCaptionSize = 128;

	// The caption (cut to 127 characters) is also the tooltip title; no
	// tooltip manager.
	QVNewTextButton(const CRect& rect, IControlListener* listener, long tag, const char* caption,
	                float scale);
	~QVNewTextButton() override;

	int captionAlign = 1;
	float captionMargin = 0.f;
	CColor captionColor{255, 255, 255, 255};
	char caption[kCaptionSize] = {};

	void setupFont() override { QVFontExt::setupFont(); }
	virtual void drawButton(CDrawContext* context, CRect rect);
	void drawView(CDrawContext* context, CRect rect) override;

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

protected:
	// The caption box: the body less captionMargin on every side, centred.
	CRect captionBox(const CRect& body) const;
};

class QVBeautyButton : public QVNewTextButton
{
public:
	QVBeautyButton(const CRect& rect, IControlListener* listener, long tag, const char* caption, float scale);

	float bevelDarkAlpha = 0.25f;
	float bevelLightAlpha = 0.1f;
	float shadowDepth = 1.0f;

	// The shadow depth in pixels at the current scale.
	int shadowPixels() const;

	void drawControlFrame(CDrawContext* context) override;
	void drawView(CDrawContext* context, CRect rect) override;
};
