#pragma once
// Page 4, the MIDI monitor: a row of controls over the list of the MIDI
// messages that the units report ("Clear", "Scroll", "Filter MIDI",
// "Configure Filter" and the column headings). The page sends nothing: the
// editor switches monitoring on and off (command 110) as it shows and
// removes the page, and hands each reported event (report 0x99) to the
// members below.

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

	void setupManualPages() override;
	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;

private:
	void openFilterOptions();
	void closeFilterOptions();
};
