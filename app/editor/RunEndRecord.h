#pragma once
// What a firmware run's end leaves for the window to say. The end of a run
// whose page the user closed while it went on: its record is the module's
// (`unseenRunEnd`, one per process, as the run is), so that a view the host
// made anew says it all the same; "Firmware Update Complete", fading, once,
// or "<model> update failed: <the run's last message>", held, and said again
// by every view opened until the user acts in one (the unit may sit in its
// boot loader). Until that end comes, the run's texts go to no firmware page
// opened since. And the updated unit that came back together with another
// of its model, so that neither was named (`fwf.updatedUnitUntold`, set by
// the link): said once the run has ended and its end was said.
// Each editor holds a `RunEndRecord`, which its tick serves and which says
// over the window through the one call its owner gives it, the window's
// notice. GUI thread only.

#include <functional>
#include <optional>
#include <string>
#include <utility>

// The record, kept for the module's life. Only `RunEndRecord` reads and
// writes it; the module's reset of its records sets it back
// (`RunEndRecord::forget`).
struct UnseenRunEnd
{
	bool pending = false; // the run goes on
	bool failed = false;  // it failed, and the user has not acted since
	int message = -1;
	std::string model; // the run's unit, by its model as its page named it ("OXIO")
};

UnseenRunEnd& unseenRunEnd();

class RunEndRecord
{
public:
	// Shows `text` over the window: `held` until the user acts, otherwise
	// fading.
	using Say = std::function<void(const char* text, bool held)>;
	// How the run stands: nothing while it goes on; once it ended, whether
	// it failed.
	using Outcome = std::function<std::optional<bool>()>;

	RunEndRecord(Say say, Outcome outcome) : say(std::move(say)), outcome(std::move(outcome)) {}

	// The firmware updater's run, for `Outcome`.
	static std::optional<bool> updaterOutcome();
	// The record as at load, for the module's reset.
	static void forget();

	// The user closed the page that held the run, which named its unit
	// `model`: a run that goes on says its end once it comes.
	void pageClosed(const char* model);
	// An end is awaited: the run's texts and percent go to no page.
	bool awaited() const { return end.pending; }
	// The tick: the run's message and state codes taken for its end, and
	// the end said once it came. False, nothing taken, when no end is
	// awaited (the codes are a page's).
	bool serve();
	// A view opened: a failed end the user has not acted on since is said
	// from its first frame.
	void opened();
	// The tick: two units of the updated model came back together, said
	// once the run has ended (after the end above, which it would otherwise
	// be shown under).
	void serveUntoldUpdatedUnit();
	// The user acted in a view: a failed end has been seen.
	void userActed() { end.failed = false; }

private:
	Say say;
	Outcome outcome;
	UnseenRunEnd& end = unseenRunEnd();

	void sayFailure();
};
