#pragma once
// The switch panel of the routing page, drawn over the unit picture: per
// routing source the "Send to USB MIDI", "Send to MIDI DIN Out" and "Send to
// Transformer" switches (and, on newer units, the sample resolution), the
// wires of the routes that are on, the activity lamps, the loop-back switch
// of the USB-only units and the four message-filter buttons of the units
// with DIN ports. A USB or DIN click sends the source's routing byte
// (command 85); the other switches report to the editor.

#include "app/views/OX_Device_Measurements.h"

#include "core/link/BoundUnit.h"
#include "toolkit/views/QVContainer.h"

#include <cstdint>

class BentLine;
class LEDView;
class OXWriring;
class OX_DeviceRoutingView;
class QVSVG_Button;
class QVTextLabel;
class QV_Routing_Filter;
class ResolutionSelector;
class SVGPathView;
class Use_LoopBack;

class RoutingPanel : public QVContainer, public VSTGUI::IControlListener, public OX_Device_Measurements
{
public:
	static constexpr int kSources = 6;
	static constexpr int kFilterPorts = 4;
	static constexpr int kSelectors = 4;
	static constexpr int kLamps = 4;

	RoutingPanel(const CRect& rect, float scale, VSTGUI::IControlListener* listener, QVTipMan* tipMan,
	             SVGPathView* artwork);

	QVSVG_Button* usbSwitch[kSources] = {};          // 'USB' + source
	QVSVG_Button* dinSwitch[kSources] = {};          // 'DIN' + source
	BentLine* usbWire[kSources] = {};                // shown while the source goes to USB
	BentLine* dinWire[kSources] = {};                // shown while the source goes to DIN
	QVSVG_Button* transformerSwitch[kSources] = {};  // ControlTag::kSendToTransformer + source
	QVSVG_Button* filterButton[kFilterPorts] = {};   // 'FLTR' to 'FLTU'
	ResolutionSelector* resolution[kSelectors] = {}; // 'RES' to 'REV'
	SVGPathView* artwork;
	OX_DeviceRoutingView* picture = nullptr;
	// "SEND TO USB", "SEND TO DIN", "TRANSFORM", "RESOLUTION", "MIDI FILTERS"
	QVTextLabel* rowLabel[5] = {};
	Use_LoopBack* loopSwitch = nullptr; // 'LOOP'
	OXWriring* wiring = nullptr;
	LEDView* lamp[kLamps] = {};
	QV_Routing_Filter* filterPanel = nullptr;
	// Per filter port; the unit reports six, ports 0 to 3 are shown.
	uint32_t filterMask[kSources] = {};
	// Set while a report of the unit sets the controls: nothing is sent.
	bool updatingFromDevice = false;
	// The routing page's unit, which the switches and filters reach.
	BoundUnit unit;

	// The routing sources of the current layout (jacks, then the MIDI
	// inputs): 2, 5, 5 or 6; 1 for a model without a family.
	int sourceCount() const;

	void addChildren() override;
	void zeroPointers() override;
	void valueChanged(VSTGUI::CControl* control) override;
	// Opens the filter panel of a port, re-targets it, or closes it when it
	// shows that port already.
	void showFilterPanel(int port);
	void update() {}

	// The unit's reports, for the sources, selectors and lamps that exist.
	void setRoutes(uint8_t usbBits, uint8_t dinBits);         // 0x86
	void flashActivity(uint8_t lampBits, uint8_t filterBits); // 0x87
	void setTransformerBits(uint8_t bits, int count);         // 0x89 (5), 0x90 (6)
	void setLoop(bool on);                                    // 0x8A, 0x90
	void setLevels(const uint8_t levels[kSelectors]);         // 0x90 bytes 9 to 12
	void setFilterMasks(const uint8_t* littleEndianWords);    // 0x90 bytes 20 to 31

private:
	void sendRoutingByte(int source);
	void addSourceColumn(int source, double x, bool withSelector, double selectorY);
	void addFilterRow(const CRect& r);
	QVSVG_Button* addSwitch(double x, double y, double w, double h, long tag, class QV_SVG_BaseObject* art,
	                        const char* tip, VSTGUI::IControlListener* to);
};
