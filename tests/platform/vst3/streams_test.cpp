// The stream reader and the memory stream: states are read from host
// streams that may end early.
#include "platform/vst3/hosting/memorystream.h"
#include "platform/vst3/sdk/streamer.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

TEST(IBStreamer, WritesLittleEndianAndReadsBack)
{
	auto stream = owned<MemoryStream>();
	IBStreamer out(stream.get());
	ASSERT_TRUE(out.writeInt32(0x01020304) && out.writeFloat(0.25f) && out.writeInt8(-2) &&
	            out.writeDouble(-1.5) && out.writeInt16(0x0506) && out.writeInt64(-7));
	const std::vector<char>& bytes = stream->bytes();
	// The fields follow each other without padding, 27 bytes in all.
	ASSERT_EQ(bytes.size(), 4u + 4 + 1 + 8 + 2 + 8);
	// 0x01020304 is stored from its low byte up as 4, 3, 2, 1. 0.25f has the bits 0x3E800000,
	// which gives 0, 0, 80, 3E.
	EXPECT_EQ(std::vector<char>(bytes.begin(), bytes.begin() + 8),
	          (std::vector<char>{4, 3, 2, 1, 0, 0, char(0x80), 0x3E}));

	// Writing left the position at the end; without this the first read would find nothing.
	stream->rewind();
	IBStreamer in(stream.get());
	int32 i = 0;
	float f = 0;
	int8 b = 0;
	double d = 0;
	int16 s = 0;
	int64 l = 0;
	ASSERT_TRUE(in.readInt32(i) && in.readFloat(f) && in.readInt8(b) && in.readDouble(d) && in.readInt16(s) &&
	            in.readInt64(l));
	EXPECT_EQ(i, 0x01020304);
	EXPECT_EQ(f, 0.25f);
	EXPECT_EQ(b, -2);
	EXPECT_EQ(d, -1.5);
	EXPECT_EQ(s, 0x0506);
	EXPECT_EQ(l, -7);
}

TEST(IBStreamer, ShortReadFailsAndLeavesTheValue)
{
	auto stream = owned<MemoryStream>(std::vector<char>{1, 2, 3});
	IBStreamer in(stream.get());
	int32 value = 42;
	// Four bytes are wanted and three are there; the value must not be half overwritten.
	EXPECT_FALSE(in.readInt32(value));
	EXPECT_EQ(value, 42);

	stream->rewind();
	EXPECT_FALSE(in.skip(4));
	stream->rewind();
	// Skipping exactly to the end is allowed, and only the next read fails.
	EXPECT_TRUE(in.skip(3));
	uint8 byte = 9;
	EXPECT_FALSE(in.readUInt8(byte));
	EXPECT_EQ(byte, 9);
}

TEST(IBStreamer, NoStreamFailsEveryCall)
{
	// A reader without a stream is legal to make; its calls return false instead of following the
	// null pointer.
	IBStreamer none(nullptr);
	float f = 1;
	EXPECT_FALSE(none.readFloat(f));
	EXPECT_FALSE(none.writeFloat(f));
}

TEST(MemoryStream, ReadsPastTheEndAreShortNotErrors)
{
	auto stream = owned<MemoryStream>(std::vector<char>{1, 2, 3, 4, 5});
	char buffer[8] = {};
	int32 got = -1;
	EXPECT_EQ(stream->read(buffer, 3, &got), kResultOk);
	EXPECT_EQ(got, 3);
	// Only two of the eight bytes are left. The call still succeeds, so a caller learns of the end
	// from the count, not from the result.
	EXPECT_EQ(stream->read(buffer, 8, &got), kResultOk);
	EXPECT_EQ(got, 2);
	// This read starts at the front of the buffer again, so it holds 4, 5.
	EXPECT_EQ(buffer[1], 5);
	EXPECT_EQ(stream->read(buffer, 8, &got), kResultOk);
	EXPECT_EQ(got, 0);
	EXPECT_EQ(stream->read(buffer, -1, &got), kInvalidArgument);
}

TEST(MemoryStream, SeekModesAndWritesBeyondTheEnd)
{
	auto stream = owned<MemoryStream>();
	int64 pos = -1;
	// Seeking past the end of an empty stream is allowed; the write that follows fills the gap
	// with four zeros and puts 7 behind them. It also accepts a null count.
	EXPECT_EQ(stream->seek(4, IBStream::kIBSeekSet, &pos), kResultOk);
	char byte = 7;
	EXPECT_EQ(stream->write(&byte, 1, nullptr), kResultOk);
	EXPECT_EQ(stream->bytes(), (std::vector<char>{0, 0, 0, 0, 7}));
	// The size is 5, so two back from the end is 3; one further is 4.
	EXPECT_EQ(stream->seek(-2, IBStream::kIBSeekEnd, &pos), kResultOk);
	EXPECT_EQ(pos, 3);
	EXPECT_EQ(stream->seek(1, IBStream::kIBSeekCur, &pos), kResultOk);
	EXPECT_EQ(pos, 4);
	// 4 - 5 would be before the start. This seek and the one with the unknown mode 3 leave the
	// position at 4.
	EXPECT_EQ(stream->seek(-5, IBStream::kIBSeekCur, &pos), kInvalidArgument);
	EXPECT_EQ(stream->seek(0, 3, &pos), kInvalidArgument);
	EXPECT_EQ(stream->tell(&pos), kResultOk);
	EXPECT_EQ(pos, 4);
	int64 size = 0;
	EXPECT_EQ(stream->getStreamSize(size), kResultOk);
	EXPECT_EQ(size, 5);
}

TEST(MemoryStream, AnswersStreamAttributesOnlyWhenGiven)
{
	auto stream = owned<MemoryStream>();
	// The same object refuses the interface until enableAttributes is called, so its answer
	// changes during its life.
	EXPECT_FALSE(queryPtr<IStreamAttributes>(stream->unknown()));
	stream->enableAttributes("song.vstpreset").setString(PresetAttributes::kStateType, u"Project");
	auto attributes = queryPtr<IStreamAttributes>(stream->unknown());
	ASSERT_TRUE(attributes);
	String128 name;
	EXPECT_EQ(attributes->getFileName(name), kResultTrue);
	EXPECT_EQ(std::u16string(name), u"song.vstpreset");
	TChar type[16];
	// The size is in bytes, 32 here, not the 16 characters of the array.
	EXPECT_EQ(attributes->getAttributes()->getString(PresetAttributes::kStateType, type, sizeof(type)),
	          kResultTrue);
	EXPECT_EQ(std::u16string(type), u"Project");
}

} // namespace
