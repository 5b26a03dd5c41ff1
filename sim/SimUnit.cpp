/*
 * Plays a USB unit in memory: it answers the host's reports from a memory image laid out as
 * header, jack blocks and global block. Host reports arrive through controlTransfer or
 * interruptWrite, are recorded, and go to handleHostReport, which changes the image and queues
 * answers with send. interruptRead hands that queue to the host one report at a time. One mutex
 * guards the image, queue, records and counters; the public entry points take it, while send, the
 * report builders and the command handlers rely on their caller holding it. The condition variable
 * wakes both blocked reads and waiting tests.
 */
#include "sim/SimUnit.h"

#include "core/link/JackCommands.h"
#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"
#include "sim/SimClock.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nbsim {

namespace {

constexpr std::uint8_t kDefaultRule[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};
// A jack block is 8 bytes of its own and four such pages, 8 + 4 * 48 = 200, the stride in
// jackBlockOffset.
constexpr int kPageSize = 48;
// Header byte 4 holds the transposition plus 60, as command 90 and report
// 0x90 carry it: 60 is none. Layouts up to 5 keep the colour there, which a
// simulated unit holds in byte 2 alone.
constexpr std::uint8_t kNoTranspose = 60;
constexpr std::uint8_t kLastColourInByte4Layout = 5;

// Copied out bytewise because the float lies in a byte buffer. The host may send a NaN or
// infinity, so callers that round the value test it first.
float valueOf(const Report& r)
{
	float v;
	std::memcpy(&v, r.data() + 4, sizeof v);
	return v;
}

} // namespace

const OX_ModelInfo* simModelByCode(const std::string& code)
{
	for (const OX_ModelInfo& m : kModelTable)
		if (code == m.code)
			return &m;
	return nullptr;
}

// In families 2 and 8 the 52-byte global block lies between the 8 header bytes and the jacks,
// hence 60; jack 2 is then at 460. Elsewhere the jacks follow the header and the global block
// comes behind them: 208 leaves room for one jack, 808 for four.
int jackBlockOffset(int family, int jack) { return (family == 2 || family == 8 ? 60 : 8) + 200 * jack; }

int globalBlockOffset(int family) { return family == 0 ? 208 : family == 1 ? 808 : 8; }

SimUnit::SimUnit(const Config& config)
    : config_(config), model_(modelInfo(config.modelType) ? modelInfo(config.modelType) : modelInfo(1)),
      pedalMask_(config.pedalMask)
{
	resetImage();
	// resetImage has just given image_ the family's size, so this compares against the right
	// length. An image of any other size is ignored without notice and the factory content stays.
	if (config.image && config.image->size() == image_.size())
	{
		image_ = *config.image;
		// The model and colour are the unit's own, whatever the file says.
		header()[2] = static_cast<std::uint8_t>((model_->type & 0x0F) | ((config_.colour & 0x0F) << 4));
	}
}

std::shared_ptr<SimUnit> SimUnit::create(const Config& config) { return std::make_shared<SimUnit>(config); }

// Rebuilds image_ only, for the constructor and for a factory reset; the SysEx slots, routing
// state and pedal mask are held elsewhere and keep their values. Needs model_ to be set, since the
// family decides the size and offsets.
void SimUnit::resetImage()
{
	image_.assign(familyInfo(model_->family)->imageSize, 0);
	std::uint8_t* h = header();
	h[0] = config_.layoutVersion;
	h[1] = 0;
	h[2] = static_cast<std::uint8_t>((config_.modelType & 0x0F) | ((config_.colour & 0x0F) << 4));
	h[4] = config_.layoutVersion > kLastColourInByte4Layout ? kNoTranspose : 0;
	for (int j = 0; j < model_->jacks; ++j)
	{
		std::uint8_t* block = jackBlock(j);
		block[1] = 1;                                // pedal sensing on
		block[2] = static_cast<std::uint8_t>(j % 9); // pedal kind
		for (int p = 0; p < 4; ++p)
		{
			std::uint8_t* page = block + 8 + kPageSize * p;
			writeFactoryPage(page, block[2]);
			// Written after the factory page so that this number stands: jack 0 gets 7, jack 3
			// gets 10, the same on all four pages.
			page[3] = static_cast<std::uint8_t>(7 + j); // controller number
		}
	}
	// The three rules fill bytes 28 to 51, the end of the global block.
	for (int rule = 0; rule < 3; ++rule)
		std::memcpy(globalBlock() + 28 + 8 * rule, kDefaultRule, 8);
}

