/*
 * Implements a byte stream over a growing vector, with one position shared by reads, writes and
 * seeks. The position may lie past the end: a read there yields 0 bytes. Stream attributes stay
 * hidden until enableAttributes creates their list.
 */
#include "platform/vst3/hosting/memorystream.h"

#include "platform/vst3/strings.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Steinberg::Vst {

tresult PLUGIN_API MemoryStream::queryInterface(const TUID iid, void** obj)
{
	// The class inherits IStreamAttributes in any case, so the interface has to be refused here
	// while there is no list.
	if (obj && !attributes && iidEqual(iid, IStreamAttributes::iid))
	{
		*obj = nullptr;
		return kNoInterface;
	}
	return Implements::queryInterface(iid, obj);
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
	if (numBytesRead)
		*numBytesRead = 0;
	if (numBytes < 0 || (!buffer && numBytes > 0))
		return kInvalidArgument;
	int64 size = static_cast<int64>(data.size());
	// With 10 bytes, position 8 and numBytes 4, n is 2. Past the end the difference is negative
	// and becomes 0.
	int64 n = std::clamp<int64>(size - position, 0, numBytes);
	if (n > 0)
		std::memcpy(buffer, data.data() + position, static_cast<size_t>(n));
	position += n;
	if (numBytesRead)
		*numBytesRead = static_cast<int32>(n);
	return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
	if (numBytesWritten)
		*numBytesWritten = 0;
	if (numBytes < 0 || (!buffer && numBytes > 0))
		return kInvalidArgument;
	size_t end = static_cast<size_t>(position) + static_cast<size_t>(numBytes);
	// Grows but does not shrink. Writing 3 bytes at position 6 of a 4-byte stream gives 9 bytes,
	// with bytes 4 and 5 zero.
	if (end > data.size())
		data.resize(end);
	if (numBytes > 0)
		std::memcpy(data.data() + position, buffer, static_cast<size_t>(numBytes));
	position = static_cast<int64>(end);
	if (numBytesWritten)
		*numBytesWritten = numBytes;
	return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
	int64 base = 0;
	switch (mode)
	{
	case kIBSeekSet:
		base = 0;
		break;
	case kIBSeekCur:
		base = position;
		break;
	case kIBSeekEnd:
		base = static_cast<int64>(data.size());
		break;
	default:
		return kInvalidArgument;
	}
	// Comparing against the maximum minus pos avoids overflow in the sum. The target must lie
	// between 0 and the int32 maximum, but may exceed the current size.
	if ((pos > 0 && base > std::numeric_limits<int32>::max() - pos) || base + pos < 0)
		return kInvalidArgument;
	position = base + pos;
	if (result)
		*result = position;
	return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
	if (!pos)
		return kInvalidArgument;
	*pos = position;
	return kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize(int64& size)
{
	size = static_cast<int64>(data.size());
	return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize(int64 size)
{
	if (size < 0 || size > std::numeric_limits<int32>::max())
		return kInvalidArgument;
	// Growing appends zeros. Shrinking leaves position alone, possibly past the new end.
	data.resize(static_cast<size_t>(size));
	return kResultOk;
}

tresult PLUGIN_API MemoryStream::getFileName(String128 name)
{
	if (!attributes || !name)
		return kResultFalse;
	copyUtf16(name, 128, std::string_view(fileName));
	return kResultTrue;
}

HostAttributeList& MemoryStream::enableAttributes(std::string name)
{
	// A second call keeps the list and its entries and replaces just the name.
	if (!attributes)
		attributes = owned<HostAttributeList>();
	fileName = std::move(name);
	return *attributes.get();
}

} // namespace Steinberg::Vst
