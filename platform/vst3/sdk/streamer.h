/*
 * Gives typed reads and writes over a stream that the caller supplies. The calls follow one
 * another at the stream's own position, so a reader must ask for the same types in the same order
 * as the writer used. Each call reports its own success, and no error state is kept between calls.
 */
#pragma once
// Fixed-size little-endian values on an IBStream. A read succeeds only when
// every requested byte arrives; a short read leaves the target unchanged.
#include "platform/vst3/abi/ibstream.h"

#include <cstddef>

namespace Steinberg {

class IBStreamer
{
public:
	// Only the raw pointer is stored, with no reference taken: the stream must outlive this
	// object.
	explicit IBStreamer(IBStream* stream) : stream(stream) {}

	bool readRaw(void* buffer, int32 size);
	bool skip(int32 size);
	// A single byte has no byte order, so the 8-bit calls go straight to the raw ones.
	bool readInt8(int8& value) { return readRaw(&value, 1); }
	bool readUInt8(uint8& value) { return readRaw(&value, 1); }
	bool readInt16(int16& value) { return readLE(value); }
	bool readInt32(int32& value) { return readLE(value); }
	bool readUInt32(uint32& value) { return readLE(value); }
	bool readInt64(int64& value) { return readLE(value); }
	bool readFloat(float& value) { return readLE(value); }
	bool readDouble(double& value) { return readLE(value); }

	bool writeRaw(const void* buffer, int32 size);
	bool writeInt8(int8 value) { return writeRaw(&value, 1); }
	bool writeUInt8(uint8 value) { return writeRaw(&value, 1); }
	bool writeInt16(int16 value) { return writeLE(value); }
	bool writeInt32(int32 value) { return writeLE(value); }
	bool writeUInt32(uint32 value) { return writeLE(value); }
	bool writeInt64(int64 value) { return writeLE(value); }
	bool writeFloat(float value) { return writeLE(value); }
	bool writeDouble(double value) { return writeLE(value); }

private:
	template <class T>
	bool readLE(T& value);
	template <class T>
	bool writeLE(T value);

	IBStream* stream;
};

} // namespace Steinberg