std::uint16_t SimUnit::productId() const
{
	return config_.productId ? *config_.productId : static_cast<std::uint16_t>(0x0470 + config_.colour);
}

std::uint16_t SimUnit::usage() const { return config_.usage ? *config_.usage : model_->usage; }

std::vector<SimInterface> SimUnit::interfaces() const
{
	// A configured list replaces the default entirely, even when it is empty.
	if (config_.interfaceList)
		return *config_.interfaceList;
	SimInterface hid;
	hid.number = 0;
	hid.endpoints.push_back({0x81, 3, 64});
	if (config_.outEndpoint)
		hid.endpoints.push_back({0x02, 3, 64});
	hid.kernelDriver = config_.kernelDriver;
	return {hid};
}

std::vector<std::uint8_t> SimUnit::reportDescriptor() const
{
	if (config_.reportDescriptor)
		return *config_.reportDescriptor;
	const std::uint16_t u = usage();
	std::vector<std::uint8_t> page = {0x06, 0xAB, 0xFF};
	// The usage goes in low byte first, so 0x1234 becomes 0x34, 0x12.
	std::vector<std::uint8_t> use = {0x0A, static_cast<std::uint8_t>(u & 0xFF),
	                                 static_cast<std::uint8_t>(u >> 8)};
	std::vector<std::uint8_t> d = config_.usageBeforePage ? use : page;
	const std::vector<std::uint8_t>& second = config_.usageBeforePage ? page : use;
	d.insert(d.end(), second.begin(), second.end());
	const std::uint8_t rest[] = {0xA1, 0x01, 0x75, 0x08, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x95, 0x40,
	                             0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x02, 0x91, 0x02, 0xC0};
	d.insert(d.end(), std::begin(rest), std::end(rest));
	return d;
}

// --- test API

void SimUnit::inject(const Report& report, int length)
{
	std::lock_guard<std::mutex> g(lock_);
	// The clamp keeps interruptRead from copying past the 64 bytes of a report. Length 0 is
	// allowed and queues an empty report.
	send(report, std::clamp(length, 0, 64));
}

std::vector<Report> SimUnit::received() const
{
	std::lock_guard<std::mutex> g(lock_);
	return received_;
}

void SimUnit::clearReceived()
{
	std::lock_guard<std::mutex> g(lock_);
	// Only the two logs are emptied; connected_ stays set, so waitConnected still succeeds
	// afterwards.
	received_.clear();
	setReportCalls_.clear();
}

std::vector<SimUnit::SetReportCall> SimUnit::setReportCalls() const
{
	std::lock_guard<std::mutex> g(lock_);
	return setReportCalls_;
}

bool SimUnit::waitReceived(const std::function<bool(const std::vector<Report>&)>& done,
                           std::chrono::milliseconds timeout) const
{
	std::unique_lock<std::mutex> g(lock_);
	// `done` runs with the lock held, on every wake-up, so it must not call the unit's locking
	// methods. The time-out runs in real time, also when the units use the manual clock.
	return changed_.wait_for(g, timeout, [&] { return done(received_); });
}

bool SimUnit::waitConnected(std::chrono::milliseconds timeout) const
{
	std::unique_lock<std::mutex> g(lock_);
	return changed_.wait_for(g, timeout, [&] { return connected_; });
}

std::uint64_t SimUnit::droppedReports() const
{
	std::lock_guard<std::mutex> g(lock_);
	return dropped_;
}

std::uint64_t SimUnit::reportsTaken() const
{
	std::lock_guard<std::mutex> g(lock_);
	return taken_;
}

