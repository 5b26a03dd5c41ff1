#pragma once

#include "core/firmware/QV_Firmware_Platform.h"

// The updater's platform in the module: the HID manager's device list and
// flags, the HalfKay boot loader over libusb-0.1 (its handle kept in the
// manager's `halfKay`), the image folders beside the module and the
// executable.
class QV_Firmware_System : public QV_Firmware_Platform
{
public:
	static QV_Firmware_System& get();

	bool openUnit(const std::string& key, uint16_t& usage, uint16_t& productId) override;
	void setExpectingReboot(bool on) override;
	void awaitRebootedUnit(uint16_t usage, const std::string& loaderKey) override;
	void forgetAwaitedUsage() override;
	bool rebootedUnitAwaited() override;
	std::uint64_t busRescans() override;
	bool endRebootWait() override;
	void rebuildUnitList() override;
	bool bootLoaderIsOpen() override;
	std::vector<std::string> bootLoaders() override;
	bool onBus(const std::string& key) override;
	bool openBootLoader(const std::string& key) override;
	void closeBootLoader() override;
	uint16_t bootLoaderUsage() override;
	int bootLoaderSetReport(const uint8_t* data, int length, int timeoutMs) override;
	std::vector<std::string> firmwareFolders() override;
};
