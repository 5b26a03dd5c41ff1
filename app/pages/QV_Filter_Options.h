#pragma once
// The MIDI monitor's filter options: a panel over the left quarter of the
// list with one check box per message class. A box's tag is its bit of
// `monitorFilterMask` (a set bit hides the class while "Filter MIDI" is
// on); each box's icon flashes when a message of its class arrives.

#include "app/pages/MIDIEvent.h"

#include "toolkit/views/QVContainer.h"

class QVSVG_OptionCheckBox;
class QVTextLabel;
class SVGPathView;

class QV_Filter_Options : public QVContainer, public VSTGUI::IControlListener
{
public:
	static constexpr int kBoxes = 11;

	QV_Filter_Options(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan,
	                  SVGPathView* artworkStore);

	SVGPathView* artworkStore;
	QVTextLabel* titleLabel = nullptr;
	QVSVG_OptionCheckBox* clockBox = nullptr;
	QVSVG_OptionCheckBox* sensingBox = nullptr;
	QVSVG_OptionCheckBox* noteOffBox = nullptr;
	QVSVG_OptionCheckBox* controlChangeBox = nullptr;
	QVSVG_OptionCheckBox* programChangeBox = nullptr;
	QVSVG_OptionCheckBox* noteOnBox = nullptr;
	QVSVG_OptionCheckBox* realtimeBox = nullptr;
	QVSVG_OptionCheckBox* afterTouchBox = nullptr;
	QVSVG_OptionCheckBox* channelPressureBox = nullptr;
	QVSVG_OptionCheckBox* pitchBendBox = nullptr;
	QVSVG_OptionCheckBox* sysExBox = nullptr;

	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;
	// Flashes the box of the event's class; nothing for a status of no class.
	void processActivity(MIDIEvent& event);
	// The box of a class bit, or null.
	QVSVG_OptionCheckBox* boxOf(uint32_t classBit) const;
};
