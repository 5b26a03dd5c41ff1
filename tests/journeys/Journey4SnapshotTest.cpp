// Journey 4: on an OXQ, "New", a typed name and Return save the unit's memory
// as a snapshot; another pedal type changes the unit; loading the snapshot
// sends it back, and the unit's memory equals the file again.
#include "tests/journeys/JourneyReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace journey;

namespace {

// The OXQ family's image: header, four jack blocks of per-jack bytes and
// four pages of 48 bytes, the global block.
constexpr size_t kImageSize = 860;
constexpr int kJacks = 4, kPages = 4, kPageSize = 48, kPerJack = 8;
size_t jackBlock(int jack) { return 8 + 200 * static_cast<size_t>(jack); }

Bytes readFile(const std::filesystem::path& path)
{
	std::ifstream in(path, std::ios::binary);
	return Bytes(std::istreambuf_iterator<char>(in), {});
}

// What loading the file sends to a unit of layout 13 without model bits on
// firmware 2.9: the header's switches, its channel bytes, then per jack its
// four pages and its per-jack bytes, and the connect command for jack 1.
std::vector<Bytes> loadReports(const Bytes& file)
{
	std::vector<Bytes> r = {command(82, static_cast<float>(file[3] & 0x08)),
	                        command(94, static_cast<float>(file[3] & 0x40)), command(90, file[4] / 127.f),
	                        raw({0x89, 0, 0, 0, file[6], file[7]})};
	for (int j = 0; j < kJacks; ++j)
	{
		for (int p = 0; p < kPages; ++p)
		{
			Bytes page = {0x80, static_cast<uint8_t>(j), static_cast<uint8_t>(p), 0};
			const auto at = file.begin() + static_cast<long>(jackBlock(j) + kPerJack + kPageSize * p);
			page.insert(page.end(), at, at + kPageSize);
			r.push_back(raw(page));
		}
		Bytes perJack = {0x8E, static_cast<uint8_t>(j), 0, 0};
		const auto at = file.begin() + static_cast<long>(jackBlock(j));
		perJack.insert(perJack.end(), at, at + kPerJack);
		r.push_back(raw(perJack));
	}
	r.push_back(command(1, 1.f / 127.f, 3));
	return r;
}

// The snapshot list has read its folder and selected the saved snapshot.
bool listsTheSnapshot(const Control& list) { return list.shown && list.caption == "Journey four"; }

} // namespace

class Journey4Snapshot : public testing::TestWithParam<Size>
{};

TEST_P(Journey4Snapshot, SavedLoadedAndTheImageEqualsTheFileAgain)
{
	JourneyHost host("journey4-snapshot", GetParam());
	host.start("OXQ");
	host.waitFor("edtr");
	waitCurrentUnitServed(host);
	const Bytes original = host.sim().image(0);
	ASSERT_EQ(original.size(), kImageSize);
	ASSERT_EQ(original[jackBlock(0) + 2], 0) << "jack 1 starts with an expression pedal";

	// The snapshot page; "New" opens the name dialog.
	expectReceived(
	    host, 0, [&] { host.click("vprs"); }, {command(120, 0.f, 3)}, "snapshot page");
	host.click("svcf");
	host.waitFor("ok");
	host.type("Journey four");
	settle(host, GetParam());
	host.screenshot("name");

	// Return saves: the unit is asked for its memory, the file is written.
	const std::filesystem::path file =
	    host.home() / ".QuartzVale" / "MIDI_ONDIX" / "Snapshots" / "OXQ" / "Journey four.oxp";
	expectReceived(
	    host, 0, [&] { host.key("Return"); }, {command(96, 0.f)}, "save");
	ASSERT_TRUE(host.waitUntil([&] { return readFile(file).size() == kImageSize; })) << file;
	const Bytes saved = readFile(file);
	EXPECT_EQ(saved, original) << "the snapshot is the unit's memory";
	host.waitFor("prsm", 0, listsTheSnapshot);
	EXPECT_TRUE(host.waitUntil([&] {
		for (const Control& c : host.controls())
			if (c.cls == "QVNotification" && c.shown && c.caption == "Snapshot Saved")
				return true;
		return false;
	})) << "the message line says the snapshot is saved";
	settle(host, GetParam());
	host.screenshot("saved");

	// Another pedal type on jack 1: a footswitch.
	expectReceived(
	    host, 0, [&] { host.click("edtr"); }, {command(120, 0.f, 0), command(67, 0.f, 0)}, "jack page");
	const Control footswitch = host.waitFor(
	    "10", 0, [](const Control& c) { return c.shown && c.cls == "PedSelectorTile" && c.value == 3; });
	expectReceived(
	    host, 0, [&] { host.clickAt(footswitch.cx(), footswitch.cy()); }, {command(10, 3.f / 127.f)},
	    "footswitch");
	ASSERT_TRUE(host.waitUntil([&] { return host.sim().image(0)[jackBlock(0) + 2] == 3; }));
	EXPECT_NE(host.sim().image(0), saved);
	host.waitFor("10", 0,
	             [](const Control& c) { return c.shown && c.cls == "PedSelector" && c.value > 2.5 / 127; });
	settle(host, GetParam());
	host.screenshot("footswitch");

	// The snapshot loaded with a double click on its row: 25 reports, then
	// the jack page again; the unit's memory equals the file.
	host.click("vprs");
	const Control list = host.waitFor("prsm", 0, listsTheSnapshot);
	const int rowY = list.top + (list.bottom - list.top) / 16;
	const int rowX = list.left + (list.right - list.left) / 4;
	std::vector<Bytes> expected = loadReports(saved);
	expected.push_back(command(120, 0.f, 0));
	expected.push_back(command(67, 0.f, 0));
	expectReceived(
	    host, 0, [&] { host.doubleClickAt(rowX, rowY); }, expected, "load");
	EXPECT_EQ(host.sim().image(0), saved);
	host.waitFor("10", 0,
	             [](const Control& c) { return c.shown && c.cls == "PedSelector" && c.value < 0.5 / 127; });
	settle(host, GetParam());
	host.screenshot("loaded");

	host.stop();
	EXPECT_EQ(host.imageFile(0), saved);
	EXPECT_EQ(readFile(file), saved) << "loading leaves the file as it was";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Journey4Snapshot, testing::Values(kSmall, kLarge),
                         [](const auto& info) { return sizeName(info.param); });
