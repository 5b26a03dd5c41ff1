#pragma once
// A simulated "MIDI Ondix" unit: a raw-HID USB device that keeps a memory
// image in its family's layout, a firmware version and a selected jack, and
// answers the host's command reports with the reports the editor expects.
// Tests plug it into the fake bus, inject reports and read back what it got.
#include "core/state/ModelTable.h"
#include "sim/SimMonitor.h"
#include "sim/SimUsbDevice.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace nbsim {

using Report = std::array<std::uint8_t, 64>;

// The units are the models of the product's model table; the row of a
// model code, or null.
const OX_ModelInfo* simModelByCode(const std::string& code);
// Where a unit of a family keeps its jack blocks and its global block.
int jackBlockOffset(int family, int jack);
int globalBlockOffset(int family);

// How a unit answers the connect command: the unit summary 0x94, or the
// memory header 0x82 followed by the version report 0xFD.
enum class SimHeaderForm
{
	Summary94,
	Header82
};

// One self-test the unit reports on command 119 (report 0x9A).
struct SimSelfTestRow
{
	std::string name;
	std::uint32_t value = 0;
	float average = 0;
	float limit = 0;
	bool failed = false;
};

struct SimUnitConfig
{
	int modelType = 1; // OXQ
	int colour = 0;    // housing colour; product id = 0x0470 + colour
	std::array<std::int8_t, 4> version{2, 9, 5, 17};
	std::uint8_t layoutVersion = 13;
	SimHeaderForm headerForm = SimHeaderForm::Summary94;
	bool outEndpoint = true;      // false: writes come as SET_REPORT
	bool usageBeforePage = false; // descriptor names the usage first
	std::string kernelDriver = "usbhid";
	std::optional<std::uint16_t> productId;                    // overrides 0x0470 + colour
	std::optional<std::uint16_t> usage;                        // overrides the model's usage
	std::optional<std::vector<std::uint8_t>> reportDescriptor; // overrides the built one
	std::optional<std::vector<SimInterface>> interfaceList;    // overrides the HID interface
	std::size_t inQueueLimit = 1024;                           // reports the unit holds for the host
	std::uint8_t pedalMask = 0x0F; // jacks with a pedal plugged in at first: the mark bits of 0x94 and 0x9E
	std::vector<SimSelfTestRow> selfTests{{"USB supply", 498, 4.98f, 4.5f, false},
	                                      {"Jack 1 sense", 12, 0.12f, 0.5f, false},
	                                      {"LED driver", 3, 0.03f, 0.1f, false}};
	std::optional<std::vector<std::uint8_t>> image;  // the memory at plug-in (a snapshot file's bytes)
	std::vector<std::pair<int, std::string>> pedals; // jack and pedal script (SimPedalPlayer.h)
};

// A page as the unit's factory settings have it for a pedal kind: Control
// Change, momentary, channel 1 on every output (SimJackPages.cpp).
void writeFactoryPage(std::uint8_t* page, int kind);

class SimUnit : public SimUsbDevice
{
public:
	using Config = SimUnitConfig;

	explicit SimUnit(const Config& config);
	static std::shared_ptr<SimUnit> create(const Config& config = Config());

	// --- test API
	// Queues a report for the host; a length below 64 makes a short transfer.
	void inject(const Report& report, int length = 64);
	std::vector<Report> received() const;
	void clearReceived();
	// Value and index of each SET_REPORT received, in order.
	struct SetReportCall
	{
		int value;
		int index;
	};
	std::vector<SetReportCall> setReportCalls() const;
	// Waits until `done` holds for the reports received so far.
	bool waitReceived(const std::function<bool(const std::vector<Report>&)>& done,
	                  std::chrono::milliseconds timeout) const;
	// Waits until the host has sent a connect command (1), even one whose
	// report a test has cleared since.
	bool waitConnected(std::chrono::milliseconds timeout) const;
	std::uint64_t droppedReports() const;   // injected while the queue was full
	std::uint64_t reportsTaken() const;     // read by the host
	std::uint64_t reportsSent() const;      // read by the host or still queued for it
	std::uint64_t reportsDiscarded() const; // still queued when the unit was pulled
	std::size_t pendingReports() const;
	std::vector<std::uint8_t> image() const;
	// A pedal drives value 1 of a transformer slot (0 to 2): the stored rule
	// takes it and is switched on, and the unit reports 0x8B (SimTransformer.cpp).
	void driveTransformerSlot(int slot, std::uint8_t value);
	int selectedJack() const;
	// The unit sends its header unasked, in the form it answers a connect
	// with (as after a setting changed on the unit itself).
	void reportHeader();
	// A pedal plugged into jack (or pulled out): the unit marks it in its
	// reports (0x94, 0x9E) and tells the host with 0x81 sub-code 4; with
	// selectsJack (byte 3 = 0) the host may follow the jack.
	void sensePedal(int jack, bool plugged, bool selectsJack);
	// For the control channel (SimControl.h): the routing state in the
	// layout of sim/README.md, a SysEx slot's message (empty when none) and
	// the MIDI reported while monitored.
	std::vector<std::uint8_t> routingState() const;
	std::vector<std::uint8_t> sysexSlot(int jack, int output) const;
	void setMonitorScript(const SimMonitorScript& script);
	// Whether the unit streams its MIDI (command 110), and how many reports
	// 0x99 it has queued for the host so far.
	bool monitoring(std::uint64_t& reportsSent) const;
	std::uint16_t usage() const;
	const Config& config() const { return config_; }

