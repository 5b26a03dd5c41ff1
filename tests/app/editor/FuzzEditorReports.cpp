// Unit reports straight into the report dispatch of a headless, connected
// editor, with any unit index, as a unit (or a broken queue) could send them.
//
// Input: 3 bytes of set-up, then records of 66 bytes.
//   byte 0      bits 0-1 units open - 1, bits 2-3 current unit, bit 4 follow,
//               bit 5 start-up still counting, bit 6 a firmware update runs
//   byte 1      the page shown (0 to 6; others keep the jack page)
//   byte 2      the current jack
//   record      byte 0: the unit index as a signed byte; byte 1: bits 0-1
//               clock step before it (0, 0.2, 0.6 or 2 s), bit 2 an editor
//               tick after it; then the 64-byte report
#include "tests/app/editor/HeadlessEditor.h"
#include "tests/app/editor/LoadedModuleRecords.h"
#include "tests/core/FuzzHome.h"
#include "tests/core/state/TestClock.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

std::int64_t clockNow = 0;
testclock::HandClock fuzzClock(clockNow);

constexpr std::size_t kSetUp = 3;
constexpr std::size_t kRecord = 66;

// Every input starts from the module as loaded, so that a failing input fails
// alone: the program-wide records, the clock, the editor's class-wide mode
// and the files an earlier input wrote.
void resetModule()
{
	editor_test::resetLoadedModuleRecords();
	clockNow = 0;
	editor_test::HeadlessEditor::takeCommands();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
	// The data log goes to the desktop folder, the value log to the working folder.
	fuzzsupport::absoluteArguments(argc, argv);
	const auto& home = fuzzsupport::useTemporaryHome("nb-fuzz-editor-reports");
	if (chdir(home.c_str()) != 0)
		return 1;
	Clock::install(&fuzzClock);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < kSetUp)
		return 0;
	resetModule();
	editor_test::HeadlessEditor h;
	if (!h.attach())
		return 0;
	Editor& e = *h.editor;
	const std::uint8_t flags = data[0];
	oxuf.numOpened = (flags & 3) + 1;
	oxuf.curDevice = (flags >> 2) & 3;
	oxuf.follow = (flags >> 4) & 1;
	oxuf.startupCount = flags & 0x20 ? oxuf.numOpened.load() : -1;
	fwf.updateRunning = (flags >> 6) & 1;
	oxuf.curJack = data[2] & 3;
	resetCurrentVersion();
	h.tick();
	if (data[1] <= kPageOptions)
		e.showPage(static_cast<OX_Pages>(data[1]), -1);

	for (std::size_t at = kSetUp; at + kRecord <= size; at += kRecord)
	{
		static constexpr std::int64_t kSteps[4] = {0, 200000, 600000, 2000000};
		const std::uint8_t control = data[at + 1];
		clockNow += kSteps[control & 3];
		packetBuf report;
		std::memcpy(report.data, data + at + 2, sizeof report.data);
		e.processBuf(static_cast<std::int8_t>(data[at]), report);
		if (control & 4)
			h.tick();
	}
	h.tick();
	editor_test::HeadlessEditor::takeCommands();
	fwf.updateRunning = 0;
	return 0;
}
