// The record of a firmware run's end whose page the user closed, on its own:
// the run's outcome and its codes are the test's, and what it says over the
// window is written down. Each `RunEndRecord` stands for one view's editor;
// the record they share is the module's.
#include "app/editor/RunEndRecord.h"
#include "core/state/SharedState.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct Said
{
	std::string text;
	bool held;
	bool operator==(const Said&) const = default;
};

void PrintTo(const Said& said, std::ostream* out)
{
	*out << '"' << said.text << (said.held ? "\" held" : "\" fading");
}

class RunEndAlone : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RunEndRecord::forget();
		oxuf.fwState = -1;
		oxuf.fwMessage = -1;
		fwf.updatedUnitUntold = 0;
	}
	void TearDown() override { SetUp(); }

	// A view's editor: its part, saying into `said`.
	std::unique_ptr<RunEndRecord> view()
	{
		return std::make_unique<RunEndRecord>(
		    [this](const char* text, bool held) {
			    said.push_back({text, held});
		    },
		    [this] { return outcome; });
	}

	// The user closed the run's page in `editor` while the run went on.
	void closePageDuringRun(RunEndRecord& editor)
	{
		outcome = std::nullopt;
		editor.pageClosed("OXIO");
	}

	std::optional<bool> outcome; // the run goes on (nothing), or ended failed or not
	std::vector<Said> said;
};

// The run goes on: its codes are the record's, for no page, and nothing is
// said; each way it can end is said once, and then the codes are a page's
// again.
TEST_F(RunEndAlone, EachEndIsSaidOnceItCameAndNotBefore)
{
	struct Case
	{
		const char* name;
		int state;   // the state code the run leaves at its end (-1 none)
		int message; // its last message code (-1 none)
		std::optional<bool> ended;
		Said end;
	};
	const Case cases[] = {
	    {"completed", -1, -1, false, {"Firmware Update Complete", false}},
	    {"completed with a message", -1, 2, false, {"Firmware Update Complete", false}},
	    {"failed, said by its state while the thread still ends",
	     1,
	     3,
	     std::nullopt,
	     {"OXIO update failed: This device is not supported by this version", true}},
	    {"failed, told by the ended run",
	     -1,
	     6,
	     true,
	     {"OXIO update failed: Error: Unplug / replug your MIDI Ondix.", true}},
	    {"failed, with the message given while it went on",
	     1,
	     -1,
	     true,
	     {"OXIO update failed: Firmware file is missing", true}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		said.clear();
		auto editor = view();
		closePageDuringRun(*editor);
		ASSERT_TRUE(editor->awaited());

		oxuf.fwState = 2; // programming
		oxuf.fwMessage = 4;
		EXPECT_TRUE(editor->serve());
		EXPECT_EQ(oxuf.fwState, -1) << "the run's state went to a page";
		EXPECT_EQ(oxuf.fwMessage, -1) << "the run's message went to a page";
		EXPECT_TRUE(editor->awaited());
		EXPECT_TRUE(said.empty());

		oxuf.fwState = c.state;
		oxuf.fwMessage = c.message;
		outcome = c.ended;
		EXPECT_TRUE(editor->serve());
		EXPECT_EQ(said, std::vector<Said>{c.end});
		EXPECT_FALSE(editor->awaited());

		// Over: a page's codes stay the page's, and nothing is said again.
		oxuf.fwState = 3;
		EXPECT_FALSE(editor->serve());
		EXPECT_EQ(oxuf.fwState, 3);
		EXPECT_EQ(said.size(), 1u);
	}
}

// A failed end is kept for the module's life, not a view's: the view it
// was said in says it again once attached again, and so does every view
// made anew since, until the user acts in any of them; after that no view
// says it. A completed end is said by no view opened after it.
TEST_F(RunEndAlone, AFailedEndIsSaidInEveryViewOpenedUntilTheUserActs)
{
	const Said failure{"OXIO update failed: Firmware file is missing", true};
	auto first = view();
	closePageDuringRun(*first);
	oxuf.fwMessage = 4;
	outcome = true;
	first->serve();
	ASSERT_EQ(said, std::vector<Said>{failure});

	first->opened();
	auto second = view();
	second->opened();
	auto third = view();
	third->opened();
	EXPECT_EQ(said, std::vector<Said>(4, failure));

	second->userActed();
	said.clear();
	first->opened();
	third->opened();
	view()->opened();
	EXPECT_TRUE(said.empty());

	// A completed end, come in a view made anew after the close, is not
	// said again by the next.
	auto closing = view();
	closePageDuringRun(*closing);
	closing.reset();
	auto anew = view();
	outcome = false;
	EXPECT_TRUE(anew->serve());
	view()->opened();
	anew->opened();
	EXPECT_EQ(said, (std::vector<Said>{{"Firmware Update Complete", false}}));
}

// A page closed once its run has ended, or after a run that ended earlier,
// awaits nothing: the codes stay for a page and nothing is said. A new
// run's close starts afresh: an earlier failure not acted on is no longer
// said, and its message is not this run's.
TEST_F(RunEndAlone, OnlyAPageClosedWhileItsRunGoesOnAwaitsItsEnd)
{
	auto editor = view();
	for (const bool failed : {false, true})
	{
		outcome = failed;
		editor->pageClosed("OXIO");
		EXPECT_FALSE(editor->awaited());
		oxuf.fwState = 1;
		EXPECT_FALSE(editor->serve());
		EXPECT_EQ(oxuf.fwState, 1);
		oxuf.fwState = -1;
	}
	EXPECT_TRUE(said.empty());

	closePageDuringRun(*editor);
	oxuf.fwMessage = 5;
	outcome = true;
	editor->serve();
	ASSERT_EQ(said.size(), 1u);

	outcome = std::nullopt;
	editor->pageClosed("OXQ2");
	editor->opened();
	EXPECT_EQ(said.size(), 1u) << "the earlier failure is said for the new run";
	outcome = true;
	editor->serve();
	EXPECT_EQ(said.back(), (Said{"OXQ2 update failed", true}));
}

// Two units of the updated model came back together: said, held, once the
// run has ended and after the end of a run whose page was closed (in the
// same tick), which it would otherwise be shown under; then no more.
TEST_F(RunEndAlone, TheUpdatedUnitNotToldApartIsSaidOnceAfterTheRunsEnd)
{
	auto editor = view();
	closePageDuringRun(*editor);
	fwf.updatedUnitUntold = 0x203; // an OXIO
	for (int tick = 0; tick < 2; ++tick)
	{
		editor->serve();
		editor->serveUntoldUpdatedUnit();
	}
	EXPECT_TRUE(said.empty()) << "said while the run goes on";
	EXPECT_EQ(fwf.updatedUnitUntold, 0x203);

	outcome = false;
	editor->serve();
	editor->serveUntoldUpdatedUnit();
	ASSERT_EQ(said.size(), 2u);
	EXPECT_EQ(said[0], (Said{"Firmware Update Complete", false}));
	EXPECT_EQ(said[1].text.rfind("OXIO updated, but not told apart from another OXIO", 0), 0u)
	    << said[1].text;
	EXPECT_TRUE(said[1].held);
	EXPECT_EQ(fwf.updatedUnitUntold, 0);

	editor->serveUntoldUpdatedUnit();
	view()->serveUntoldUpdatedUnit();
	EXPECT_EQ(said.size(), 2u);
}

} // namespace
