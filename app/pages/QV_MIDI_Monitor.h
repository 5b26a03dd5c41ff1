#pragma once
// Page 4, the MIDI monitor: a row of controls over the list of the MIDI
// messages that the units report ("Clear", "Scroll", "Filter MIDI",
// "Configure Filter" and the column headings). The page sends nothing: the
// editor switches the shown unit's monitoring on and off (command 110) as it
// shows and removes the page, also when the page goes with the whole view,
// and hands each event the shown unit reports (report 0x99) to the members
// below.

#include "app/pages/MIDIEvent.h"

#include "toolkit/views/QVContainer.h"

class QVNewTextButton;
class QVSVG_Button;
class QVTextLabel2;
class QV_Filter_Options;
class QV_MIDI_MonitorView;
class SVGPathView;

class QV_MIDI_Monitor : public QVContainer, public VSTGUI::IControlListener
{
public:
	QV_MIDI_Monitor(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan,
	                SVGPathView* artworkStore);

	QVTextLabel2* headerLabels[6] = {};
	QVNewTextButton* clearButton = nullptr;
	QVSVG_Button* configureButton = nullptr;
	// The open filter options, null while closed.
	QV_Filter_Options* filterOptions = nullptr;
	QVNewTextButton* scrollButton = nullptr;
	QVSVG_Button* filterButton = nullptr;
	QV_MIDI_MonitorView* eventList = nullptr;
	SVGPathView* artworkStore;
	// The running byte count of a System Exclusive message reported in parts.
	int32_t sysexByteCount = 0;

	// One event of report 0x99, a System Exclusive message's parts already
	// joined: its lamp flashes in the open filter options; then, while
	// "Filter MIDI" is on and its class is set in `monitorFilterMask`, it is
	// hidden and the button's lamp flashes, else it is listed.
	void takeEvent(MIDIEvent event);

	void setupManualPages() override;
	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;

private:
	void openFilterOptions();
	void closeFilterOptions();
};
