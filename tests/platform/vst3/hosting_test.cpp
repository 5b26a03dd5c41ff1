// The host-side objects our test host hands to the module.
#include "platform/vst3/hosting/attributelist.h"
#include "platform/vst3/hosting/eventlist.h"
#include "platform/vst3/hosting/hostapplication.h"
#include "platform/vst3/hosting/module.h"
#include "platform/vst3/hosting/parameterchanges.h"
#include "platform/vst3/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

TEST(HostAttributeList, StringsAreCutToTheBufferSizeInBytes)
{
	auto list = owned<HostAttributeList>();
	ASSERT_EQ(list->setString("Text", u"abcdef"), kResultTrue);
	// Filled with x, so the terminator has to come from getString. The size counts bytes: 8 bytes
	// are four TChars, which leaves room for "abc" and the terminator.
	TChar small[4] = {u'x', u'x', u'x', u'x'};
	EXPECT_EQ(list->getString("Text", small, sizeof(small)), kResultTrue);
	EXPECT_EQ(std::u16string(small), u"abc");
	TChar one[1] = {u'x'};
	// One byte cannot hold even a single two-byte TChar, so not even an empty string would fit.
	EXPECT_EQ(list->getString("Text", one, 1), kInvalidArgument);
}

TEST(HostAttributeList, ValuesKeepTheirTypes)
{
	auto list = owned<HostAttributeList>();
	list->setInt("i", -5);
	list->setFloat("f", 0.5);
	// The zero in the middle shows that binary data is kept by its size and does not end at a zero
	// byte.
	const char data[3] = {1, 0, 2};
	list->setBinary("b", data, sizeof(data));
	int64 i = 0;
	double f = 0;
	const void* bytes = nullptr;
	uint32 size = 0;
	EXPECT_EQ(list->getInt("i", i), kResultTrue);
	EXPECT_EQ(i, -5);
	EXPECT_EQ(list->getFloat("f", f), kResultTrue);
	EXPECT_EQ(f, 0.5);
	// getBinary gives out a pointer and a size instead of filling a buffer, so the list has to
	// outlive the use of bytes.
	EXPECT_EQ(list->getBinary("b", bytes, size), kResultTrue);
	ASSERT_EQ(size, 3u);
	EXPECT_EQ(std::memcmp(bytes, data, 3), 0);
	// Asking for another type or a missing key fails.
	EXPECT_EQ(list->getFloat("i", f), kResultFalse);
	EXPECT_EQ(list->getInt("missing", i), kResultFalse);
	// A null key is an invalid argument, whereas a key that is merely absent gives kResultFalse.
	EXPECT_EQ(list->setInt(nullptr, 1), kInvalidArgument);
}

TEST(HostApplication, CreatesMessagesAndAttributeListsOnlyWithMatchingIds)
{
	auto host = owned<HostApplication>("Test Host");
	String128 name;
	EXPECT_EQ(host->getName(name), kResultTrue);
	EXPECT_EQ(std::u16string(name), u"Test Host");

	TUID message, list;
	IMessage::iid.toTUID(message);
	IAttributeList::iid.toTUID(list);
	void* obj = nullptr;
	// The first id names the class to create, the second the interface wanted from it.
	ASSERT_EQ(host->createInstance(message, message, &obj), kResultTrue);
	// createInstance hands over a reference; adopt keeps it without adding another, so the message
	// goes away with created.
	auto created = IPtr<IMessage>::adopt(static_cast<IMessage*>(obj));
	created->setMessageID("TextMessage");
	EXPECT_STREQ(created->getMessageID(), "TextMessage");
	ASSERT_NE(created->getAttributes(), nullptr);

	ASSERT_EQ(host->createInstance(list, list, &obj), kResultTrue);
	static_cast<IAttributeList*>(obj)->release();

	// Non-null again, to prove that a mismatch of class and interface stores null.
	obj = reinterpret_cast<void*>(1);
	EXPECT_EQ(host->createInstance(message, list, &obj), kResultFalse);
	EXPECT_EQ(obj, nullptr);
}

TEST(ParameterChanges, OneQueuePerParameterWithOrderedPoints)
{
	auto changes = owned<ParameterChanges>(1);
	int32 index = -1;
	IParamValueQueue* gain = changes->addParameterData(0, index);
	ASSERT_NE(gain, nullptr);
	EXPECT_EQ(index, 0);
	// The list was made with 1, yet a second parameter still gets its queue at index 1, so that
	// number is no limit.
	IParamValueQueue* bypass = changes->addParameterData(2, index);
	EXPECT_EQ(index, 1);
	// A known id gives back its existing queue and index. The pointer also has to stay the same
	// although another queue was added in between.
	EXPECT_EQ(changes->addParameterData(0, index), gain);
	EXPECT_EQ(index, 0);
	EXPECT_EQ(changes->getParameterCount(), 2);
	EXPECT_EQ(changes->getParameterData(2), nullptr);

	int32 point = -1;
	gain->addPoint(100, 0.5, point);
	// Points are kept sorted by offset, so 10 goes in front of 100 and gets index 0.
	gain->addPoint(10, 0.1, point);
	EXPECT_EQ(point, 0);
	// Offset 100 already has a point, now at index 1; its value is replaced and the count stays at
	// two.
	gain->addPoint(100, 0.7, point);
	EXPECT_EQ(point, 1);
	EXPECT_EQ(gain->getPointCount(), 2);
	int32 offset = 0;
	ParamValue value = 0;
	ASSERT_EQ(gain->getPoint(1, offset, value), kResultTrue);
	EXPECT_EQ(offset, 100);
	EXPECT_EQ(value, 0.7);
	EXPECT_EQ(gain->getPoint(2, offset, value), kResultFalse);
	EXPECT_EQ(bypass->getParameterId(), 2u);

	// A cleared list hands out its queues again, emptied.
	changes->clear();
	EXPECT_EQ(changes->getParameterCount(), 0);
	// The first queue object is used again for id 5, so a queue pointer kept across clear() may
	// now belong to another parameter.
	EXPECT_EQ(changes->addParameterData(5, index), gain);
	EXPECT_EQ(gain->getPointCount(), 0);
}

