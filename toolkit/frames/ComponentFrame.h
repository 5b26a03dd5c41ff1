#pragma once
// Housings for a group of controls: ComponentFrame is a dark bezel with
// padded edges around a sunken display panel (optionally under glass);
// BasicFrame is the bezel alone, with fixed pads.

#include "toolkit/views/QVView.h"
#include "toolkit/views/QVViewExt.h"

class ComponentFrame : public QVView, public QVViewExt
{
public:
	ComponentFrame(const CRect& size, bool glass, float scale, int topPad, int leftPad, int rightPad,
	               int bottomPad, int cornerRadius);
	ComponentFrame(const ComponentFrame& other);
	~ComponentFrame() override;

	using QVExt::owner;

	int topPad;
	int leftPad;
	int rightPad;
	int bottomPad;
	int cornerRadius;
	bool glass;

	// The pads in pixels at the current scale.
	float getTopPad() const { return static_cast<float>(topPad * scaler); }
	float getLeftPad() const { return static_cast<float>(leftPad * scaler); }
	float getRightPad() const { return static_cast<float>(rightPad * scaler); }
	float getBottomPad() const { return static_cast<float>(bottomPad * scaler); }
	double getInsidePanelWidth() const;
	double getInsidePanelHeight() const;
	// The panel inside the pads.
	CRect getInsidePanelSize() const;
	// The inside panel 4 s narrower and lower, centred.
	CRect getDisplayPanelSize() const;
	// The inside panel 6 s narrower and lower, centred.
	CRect getDisplaySize() const;
	// A rect of r's size at the view's left edge, centred in the top pad.
	CRect centerOnTop(CRect r) const;
	// The same in the bottom pad.
	CRect centerOnBottom(CRect r) const;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new ComponentFrame(*this); }
};

class BasicFrame : public QVView
{
public:
	BasicFrame(const CRect& size, float scale);
	~BasicFrame() override;

	void drawImage(CDrawContext* context) override;
	CBaseObject* newCopy() const override { return new BasicFrame(*this); }
};
