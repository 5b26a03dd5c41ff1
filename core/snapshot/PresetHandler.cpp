#include "core/snapshot/PresetHandler.h"

#include "core/snapshot/SnapshotCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PresetHandler presetHandler;

namespace {

// A file that is missing, or a process out of descriptors or memory, may
// be opened at a later tick; anything else (no permission, a loop of
// links, ...) stays so.
bool openMayWork(int error)
{
	return error == ENOENT || error == EMFILE || error == ENFILE || error == ENOMEM;
}

} // namespace

PresetHandler::PresetHandler()
{
	// An image that never received a global block still sends three default rules.
	for (int f : {kFamilyOX, kFamilyOXQ, kFamilyOXIO, kFamilyOXIOB4})
		for (int rule = 0; rule < 3; ++rule)
			setDefaultTransformation(reinterpret_cast<Transformation*>(imageOf(f) + globalBlockOffset(f) +
			                                                           kRulesOffset + 8 * rule));
}

std::uint8_t* PresetHandler::imageOf(int f)
{
	switch (f)
	{
	case kFamilyOX:
		return imageOX;
	case kFamilyOXQ:
		return imageOXQ;
	case kFamilyOXIO:
		return imageOXIO;
	case kFamilyOXIOB4:
		return imageOXIOB4;
	default:
		return nullptr;
	}
}

const std::uint8_t* PresetHandler::imageOf(int f) const
{
	return const_cast<PresetHandler*>(this)->imageOf(f);
}

void PresetHandler::clearCaptureMarks()
{
	headerSeen = 0;
	globalSeen = 0;
	jackMask = 0;
	std::memset(pageMask, 0, sizeof pageMask);
}

int bytesCopiedByLoad(int type, int layoutVersion)
{
	const int f = familyOfType(type);
	if (f == kFamilyNone)
		return 0;
	// Types 0 and 1, and layouts before 11 of the other OX and OXQ models,
	// carry no meaningful global block: it keeps what the holder has.
	const bool withoutGlobal = (f == kFamilyOX || f == kFamilyOXQ) && (type <= 1 || layoutVersion <= 10);
	return withoutGlobal ? globalBlockOffset(f) : imageSize(f);
}

int PresetHandler::loadPresetFromBytes(const std::uint8_t* data, std::size_t size)
{
	refusalDetail[0] = '\0';
	if (size > 0 && data[0] == 0xFF)
		return kLoadNotASnapshot; // the mark of an unusable file, as the list reads it
	if (size < 3)
	{
		std::snprintf(refusalDetail, sizeof refusalDetail, "%zu byte%s", size, size == 1 ? "" : "s");
		return kLoadTooShort;
	}
	const int type = data[2] & 0x0F;
	const int f = familyOfType(type);
	if (f == kFamilyNone)
		return type;
	const std::size_t needed = static_cast<std::size_t>(bytesCopiedByLoad(type, data[0]));
	// A snapshot file is exactly an image: anything shorter than what is
	// copied would leave bytes undefined, anything longer is not a snapshot.
	if (size > static_cast<std::size_t>(imageSize(f)))
		return kLoadNotASnapshot;
	if (size < needed)
	{
		std::snprintf(refusalDetail, sizeof refusalDetail, "%zu of %d bytes", size, imageSize(f));
		return kLoadTooShort;
	}
	if (!checkSnapshotImage(data, type, needed, refusalDetail, sizeof refusalDetail))
		return kLoadOutOfRange;
	std::memcpy(imageOf(f), data, needed);
	return type;
}

int PresetHandler::loadPresetFromFile(const char* path, const OndixDevMem*)
{
	// Non-blocking, so that a named pipe in the folder cannot hang the GUI
	// thread; only regular files are snapshots.
	const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (fd < 0)
		return openMayWork(errno) ? kLoadCannotOpen : kLoadUnreadable;
	struct stat status
	{};
	if (::fstat(fd, &status) != 0)
	{
		::close(fd);
		return kLoadUnreadable;
	}
	if (!S_ISREG(status.st_mode))
	{
		::close(fd);
		return kLoadNotASnapshot;
	}
	// One byte more than the buffer holds tells an over-long file apart.
	std::uint8_t buffer[1024 + 1];
	std::size_t size = 0;
	while (size < sizeof buffer)
	{
		const ssize_t n = ::read(fd, buffer + size, sizeof buffer - size);
		if (n < 0 && errno == EINTR)
			continue;
		if (n < 0)
		{
			::close(fd);
			return kLoadUnreadable;
		}
		if (n == 0)
			break;
		size += static_cast<std::size_t>(n);
	}
	::close(fd);
	return loadPresetFromBytes(buffer, size);
}