TEST(EventList, CopiesEventsUpToItsCapacity)
{
	// The capacity is one event, and here it is a hard limit: the second event is refused, not
	// stored by growing.
	auto events = owned<EventList>(1);
	Event on = EventList::noteOn(3, 0, 60, 0.8f);
	EXPECT_EQ(events->addEvent(on), kResultTrue);
	Event off = EventList::noteOff(5, 0, 60);
	EXPECT_EQ(events->addEvent(off), kResultFalse);
	Event out{};
	ASSERT_EQ(events->getEvent(0, out), kResultTrue);
	EXPECT_EQ(out.type, Event::kNoteOnEvent);
	EXPECT_EQ(out.sampleOffset, 3);
	EXPECT_EQ(out.noteOn.pitch, 60);
	EXPECT_FLOAT_EQ(out.noteOn.velocity, 0.8f);
	EXPECT_EQ(events->getEvent(1, out), kInvalidArgument);
}

TEST(ModuleLoader, BundlePathLeadsToTheBinaryInside)
{
	namespace fs = std::filesystem;
	// The process id keeps test programs that run at the same time out of each other's folder.
	fs::path dir = fs::temp_directory_path() / ("nb-vst3-bundle-" + std::to_string(::getpid()));
	// Only the bundle folder is made, without Contents, so that the load further down has no
	// binary to find.
	fs::create_directories(dir / "Thing.vst3");
	std::string expected =
	    (dir / "Thing.vst3/Contents").string() + "/" + Hosting::architectureFolder() + "/Thing.so";
	EXPECT_EQ(Hosting::moduleBinaryPath((dir / "Thing.vst3").string()), expected);
	// A trailing slash must not hide the bundle's name, from which Thing.so is made.
	EXPECT_EQ(Hosting::moduleBinaryPath((dir / "Thing.vst3").string() + "/"), expected);
	EXPECT_EQ(Hosting::moduleBinaryPath("/some/where/lib.so"), "/some/where/lib.so");

	// A bundle without a binary is refused with a reason.
	std::string error;
	EXPECT_EQ(Hosting::Module::load((dir / "Thing.vst3").string(), error), nullptr);
	EXPECT_NE(error.find("cannot load"), std::string::npos);
	fs::remove_all(dir);
}

struct Utf8Case
{
	const char* name;
	std::string utf8;
	std::u16string utf16;
};

TEST(Strings, Utf8AndUtf16RoundTrip)
{
	// The two-byte case by hand: C3 gives the bits 3 and A4 the bits 24 (hex), and 3 * 40 + 24 is
	// E4. U+1F3B9 lies above FFFF, so it takes two UTF-16 units, D83C and DFB9, but four UTF-8
	// bytes.
	const Utf8Case cases[] = {
	    {"ascii", "Gain", u"Gain"},
	    {"two bytes", "\xC3\xA4", u"\u00E4"},
	    {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
	    {"surrogate pair", "\xF0\x9F\x8E\xB9", u"\U0001F3B9"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(toUtf16(c.utf8), c.utf16) << c.name;
		EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.name;
	}
}

TEST(Strings, MalformedInputBecomesReplacementCharacters)
{
	// The literal is split because a hex escape takes in all hex digits that follow, and b is one.
	EXPECT_EQ(toUtf16("a\xFF"
	                  "b"),
	          u"a\uFFFDb");
	// A sequence cut short gives one replacement character for each of its bytes.
	EXPECT_EQ(toUtf16("\xE2\x82"), u"\uFFFD\uFFFD");
	// C0 AF is an overlong form of the slash; it must not decode to one.
	EXPECT_EQ(toUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
	// Half a surrogate pair is no character, so it becomes U+FFFD, which is EF BF BD in UTF-8.
	EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Strings, BoundedCopiesNeverSplitASurrogatePair)
{
	TChar buffer[3];
	// Three units hold two and the terminator. The pair would need units two and three, so it is
	// dropped whole and only "a" is copied.
	EXPECT_EQ(copyUtf16(buffer, 3, std::u16string_view(u"a\U0001F3B9")), 1u);
	EXPECT_EQ(std::u16string(buffer), u"a");
	EXPECT_EQ(copyUtf16(buffer, 3, std::u16string_view(u"abcd")), 2u);
	EXPECT_EQ(std::u16string(buffer), u"ab");
	char ascii[4];
	copyAscii(ascii, sizeof(ascii), "abcdef");
	EXPECT_STREQ(ascii, "abc");
}

TEST(Strings, NumbersUseADecimalPointAndSkipBlanksAndPlus)
{
	EXPECT_EQ(formatFixed(-6.0206, 2), "-6.02");
	double value = 0;
	// Leading blanks and the plus are skipped, and the unit behind the number is ignored.
	EXPECT_TRUE(parseNumber("  +6.5dB", value));
	EXPECT_EQ(value, 6.5);
	EXPECT_FALSE(parseNumber("dB", value));
	EXPECT_FALSE(parseNumber("", value));
}

} // namespace
