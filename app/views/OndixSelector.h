#pragma once
// The unit chooser of the top bar: one icon per opened unit, centred in a
// row, the current unit underlined. It listens to its own icons and reports
// the picked unit to the editor as value unit / 127.

#include "app/views/DeviceIcon.h"
#include "core/state/SharedState.h"
#include "toolkit/views/QVControl.h"

#include <functional>

class SVGPathView;

class OndixSelector : public QVControl, public VSTGUI::IControlListener
{
public:
	// The editor gives tag 'esl', itself as listener and its scale, then
	// fills artwork before it adds the chooser to the frame.
	OndixSelector(const CRect& rect, VSTGUI::IControlListener* listener, long tag, float scale);
	// Shares the four icons of other.
	OndixSelector(const OndixSelector& other) = default;
	OndixSelector& operator=(const OndixSelector&) = delete;

	OndixDevMem headers[4] = {}; // each opened unit's memory header (written by the editor)
	bool headerKnown[4] = {};
	SVGPathView* artwork = nullptr;
	CRect cells[4];
	DeviceIcon* icons[4] = {}; // made when attached; owned by the frame
	int unitCount = 0;
	int current = 0;
	bool relayout = true;
	// Puts a view of its own (an icon) on the window, as the window's parts
	// are put there: through its one owner.
	std::function<void(VSTGUI::CView*)> placeOnFrame;

	// Makes the missing icons ('OXD' to 'OXG'), hidden, and has them placed
	// on the frame.
	void afterAttached() override;
	// Draws nothing itself; lays the icons out when asked to.
	void drawImage(CDrawContext* context) override;
	// From an icon: makes its unit current and reports a changed value.
	void valueChanged(VSTGUI::CControl* icon) override;
	using QVControl::valueChanged;
	// Makes unit index (0 to 3) current as a pick would, without reporting;
	// answers whether the value changed.
	bool select(int index);
	// Records a unit's header; its icon is redrawn when the model or colour changed.
	void setHeader(int unit, const OndixDevMem& header);

	CBaseObject* newCopy() const override { return new OndixSelector(*this); }

private:
	void layOut();
};
