#pragma once
// What the compound numeric editors share: a see-through container that
// listens to its children, and the caption, range and text size from which
// every rebuild of the children makes the field.
#include "toolkit/views/QVContainer.h"

#include <cstdio>

class QVNumericEditorBox : public QVContainer, public VSTGUI::IControlListener
{
public:
	using IControlListener = VSTGUI::IControlListener;
	using QVContainer::listener;

	QVNumericEditorBox(const CRect& rect, float scaler, VSTGUI::IControlListener* owner)
	    : QVContainer(rect, scaler, owner, nullptr)
	{
		setBackgroundColor(CColor(255, 255, 255, 0));
	}

	char titleText[128] = "Channel";
	float min = 1.f;
	float max = 16.f;
	int decimals = 0;
	long tag = 0;
	float fontSize = 12.f;

	// Bounded copy of the caption.
	void setTitleText(const char* text)
	{
		std::snprintf(titleText, sizeof(titleText), "%s", text ? text : "");
	}
};
