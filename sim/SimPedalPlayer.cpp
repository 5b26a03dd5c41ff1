/*
 * Turns a scripted pedal curve into position reports injected into a simulated unit. Text becomes
 * a PedalScript, valueAt reads the curve at a moment, and pedalReport packs that value in the form
 * the unit's firmware version calls for. A player joins the two in look, which either its own
 * thread or a caller of playUntilNow drives, and in both cases only after the unit has seen a
 * connect. The lock guards the stop flag alone, so the state that look keeps belongs to whichever
 * of the two drivers is in use.
 */
#include "sim/SimPedalPlayer.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace nbsim {

namespace {

using Clock = std::chrono::steady_clock;

// How often a standing pedal's value is sent again, quietly.
constexpr std::chrono::milliseconds kRepeat(500);

// True from version 2.8 on: 2.7 is old, while 2.8 and 3.0 are new.
bool newForm(const SimUnit& unit)
{
	const auto& v = unit.config().version;
	return v[0] > 2 || (v[0] == 2 && v[1] >= 8);
}

std::vector<PedalSegment> steps(std::initializer_list<float> values, int ms)
{
	std::vector<PedalSegment> out;
	for (float v : values)
		out.push_back({v, ms, false});
	return out;
}

} // namespace

long long PedalScript::length() const
{
	long long total = 0;
	for (const PedalSegment& s : segments)
		total += s.ms;
	return total;
}

// Walks the segments, taking each length off `ms` until the rest falls inside one. In "sweep" at
// 3000 ms, the jump and the first ramp leave 1000 of 2000 ms in the ramp from 1 to 0, which gives
// 0.5.
float PedalScript::valueAt(long long ms) const
{
	if (segments.empty())
		return 0.f;
	const long long total = length();
	// The test for a total above zero keeps a loop of empty segments from dividing by zero.
	if (loop && total > 0)
		ms %= total;
	float previous = 0.f;
	for (const PedalSegment& s : segments)
	{
		// A segment of length 0 never passes this test; it only sets the value from which the next
		// ramp starts.
		if (ms < s.ms)
			return s.ramp ? previous + (s.value - previous) * static_cast<float>(ms) / s.ms : s.value;
		ms -= s.ms;
		previous = s.value;
	}
	return previous;
}

bool parsePedalScript(const std::string& text, PedalScript& script, std::string& problem)
{
	// The caller's script is cleared at once, so after a failure it no longer holds its former
	// content.
	script = PedalScript();
	if (text == "sweep")
	{
		script.segments = {{0.f, 0, false}, {1.f, 2000, true}, {0.f, 2000, true}};
		script.loop = true;
		return true;
	}
	if (text == "presses")
	{
		script.kind = PedalKind::Switch;
		script.segments = {{1.f, 300, false}, {0.f, 700, false}};
		script.loop = true;
		return true;
	}
	if (text == "splash")
	{
		script.kind = PedalKind::HiHat;
		// Open, closing, closed, opened with a splash, open again.
		script.segments = {
		    {0.f, 1000, false}, {1.f, 300, true}, {1.f, 500, false}, {1.8f, 40, false}, {0.f, 1000, false}};
		script.loop = true;
		return true;
	}
	if (text == "encoder")
	{
		script.kind = PedalKind::Encoder;
		script.segments = steps({0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.5f, 0.25f, 0.f}, 250);
		script.loop = true;
		return true;
	}
	// Held values: "v;v;v@ms".
	const std::size_t at = text.find('@');
	int ms = 0;
	if (at != std::string::npos)
	{
		std::istringstream length(text.substr(at + 1));
		// The eof test refuses anything after the number, so "1@20ms" fails.
		if (!(length >> ms) || !length.eof() || ms <= 0 || ms > 3600000)
		{
			problem = "pedal script \"" + text + "\": the time after '@' must be 1 to 3600000 ms";
			return false;
		}
	}
	std::istringstream list(text.substr(0, at));
	std::string item;
	while (std::getline(list, item, ';'))
	{
		std::istringstream number(item);
		float v;
		// Written as a negated range so that a NaN would be refused too. An empty item, as in
		// "0;;1", fails at the read.
		if (!(number >> v) || !number.eof() || !(v >= 0.f && v <= 1.f))
		{
			problem = "pedal script \"" + text + "\": values must be numbers from 0 to 1";
			return false;
		}
		script.segments.push_back({v, ms, false});
	}
	if (script.segments.empty() || at == std::string::npos)
	{
		problem = "pedal script \"" + text + "\": not sweep, presses, splash, encoder or \"v;v;...@ms\"";
		return false;
	}
	return true;
}

