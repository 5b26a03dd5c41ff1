#pragma once
// The HID manager for Linux over libusb-0.1, and its one worker.
//
// The worker is started by the first attach of the editor view, paused while
// the view is removed (writes go on, so the release commands reach the
// units) and stopped and joined when the module unloads, so that no thread
// runs module code or uses the module's statics after that. It is started
// through Workers: a thread, or, under a rig's starter that starts none, the
// turns the rig takes (runTurn) while the worker counts as running.
#include "core/hid/QV_HID_Manager_Base.h"

#include <thread>

class HID_Platform : public QV_HID_Manager_Base
{
public:
	// The module's one manager, created on first use.
	static HID_Platform& Get();

	HID_Platform() = default;
	~HID_Platform() override;

	void updateConnectedDevices() override;
	void rawhid_close(int index) override;
	int rawhid_recv(int index, void* buffer, int length, int timeoutMs) override;
	int rawhid_send(int index, const void* buffer, int length, int timeoutMs) override;
	void hid_close(hid_struct* entry) override;

	// Clears the pause and starts the worker unless it runs already.
	void startWorker();
	// Ends the loop, joins the worker and closes every unit. The worker can
	// be started again afterwards, its first turn scanning at once.
	void stopWorkerAndJoin();
	bool workerRunning();
	// Stops the worker as stopWorkerAndJoin does and sets the manager's
	// words back to their values at load (resetWords): what the module
	// starts with.
	void resetToLoad();

	// The worker thread's body: runs the loop of `platform` (the singleton
	// when null) again whenever it returns, until stopWorkerAndJoin.
	static void* ondixTimerAsThread(void* platform);

private:
	void closeAllUnits();

	std::mutex workerLock_; // guards worker_ against concurrent start and stop
	std::thread worker_;
	std::atomic<bool> exitRequested_{false};
	bool running_ = false; // started and not stopped, with a thread or not
};

// Stops and joins the worker of the module's manager; for the module's exit.
void hidShutdown();