	// --- SimUsbDevice
	std::uint16_t vendorId() const override { return 0x16C0; }
	std::uint16_t productId() const override;
	std::vector<SimInterface> interfaces() const override;
	int controlTransfer(int requestType, int request, int value, int index, unsigned char* data, int size,
	                    int timeoutMs) override;
	int interruptRead(int endpoint, unsigned char* data, int size, int timeoutMs) override;
	int interruptWrite(int endpoint, const unsigned char* data, int size, int timeoutMs) override;
	void attachedChanged(bool attached) override;

	std::vector<std::uint8_t> reportDescriptor() const;

protected:
	// Applies one report from the host and queues the replies; called with
	// the unit's lock held. Subclasses may extend the command set.
	virtual void handleHostReport(const Report& report);

	// Helpers for the replies (lock held).
	void send(const Report& report, int length = 64);
	Report headerReport() const;
	Report summaryReport() const;
	Report versionReport() const;
	Report jackPageReport(int jack) const;
	Report sysexSlotsReport(int jack) const;
	void sendCaptureDump();
	void sendSelfTestRows();
	void resetImage();
	// The jack setting commands on page 0 of the selected jack, answered with
	// 0x9E; false for a command that is not one of them (SimJackPages.cpp).
	bool applyJackSetting(const Report& report);
	bool firmwareAtLeast(int major, int minor, int patch, int build) const;
	// The routing page's commands (SimRouting.cpp): false for any other.
	bool handleRoutingCommand(const Report& report);
	// The keystroke assignments, commands 35 to 38 (SimKeystrokes.cpp): false
	// for any other.
	bool handleKeystrokeCommand(const Report& report);
	// Device settings (SimDeviceSettings.cpp): the LED style (124) at once,
	// the interface set and colour (99, 98, 100) from the next plug-in.
	bool handleDeviceSettingsCommand(const Report& report);
	void applyPendingSettings();
	// The next report 0x99 of the monitor script, and when the one after is due.
	void sendMonitorReport();
	bool midiOnly() const; // header byte 3 bit 0: only the class-compliant MIDI interface
	int pendingFlagsSet_ = 0, pendingFlagsClear_ = 0, pendingColour_ = -1;
	Report routingSummaryReport() const;

	std::uint8_t* header() { return image_.data(); }
	std::uint8_t* jackBlock(int jack) { return image_.data() + jackBlockOffset(model_->family, jack); }
	std::uint8_t* globalBlock() { return image_.data() + globalBlockOffset(model_->family); }

	const Config config_;
	const OX_ModelInfo* model_;
	mutable std::mutex lock_;

private:
	mutable std::condition_variable changed_;
	std::deque<std::pair<Report, int>> toHost_; // report and transfer length
	std::vector<Report> received_;
	bool connected_ = false; // a connect command (1) arrived
	std::vector<SetReportCall> setReportCalls_;
	std::vector<std::uint8_t> image_;
	std::uint8_t pedalMask_; // jacks with a pedal plugged in
	std::uint8_t sysex_[4][3][12]{};
	// Routing state beside the image (the USB and DIN bits are global-block
	// bytes 0 and 1; loop, one-channel flag and transpose live in the
	// header): transformer bits, channels 1 to 16, resolution levels and
	// the ports' filter masks.
	struct Routing
	{
		std::uint8_t transformerBits = 0;
		std::uint8_t inChannel = 1;
		std::uint8_t outChannel = 1;
		std::uint8_t levels[4] = {1, 1, 1, 1};
		std::uint16_t masks[6] = {};
	} routing_;
	std::uint64_t dropped_ = 0;
	std::uint64_t taken_ = 0;
	std::uint64_t discarded_ = 0;
	// MIDI monitoring (command 110): the script and when its next report is due.
	bool monitoring_ = false;
	std::uint64_t monitorReportsSent_ = 0;
	SimMonitorScript monitorScript_;
	std::chrono::steady_clock::time_point nextMonitorReport_; // on the units' clock (SimClock.h)
};

// The units of a NOTABOARD_SIM_UNITS list ("OXQ,OXIO:2,OXQ=unit.oxp"): a
// model code, an optional housing colour and an optional snapshot file that
// holds the unit's memory. Entries with an unknown model, a colour other
// than 0..5 or a file that is not an image of the model's family are left
// out, each with a line in `problems`.
std::vector<SimUnitConfig> parseSimUnitList(const std::string& text, std::string& problems);

// The memory image of every plugged unit as folder/unit<k>.bin (k in plug
// order); false when one could not be written. Armed from
// NOTABOARD_SIM_IMAGE_DIR, the images are written at exit, k then being the
// unit's number on the control channel.
bool writeUnitImages(const std::string& folder);
void armImageDumpFromEnvironment();

} // namespace nbsim
