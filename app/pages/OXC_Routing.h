#pragma once
// Page 1, the MIDI routing of the current unit: a title, the switch panel and,
// on units of the older memory layout, the channel transformer row ("Only
// Process One Channel", "Input Channel", "Output Channel", "Transpose"),
// whose fields report to the editor. Building the page asks the unit for its
// routing state; the unit's reports set the controls without echoing.

#include "core/link/BoundUnit.h"
#include "core/link/ReportCodes.h"
#include "toolkit/views/QVContainer.h"

#include <cstdint>

class QVCheckBoxAndText;
class QVNumericTextEdit;
class QVTextLabel;
class QVTileBar;
class RoutingPanel;
class SVGPathView;

class OXC_Routing : public QVContainer
{
public:
	using QVContainer::QVContainer;

	SVGPathView* artwork = nullptr;
	RoutingPanel* panel = nullptr;
	QVNumericTextEdit* outputChannel = nullptr; // 'GC'; older layout only
	QVNumericTextEdit* inputChannel = nullptr;  // 'GIC'; older layout, firmware 2.6.0.1 on
	QVCheckBoxAndText* oneChannel = nullptr;    // 'UGIC'; with the Input Channel field
	QVNumericTextEdit* transpose = nullptr;     // 'GT'; older layout, firmware 2.6 on
	QVTextLabel* title = nullptr;
	QVTileBar* background = nullptr;
	// The unit the page shows, taken as it is laid out (again for each
	// header of the current unit): its switches, filters and fields reach
	// only that unit.
	BoundUnit unit;

	// The global-block units lay the page out without the channel row.
	static bool newerLayout();

	void addChildren() override;
	void zeroPointers() override;
	// The one-channel check box and the Input Channel field's enabling: the
	// field takes input only while the box is on.
	void setOneChannel(bool on);
	// A report of the current unit (0x86 to 0x8A, 0x90); other codes and
	// controls the layout lacks are skipped. Never sends a command.
	void handleReport(const ReportCode::ServedReport& report);
	// The fields of the layout that has them, channels 1 to 16; a negative
	// input channel leaves that field. Never sends a command.
	void setChannels(int inputChannel, int outputChannel);

private:
	void addChannelRow(const CRect& page);
	void sendStateRequests();
};