std::uint64_t SimUnit::reportsSent() const
{
	std::lock_guard<std::mutex> g(lock_);
	// Counts what was read plus what still waits; reports dropped at a full queue or discarded on
	// unplugging are in neither part.
	return taken_ + toHost_.size();
}

std::uint64_t SimUnit::reportsDiscarded() const
{
	std::lock_guard<std::mutex> g(lock_);
	return discarded_;
}

std::size_t SimUnit::pendingReports() const
{
	std::lock_guard<std::mutex> g(lock_);
	return toHost_.size();
}

std::vector<std::uint8_t> SimUnit::image() const
{
	std::lock_guard<std::mutex> g(lock_);
	return image_;
}

bool SimUnit::monitoring(std::uint64_t& reportsSent) const
{
	std::lock_guard<std::mutex> g(lock_);
	reportsSent = monitorReportsSent_;
	return monitoring_;
}

void SimUnit::reportHeader()
{
	std::lock_guard<std::mutex> g(lock_);
	send(config_.headerForm == SimHeaderForm::Summary94 ? summaryReport() : headerReport());
}

void SimUnit::sensePedal(int jack, bool plugged, bool selectsJack)
{
	std::lock_guard<std::mutex> g(lock_);
	// The pedal mask is a single byte, so a ninth jack could not be shown in it.
	if (jack < 0 || jack >= std::min(model_->jacks, 8))
		return;
	const auto bit = static_cast<std::uint8_t>(1 << jack);
	pedalMask_ = static_cast<std::uint8_t>(plugged ? pedalMask_ | bit : pedalMask_ & ~bit);
	Report r{};
	r[0] = ReportCode::kJackSetting;
	r[1] = static_cast<std::uint8_t>(jack);
	r[3] = selectsJack ? 0 : 1;
	r[4] = 4; // sub-code: pedal sensed
	r[5] = static_cast<std::uint8_t>(jack);
	r[8] = plugged ? 1 : 0;
	send(r);
}

int SimUnit::selectedJack() const
{
	std::lock_guard<std::mutex> g(lock_);
	return image_[1];
}

// --- transfers

int SimUnit::controlTransfer(int requestType, int request, int value, int index, unsigned char* data,
                             int size, int)
{
	// The standard request for an interface's HID report descriptor, with the interface number in
	// `index`; an unknown interface is answered like a stall.
	if (requestType == 0x81 && request == 6 && value == 0x2200)
	{
		const std::vector<SimInterface> ifaces = interfaces();
		const bool known = std::any_of(ifaces.begin(), ifaces.end(),
		                               [&](const SimInterface& i) { return i.number == index; });
		if (!known)
			return kErrPipe;
		const std::vector<std::uint8_t> d = reportDescriptor();
		const int n = std::min<int>(size, static_cast<int>(d.size()));
		if (n > 0)
			std::memcpy(data, d.data(), n);
		return n;
	}
	if (requestType == 0x21 && request == 9 && data && size > 0)
	{ // HID SET_REPORT
		// A short transfer is padded with zeros and a long one cut to 64 bytes, yet the full size
		// is returned as written.
		Report r{};
		std::memcpy(r.data(), data, std::min<int>(size, 64));
		std::lock_guard<std::mutex> g(lock_);
		received_.push_back(r);
		setReportCalls_.push_back({value, index});
		handleHostReport(r);
		// send notifies only when it queues an answer; this wakes waitReceived for reports that
		// get none.
		changed_.notify_all();
		return size;
	}
	return kErrPipe;
}

