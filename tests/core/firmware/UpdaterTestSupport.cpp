/*
 * Gives each updater test its own HOME and firmware folder, writes enciphered images there, and
 * reads back the log and the listener's recorded events. Queued reports are drained only when a
 * test or a platform query asks, so a unit's departure is noted at that moment.
 */
#include "tests/core/firmware/UpdaterTestSupport.h"

#include "core/link/UnitCommands.h"
#include "core/services/QV_Paths.h"
#include "core/state/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <unistd.h>

namespace fwtest {

namespace {
int treeCounter = 0;
}

TempTree::TempTree()
{
	// The process id separates concurrent runs and the counter separates trees within one run; a
	// leftover folder under a reused id is cleared next.
	root = fs::temp_directory_path() /
	       ("nb-fwupd-" + std::to_string(::getpid()) + "-" + std::to_string(++treeCounter));
	fs::remove_all(root);
	fs::create_directories(home());
	fs::create_directories(firmware());
	::setenv("HOME", home().c_str(), 1);
	QV_Paths::Get().forget();
}

TempTree::~TempTree()
{
	fs::remove_all(root);
	QV_Paths::Get().forget();
}

std::string TempTree::log() const
{
	std::ifstream in(home() / ".QuartzVale" / "OXC_log.txt");
	std::stringstream s;
	s << in.rdbuf();
	return s.str();
}

void writeImage(const fs::path& firmware, const std::string& model, const std::string& colour,
                const std::string& text)
{
	fs::create_directories(firmware / model);
	const std::vector<uint8_t> image = encipherFirmwareText(text, firmwareKey());
	std::ofstream(firmware / model / (colour + ".hex"), std::ios::binary)
	    .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
}

void UnitsOnTheBus::deliver()
{
	QV_HID_Packet packet;
	while (outq.pop(packet))
	{
		written.push_back(packet);
		// try_emplace keeps the first departure time, so a repeated button report does not
		// postpone it. With leavesAfterMs at 5, the unit leaves 5000 microseconds after this
		// drain.
		if (packet.report[0] == UnitCommand::kProgramButton)
			leavesAtMicros_.try_emplace(unitKeyAt(packet.device & 0xFF),
			                            Clock::nowMicros() + leavesAfterMs * 1000);
	}
}

bool UnitsOnTheBus::left(const UnitKey& key)
{
	deliver();
	const auto it = leavesAtMicros_.find(key);
	return it != leavesAtMicros_.end() && Clock::nowMicros() >= it->second;
}

std::vector<int> RecordingListener::states() const
{
	std::vector<int> out;
	// The tag is dropped before parsing, so "S-1" yields -1.
	for (const std::string& e : events())
		if (e[0] == 'S')
			out.push_back(std::stoi(e.substr(1)));
	return out;
}

std::vector<int> RecordingListener::messages() const
{
	std::vector<int> out;
	for (const std::string& e : events())
		if (e[0] == 'M')
			out.push_back(std::stoi(e.substr(1)));
	return out;
}

void expectLogInOrder(const std::string& log, const std::vector<std::string>& texts)
{
	size_t from = 0;
	for (const std::string& t : texts)
	{
		const size_t at = log.find(t, from);
		EXPECT_NE(at, std::string::npos) << "missing or out of order in the log: " << t << "\nlog:\n" << log;
		// EXPECT_NE does not end the function, and npos must not reach the addition below.
		if (at == std::string::npos)
			return;
		// Searching resumes past the match, so a text listed twice must occur twice.
		from = at + t.size();
	}
}

} // namespace fwtest
