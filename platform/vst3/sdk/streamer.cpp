/*
 * Moves raw bytes and fixed-size numbers between memory and a stream. Each typed call goes through
 * readLE or writeLE, which fix the byte order in a local array, and from there through readRaw or
 * writeRaw, where success means that the full size was transferred.
 */
#include "platform/vst3/sdk/streamer.h"

#include <bit>
#include <cstring>

namespace Steinberg {

namespace {

// The stream format is little-endian whatever the machine.
template <class T>
void toLittleEndian(unsigned char (&bytes)[sizeof(T)])
{
	// Reversing is its own inverse, so one function serves reading and writing. The int16 0x1234
	// travels as 34 12.
	if constexpr (std::endian::native == std::endian::big)
	{
		for (size_t i = 0; i < sizeof(T) / 2; ++i)
			std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
	}
}

} // namespace

bool IBStreamer::readRaw(void* buffer, int32 size)
{
	if (!stream || size < 0)
		return false;
	int32 got = 0;
	return stream->read(buffer, size, &got) == kResultOk && got == size;
}

// Skips by reading, so a stream that ends early is noticed: 600 bytes go as 256, 256 and 88. A
// negative size fails without reading.
bool IBStreamer::skip(int32 size)
{
	unsigned char scratch[256];
	while (size > 0)
	{
		int32 chunk = size < int32(sizeof(scratch)) ? size : int32(sizeof(scratch));
		if (!readRaw(scratch, chunk))
			return false;
		size -= chunk;
	}
	return size == 0;
}

bool IBStreamer::writeRaw(const void* buffer, int32 size)
{
	if (!stream || size < 0)
		return false;
	int32 written = 0;
	return stream->write(const_cast<void*>(buffer), size, &written) == kResultOk && written == size;
}

template <class T>
bool IBStreamer::readLE(T& value)
{
	// The local array keeps value untouched when the read fails.
	unsigned char bytes[sizeof(T)];
	if (!readRaw(bytes, sizeof(T)))
		return false;
	toLittleEndian<T>(bytes);
	std::memcpy(&value, bytes, sizeof(T));
	return true;
}

template <class T>
bool IBStreamer::writeLE(T value)
{
	unsigned char bytes[sizeof(T)];
	std::memcpy(bytes, &value, sizeof(T));
	toLittleEndian<T>(bytes);
	return writeRaw(bytes, sizeof(T));
}

// The templates are defined only here, so a further type needs its own line in both groups or its
// callers will not link.
template bool IBStreamer::readLE(int16&);
template bool IBStreamer::readLE(int32&);
template bool IBStreamer::readLE(uint32&);
template bool IBStreamer::readLE(int64&);
template bool IBStreamer::readLE(float&);
template bool IBStreamer::readLE(double&);
template bool IBStreamer::writeLE(int16);
template bool IBStreamer::writeLE(int32);
template bool IBStreamer::writeLE(uint32);
template bool IBStreamer::writeLE(int64);
template bool IBStreamer::writeLE(float);
template bool IBStreamer::writeLE(double);

} // namespace Steinberg