// Returns the number of bytes copied, kErrTimeout or kErrNoDevice. On the real clock a time-out of
// 0 or less waits until a report comes or the unit is detached; on the manual clock the call does
// not block.
int SimUnit::interruptRead(int, unsigned char* data, int size, int timeoutMs)
{
	std::unique_lock<std::mutex> g(lock_);
	auto ready = [&] { return !toHost_.empty() || !attached(); };
	if (manualClock())
	{
		// No waiting: a report due now, else the time-out at once, its
		// time taken from the clock when reads wait.
		if (!ready() && monitoring_ && simNow() >= nextMonitorReport_)
			sendMonitorReport();
		if (!ready() && timeoutMs > 0 && readsWaitOnManualClock())
			advanceManualClock(std::chrono::milliseconds(timeoutMs));
	}
	else
	{
		const SimTime deadline =
		    timeoutMs > 0 ? simNow() + std::chrono::milliseconds(timeoutMs) : SimTime::max();
		// A monitoring unit sends its next report 0x99 when it is due.
		while (!ready())
		{
			// Sleeps until the earlier of the read's deadline and the next monitor report, so the
			// reading thread itself produces the monitor stream and no timer thread is needed.
			const SimTime until = monitoring_ ? std::min(deadline, nextMonitorReport_) : deadline;
			if (until == SimTime::max())
				changed_.wait(g);
			else if (!changed_.wait_until(g, until, ready))
			{
				// The due report is tested before the deadline, so one that falls due just as the
				// time runs out is still delivered.
				if (monitoring_ && simNow() >= nextMonitorReport_)
					sendMonitorReport();
				else if (simNow() >= deadline)
					break;
			}
		}
	}
	if (!attached())
		return kErrNoDevice;
	if (toHost_.empty())
		return kErrTimeout;
	// The report leaves the queue whole: what does not fit in `size` is lost, not kept for the
	// next read. An empty report is removed without counting as taken.
	const int n = std::min<int>(size, toHost_.front().second);
	std::memcpy(data, toHost_.front().first.data(), n);
	toHost_.pop_front();
	if (n > 0)
		++taken_;
	return n;
}

void SimUnit::sendMonitorReport()
{
	send(monitorScript_.next());
	++monitorReportsSent_;
	// Counted from the sending, not from the time it was due, so a slow reader gets no burst: due
	// at 0 and read at 350 ms, the next is due at 450 ms.
	nextMonitorReport_ = simNow() + std::chrono::milliseconds(SimMonitorScript::kPeriodMs);
}

int SimUnit::interruptWrite(int, const unsigned char* data, int size, int)
{
	// Without an OUT endpoint the host has to use SET_REPORT, which is handled alike but also logs
	// its value and index.
	if (!config_.outEndpoint)
		return kErrPipe;
	Report r{};
	std::memcpy(r.data(), data, std::min<int>(size, 64));
	std::lock_guard<std::mutex> g(lock_);
	received_.push_back(r);
	handleHostReport(r);
	changed_.notify_all();
	return size;
}

void SimUnit::attachedChanged(bool attached)
{
	std::lock_guard<std::mutex> g(lock_);
	// Pending settings come first, so that midiOnly() below is asked after they are applied.
	if (attached)
		applyPendingSettings();
	// A unit set to MIDI only has no HID interface: it declines the bus.
	SimUsbDevice::attachedChanged(attached && !midiOnly());
	if (!attached)
	{
		discarded_ += toHost_.size();
		toHost_.clear();     // a replugged unit starts with an empty endpoint
		monitoring_ = false; // and, powered by the bus, stopped streaming
	}
	// Wakes a blocked interruptRead, which then finds the unit gone and returns kErrNoDevice.
	changed_.notify_all();
}

// --- the unit's side of the protocol

void SimUnit::send(const Report& report, int length)
{
	// A full queue refuses the newest report and keeps the older ones, so a long answer loses its
	// end.
	if (toHost_.size() >= config_.inQueueLimit)
	{
		++dropped_;
		return;
	}
	toHost_.emplace_back(report, length);
	changed_.notify_all();
}

Report SimUnit::headerReport() const
{
	Report r{};
	r[0] = ReportCode::kMemoryHeader;
	std::memcpy(r.data() + 4, image_.data(), 8);
	return r;
}

Report SimUnit::summaryReport() const
{
	Report r{};
	r[0] = ReportCode::kUnitSummary;
	std::memcpy(r.data() + 4, image_.data(), 8);
	r[13] = static_cast<std::uint8_t>(model_->jacks);
	// Cuts the mask to the jacks the model has: four jacks leave 0x0F.
	r[21] = static_cast<std::uint8_t>(pedalMask_ & ((1 << model_->jacks) - 1));
	std::memcpy(r.data() + 16, config_.version.data(), 4);
	for (int j = 0; j < std::min(model_->jacks, 4); ++j)
		r[24 + j] = image_[jackBlockOffset(model_->family, j) + 2];
	return r;
}

