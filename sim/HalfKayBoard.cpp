/*
 * Switches one simulated board between its firmware unit and its boot loader. advance() looks for
 * the reboot command, takes the unit off the bus and plugs the loader in once the board's clock
 * reaches the due time; the loader's reboot transfer then creates a new unit. The loader is one
 * object for the board's whole life, while units come and go under the board's lock.
 */
#include "sim/HalfKayBoard.h"

#include "core/link/UnitCommands.h"

namespace nbsim {

namespace {

bool receivedRebootCommand(const std::vector<Report>& reports)
{
	for (const Report& r : reports)
		if (r[0] == UnitCommand::kProgramButton)
			return true;
	return false;
}

bool isPlugged(const std::shared_ptr<SimUsbDevice>& device)
{
	for (const auto& d : pluggedDevices())
		if (d == device)
			return true;
	return false;
}

} // namespace

SimHalfKayBoard::SimHalfKayBoard(const Config& config) : config_(config)
{
	SimHalfKay::Config loader;
	if (const OX_ModelInfo* model = modelInfo(config.unit.modelType))
		loader.usage = config.unit.usage.value_or(model->usage);
	loader.failWritesFromBlock = config.failWritesFromBlock;
	loader.pullCableAfterBlocks = config.pullCableAfterBlocks;
	loader_ = std::make_shared<SimHalfKay>(loader);
	// The old firmware fills the flash, so that an update must erase it.
	loader_->fillFlash(0x5A);
	// The handler holds a bare pointer to the board, so the destructor clears it before the board
	// goes.
	loader_->onReboot([this] { startNewFirmware(); });
	if (config.withoutFirmware)
		return;
	unit_ = SimUnit::create(config.unit);
	plug(unit_);
}

SimHalfKayBoard::~SimHalfKayBoard()
{
	std::lock_guard<std::mutex> g(lock_);
	loader_->onReboot(nullptr);
	if (unit_)
		unplug(unit_);
	unplug(loader_);
}

void SimHalfKayBoard::advance(int ms)
{
	std::shared_ptr<SimUnit> unit;
	{
		std::lock_guard<std::mutex> g(lock_);
		nowMs_ += ms;
		unit = unit_;
	}
	if (unit && receivedRebootCommand(unit->received()))
		unitReceivedRebootCommand();

	std::lock_guard<std::mutex> g(lock_);
	if (loaderDueMs_ >= 0 && nowMs_ >= loaderDueMs_)
	{
		loaderDueMs_ = -1;
		plug(loader_);
	}
}

void SimHalfKayBoard::unitReceivedRebootCommand()
{
	std::lock_guard<std::mutex> g(lock_);
	if (!unit_)
		return;
	unplug(unit_);
	unit_.reset();
	// The delay counts from the call that notices the command: with a delay of 1000, a first
	// advance(1500) notices it at 1500 and the loader is due at 2500.
	loaderDueMs_ = config_.bootLoaderDelayMs < 0 ? -1 : nowMs_ + config_.bootLoaderDelayMs;
}

bool SimHalfKayBoard::waitForRebootCommand(std::chrono::milliseconds timeout)
{
	// The wait holds its own reference and not the board's lock, so advance() can run meanwhile.
	const std::shared_ptr<SimUnit> unit = this->unit();
	return unit && unit->waitReceived(receivedRebootCommand, timeout);
}

void SimHalfKayBoard::pressProgramButton()
{
	std::lock_guard<std::mutex> g(lock_);
	if (unit_)
	{
		unplug(unit_);
		unit_.reset();
	}
	// Drops an appearance still due from a reboot command, since the loader is plugged in here.
	loaderDueMs_ = -1;
	plug(loader_); // no effect when it is on the bus already
}

void SimHalfKayBoard::startNewFirmware()
{
	std::lock_guard<std::mutex> g(lock_);
	unplug(loader_);
	SimUnit::Config unit = config_.unit;
	const int type = modelTypeOfUsage(loader_->config().usage);
	if (type >= 0)
		unit.modelType = type;
	// The override belonged to the first unit; the new one goes by its model type.
	unit.usage.reset();
	unit.version = config_.newVersion;
	unit_ = SimUnit::create(unit);
	plug(unit_);
	++reboots_;
}

std::shared_ptr<SimUnit> SimHalfKayBoard::unit() const
{
	std::lock_guard<std::mutex> g(lock_);
	return unit_;
}

std::shared_ptr<SimHalfKay> SimHalfKayBoard::bootLoader() const { return loader_; }

bool SimHalfKayBoard::bootLoaderPlugged() const { return isPlugged(loader_); }

int SimHalfKayBoard::reboots() const
{
	std::lock_guard<std::mutex> g(lock_);
	return reboots_;
}

} // namespace nbsim
