#pragma once
// The message filter of one MIDI port: ten check boxes, one per kind of MIDI
// message, over the lower part of the routing switch panel. A tick sends
// command 122 for the port and the kind's bit, updates the shown mask and
// tells the switch panel, which keeps every port's mask.

#include "core/link/BoundUnit.h"
#include "toolkit/views/QVContainer.h"

#include <cstdint>

class QVSVG_OptionCheckBox;
class QVTextLabel;
class SVGPathView;

// The port filter's own kind, without data or operations.
class OX_Port_Filer_Define
{};

class QV_Routing_Filter : public QVContainer, public VSTGUI::IControlListener, public OX_Port_Filer_Define
{
public:
	static constexpr int kBoxes = 10;

	QV_Routing_Filter(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan,
	                  SVGPathView* artwork);

	SVGPathView* artwork;
	QVTextLabel* title = nullptr;
	// MIDI Clock, Active Sensing, Control Change, Program Change, Note On /
	// Off, System Realtime, After Touch, Channel Pressure, Pitch Bend,
	// System Exclusive.
	QVSVG_OptionCheckBox* box[kBoxes] = {};
	int32_t port = 0;
	int32_t columns = 1;
	uint32_t mask = 0;
	// The routing page's unit, the only one its boxes reach.
	BoundUnit unit;

	void addChildren() override;
	void zeroPointers() override;
	// Ticks the boxes whose bits are set; stores nothing, tells nobody.
	void updateFilter(uint32_t shownMask);
	void setTitle(const char* text);
	void valueChanged(VSTGUI::CControl* control) override;
};
