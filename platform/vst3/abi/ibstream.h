#pragma once
// Byte streams the host hands over for states.
#include "platform/vst3/abi/funknown.h"

namespace Steinberg {

class IBStream : public FUnknown
{
public:
	using Base = FUnknown;
	enum IStreamSeekMode : int32
	{
		kIBSeekSet = 0,
		kIBSeekCur = 1,
		kIBSeekEnd = 2
	};
	// A short read returns kResultOk with fewer bytes than asked.
	virtual tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead = nullptr) = 0;
	virtual tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten = nullptr) = 0;
	virtual tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result = nullptr) = 0;
	virtual tresult PLUGIN_API tell(int64* pos) = 0;
	DECLARE_IID(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
};

class ISizeableStream : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API getStreamSize(int64& size) = 0;
	virtual tresult PLUGIN_API setStreamSize(int64 size) = 0;
	DECLARE_IID(0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F);
};

} // namespace Steinberg
