#pragma once
// Buttons drawing a white symbol over the whole view: three bars (a
// settings toggle) and a filled arrow head (a push button).

#include "toolkit/controls/QVButton.h"

class QVSettingsButton : public QVButton
{
public:
	QVSettingsButton(const CRect& size, IControlListener* listener, long tag, float scale, QVTipMan* tipMan);
	~QVSettingsButton() override;
	void drawImage(CDrawContext* context) override;
};

class QV_Triangle_Button : public QVButton
{
public:
	QV_Triangle_Button(const CRect& size, IControlListener* listener, long tag, float scale,
	                   QVTipMan* tipMan);
	~QV_Triangle_Button() override;

	// 0 points left, 1 right; any other draws nothing.
	int direction = 0;

	// 0.5, plus 0.25 while active and 0.2 while hovered.
	double opacity() const;
	void drawImage(CDrawContext* context) override;
};