Report SimUnit::versionReport() const
{
	Report r{};
	r[0] = ReportCode::kFirmwareVersion;
	std::memcpy(r.data() + 4, config_.version.data(), 4);
	return r;
}

// Carries the first of the jack's four pages in bytes 4 to 51, the block's own 8 bytes in 52 to 59
// and the plugged bit in 60. The jack indexes the image unchecked, so callers must pass a valid
// one.
Report SimUnit::jackPageReport(int jack) const
{
	Report r{};
	r[0] = ReportCode::kJackPage;
	r[1] = static_cast<std::uint8_t>(jack);
	const std::uint8_t* block = image_.data() + jackBlockOffset(model_->family, jack);
	std::memcpy(r.data() + 4, block + 8, kPageSize);
	std::memcpy(r.data() + 52, block, 8);
	r[60] = (pedalMask_ >> jack) & 1;
	return r;
}

Report SimUnit::sysexSlotsReport(int jack) const
{
	Report r{};
	r[0] = ReportCode::kSysExSlots;
	for (int s = 0; s < 3; ++s)
		std::memcpy(r.data() + 4 + 12 * s, sysex_[jack][s], 12);
	return r;
}

// Sends the whole image in order: header, then five reports per jack, then the global block. Four
// jacks make 22 reports, and the queue limit must have room for them or the last ones are dropped.
void SimUnit::sendCaptureDump()
{
	send(headerReport());
	for (int j = 0; j < model_->jacks; ++j)
	{
		const std::uint8_t* block = jackBlock(j);
		Report perJack{};
		perJack[0] = ReportCode::kPerJack;
		perJack[1] = static_cast<std::uint8_t>(j);
		std::memcpy(perJack.data() + 4, block, 8);
		send(perJack);
		for (int p = 0; p < 4; ++p)
		{
			Report page{};
			page[0] = ReportCode::kMemoryPage;
			page[1] = static_cast<std::uint8_t>(j);
			page[3] = static_cast<std::uint8_t>(p);
			std::memcpy(page.data() + 4, block + 8 + kPageSize * p, kPageSize);
			send(page);
		}
	}
	Report global{};
	global[0] = ReportCode::kGlobalBlock;
	std::memcpy(global.data() + 4, globalBlock(), 52);
	send(global);
}

