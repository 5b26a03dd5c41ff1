#pragma once
// The model picker of the recovery flow, for a unit that cannot tell what
// it is: the thirteen model codes in rows; a click keeps the type code (HID
// usage) of the clicked model and tells the listener.

#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVFontExt.h"

#include "platform/gui/CButtonState.h"

class DeviceType : public QVControl, public QVFontExt
{
public:
	// The firmware page makes it with tag 'type'.
	DeviceType(const CRect& rect, IControlListener* listener, long tag, float scale);
	DeviceType(const DeviceType&) = delete;
	DeviceType& operator=(const DeviceType&) = delete;

	int typeCode = 0;    // type code of the chosen model; 0 = none
	int colourIndex = 0; // kept for the firmware page beside the type

	static constexpr int kRows = 13;

	void setupFont() override;
	void drawImage(CDrawContext* context) override;
	CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

	CBaseObject* newCopy() const override { return nullptr; }

private:
	CRect row(int i) const;
};
