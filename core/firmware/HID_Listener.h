#pragma once

// Receiver of the firmware updater's progress (the editor). The updater calls
// these on its own thread, under its listener lock; implementations only
// store the values for the GUI thread and return.
class HID_Listener
{
public:
	virtual ~HID_Listener() = default;
	virtual void setPercent(int percent) = 0;
	virtual void setFwMessage(signed char code) = 0;
	virtual void setFwState(signed char code) = 0;
	// Version texts for the update log; each writes at most size - 1
	// characters and a terminating zero into dst.
	virtual void getFirmwareVersionString(char* dst, bool bare, int size) = 0;
	virtual void getSoftwareVersionString(char* dst, int size) = 0;
	virtual void getLastestFirmwareVersionString(char* dst, unsigned short usage, int size) = 0;
};