void SimUnit::handleHostReport(const Report& r)
{
	// Latched by the first connect and not cleared when the unit is unplugged.
	connected_ = connected_ || r[0] == UnitCommand::kConnect;
	// The first handler that knows the command ends the work, so a code claimed by one of them
	// does not reach the switch below.
	if (handleRoutingCommand(r) || handleDeviceSettingsCommand(r) || handleKeystrokeCommand(r))
		return;
	const int jacks = model_->jacks;
	const int jack = r[1];
	switch (r[0])
	{
	case UnitCommand::kConnect:
	{ // connect: header from every unit, more from the current one
		send(config_.headerForm == SimHeaderForm::Summary94 ? summaryReport() : headerReport());
		// Here byte 1 is not a plain jack number: 0 and 1 ask for the header alone, 2 adds the
		// selected jack's page, and from 3 on it selects jack b1 - 3 first, so 5 selects jack 2. A
		// number beyond the jacks leaves the selection as it was but still gets the page.
		if (jack >= 2)
		{
			if (jack >= 3 && jack - 3 < jacks)
				header()[1] = static_cast<std::uint8_t>(jack - 3);
			// The summary form already holds the version in bytes 16 to 19, so only the other form
			// sends it apart.
			if (config_.headerForm == SimHeaderForm::Header82)
				send(versionReport());
			send(jackPageReport(header()[1]));
			send(sysexSlotsReport(header()[1]));
		}
		// An activity report with no lamp lit ends the answer: the host
		// completes its start-up on the first report after the last header.
		send(Report{ReportCode::kActivity});
		break;
	}
	case UnitCommand::kJackChanged:
		send(jackPageReport(header()[1]));
		send(sysexSlotsReport(header()[1]));
		break;
	case JackCommand::kPedalKind:
	{ // pedal kind of jack b1 (value x 127), from a transfer to firmware before 2.7
		const float v = valueOf(r);
		// Rounding a NaN or infinity has no defined result, so such a value is ignored. Kind 3
		// arrives as 3/127 and rounds back to 3.
		if (jack < jacks && std::isfinite(v))
		{
			jackBlock(jack)[2] = static_cast<std::uint8_t>(std::clamp(std::lround(v * 127.0f), 0L, 255L));
			if (jack == header()[1])
				send(jackPageReport(jack));
		}
		break;
	}
	case JackCommand::kSensing:
	{ // pedal sensing of jack b1 (value unscaled)
		const float v = valueOf(r);
		if (jack < jacks && std::isfinite(v))
			jackBlock(jack)[1] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
		break;
	}
	case UnitCommand::kSelectJack: // no reply, a connect or a jack change follows
		if (jack < jacks)
			header()[1] = static_cast<std::uint8_t>(jack);
		break;
	case UnitCommand::kFactoryReset:
		resetImage();
		// The reset has also selected jack 0, so its page is the one to show.
		send(jackPageReport(0));
		send(headerReport());
		break;
	case UnitCommand::kMemoryRequest:
		sendCaptureDump();
		break;
	case UnitCommand::kRulesRequest:
	{
		Report reply{};
		reply[0] = ReportCode::kRules;
		std::memcpy(reply.data() + 4, globalBlock() + 28, 24);
		send(reply);
		break;
	}
	case UnitCommand::kSelfTest:
		sendSelfTestRows();
		break;
	case UnitCommand::kMonitoring: // on (1.0) or off (0.0)
		// Any value other than zero turns it on. Being due now, the first report goes out with the
		// next read that finds the queue empty.
		monitoring_ = valueOf(r) != 0.0f;
		nextMonitorReport_ = simNow();
		break;
	case ReportCode::kSysExSlot: // SysEx slot of a jack
		// A slot is a length byte and up to 11 data bytes, which is why a length above 11 is
		// refused.
		if (jack < jacks && r[2] < 3 && r[3] <= 11)
		{
			std::uint8_t* slot = sysex_[jack][r[2]];
			// Cleared first so that a shorter message leaves no tail of the one before: length 3
			// fills bytes 0 to 3 and the rest are zero.
			std::memset(slot, 0, 12);
			slot[0] = r[3];
			std::memcpy(slot + 1, r.data() + 4, r[3]);
			send(sysexSlotsReport(jack));
		}
		break;
	case ReportCode::kMemoryPage: // one memory page
		// The page number is in byte 2 here, while sendCaptureDump puts it in byte 3. Page 3 ends
		// exactly at the block's 200 bytes.
		if (jack < jacks && r[2] < 4)
			std::memcpy(jackBlock(jack) + 8 + kPageSize * r[2], r.data() + 4, kPageSize);
		break;
	case ReportCode::kGlobalBlock:
		// Replaces the three rules as well, since they are bytes 28 to 51 of these 52.
		std::memcpy(globalBlock(), r.data() + 4, 52);
		break;
	case ReportCode::kChannelTransformer:
		// headerReport shows these two as its bytes 10 and 11.
		header()[6] = r[4];
		header()[7] = r[5];
		break;
	case ReportCode::kPerJack:
		// These 8 bytes include the sensing byte and the pedal kind, so a later summary or jack
		// page shows the new kind.
		if (jack < jacks)
			std::memcpy(jackBlock(jack), r.data() + 4, 8);
		break;
	case ReportCode::kRulesToUnit:
		std::memcpy(globalBlock() + 28, r.data() + 4, 24);
		break;
	default: // the jack settings; release (0) and every other command: recorded only
		applyJackSetting(r);
		break;
	}
}

} // namespace nbsim