Report pedalReport(const SimUnit& unit, int jack, PedalKind kind, float x, std::uint8_t flags)
{
	if (!newForm(unit))
	{
		// The old form knows a selecting and a quiet bit only.
		const std::uint8_t oldFlags =
		    flags & (kPosSelects | kPosQuiet) ? flags & (kPosSelects | kPosQuiet) : kPosSelects;
		const bool pressed = kind == PedalKind::Switch && x > 0.5f;
		const float position = kind == PedalKind::Switch ? (pressed ? 1.f : 0.f) : std::clamp(x, 0.f, 1.f);
		return oldPositionReport(
		    {{jack, 0, static_cast<std::uint16_t>(std::lround(position * 127)), oldFlags}});
	}
	switch (kind)
	{
	case PedalKind::Switch:
		return positionReport({switchEvent(jack, 0, 0, x > 0.5f ? 1 : 0, flags)});
	case PedalKind::HiHat:
		// The part above 1 is the splash, scaled to a byte: 1.8 gives 204, and 2 or more gives
		// 255.
		if (x > 1.f)
			return positionReport(
			    {hiHatEvent(jack, 0.f, static_cast<std::uint8_t>(std::lround(std::min(x - 1.f, 1.f) * 255)),
			                false, flags)});
		return positionReport({hiHatEvent(jack, x, 0, x >= 0.99f, flags)});
	case PedalKind::Expression:
	case PedalKind::Encoder:
		break;
	}
	return positionReport({continuousEvent(jack, 0, x, flags)});
}

SimPedalPlayer::SimPedalPlayer(std::shared_ptr<SimUnit> unit, int jack, PedalScript script,
                               std::chrono::milliseconds period, PedalPacing pacing)
    : unit_(std::move(unit)), jack_(jack), script_(std::move(script)), period_(period)
{
	// Started in the body, when every member that run uses has been initialised.
	if (pacing == PedalPacing::ownThread)
		thread_ = std::thread([this] { run(); });
}

SimPedalPlayer::~SimPedalPlayer() { stop(); }

void SimPedalPlayer::stop()
{
	{
		std::lock_guard<std::mutex> g(lock_);
		stopping_ = true;
	}
	wake_.notify_all();
	// Joined without the lock, because waitFor needs it to wake and see the flag. A second call
	// finds nothing to join.
	if (thread_.joinable())
		thread_.join();
}

bool SimPedalPlayer::waitFor(std::chrono::milliseconds ms)
{
	std::unique_lock<std::mutex> g(lock_);
	// True when the time has passed, false when the player is stopping; a wait of 0 just polls the
	// flag.
	return !wake_.wait_for(g, ms, [this] { return stopping_; });
}

void SimPedalPlayer::look(std::chrono::milliseconds ms)
{
	const float x = script_.valueAt(ms.count());
	// last_ starts at -1, which no parsed script yields, so the first look counts as a change.
	if (x != last_ || ms - lastSent_ >= kRepeat)
	{
		const std::uint8_t flags = x != last_ ? kPosSelects | kPosSent : kPosQuiet;
		unit_->inject(pedalReport(*unit_, jack_, script_.kind, x, flags));
		++sent_;
		last_ = x;
		lastSent_ = ms;
	}
}

void SimPedalPlayer::run()
{
	// The pedal starts when the host has connected to the unit (perhaps
	// before this pedal was plugged in).
	while (!unit_->waitConnected(std::chrono::milliseconds(50)))
		if (!waitFor(std::chrono::milliseconds(0)))
			return;
	const auto start = Clock::now();
	do
		look(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start));
	while (waitFor(period_));
}

void SimPedalPlayer::playUntilNow()
{
	{
		std::lock_guard<std::mutex> g(lock_);
		if (stopping_)
			return;
	}
	if (!start_)
	{
		if (!unit_->waitConnected(std::chrono::milliseconds(0)))
			return;
		start_ = simNow();
	}
	const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(simNow() - *start_);
	// Looks fall on multiples of the period, however far the clock jumped: with 20 ms, a step from
	// 0 to 100 ms makes five more looks. The period must be above zero for the loop to end.
	for (; next_ <= now; next_ += period_)
		look(next_);
}

} // namespace nbsim
