// Timers on the fake run loop: periods, changes from inside the callback,
// stopping, lifetime, and the registry following the current loop.
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/FakeRunLoop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// Counts firings and runs an optional action from inside notify.
class Target : public CBaseObject
{
public:
	CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
	{
		if (!isMessage(message, CVSTGUITimer::kMsgTimer))
			return kMessageUnknown;
		times.push_back(loop->now());
		if (onFire)
			onFire(static_cast<CVSTGUITimer*>(sender));
		return kMessageNotified;
	}
	FakeRunLoop* loop{nullptr};
	std::vector<uint64_t> times;
	std::function<void(CVSTGUITimer*)> onFire;
};

class TimerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RunLoop::set(&loop);
		target.loop = &loop;
	}
	void TearDown() override { RunLoop::release(&loop); }

	FakeRunLoop loop;
	Target target;
};

TEST_F(TimerTest, FirstFiringComesOnePeriodAfterStartThenRepeats)
{
	auto timer = owned(new CVSTGUITimer(&target, 50, true));
	loop.advance(49);
	EXPECT_TRUE(target.times.empty());
	loop.advance(101);
	EXPECT_EQ(target.times, (std::vector<uint64_t>{50, 100, 150}));
}

TEST_F(TimerTest, IsFiringOnlyForTheTimerItselfWithTheFiringMessage)
{
	auto timer = owned(new CVSTGUITimer(&target, 50, false));
	auto other = owned(new CVSTGUITimer(&target, 50, false));
	const std::string copy = CVSTGUITimer::kMsgTimer; // the same text at another address
	const struct
	{
		const CVSTGUITimer* timer;
		const CBaseObject* sender;
		IdStringPtr message;
		bool firing;
	} cases[] = {
	    {timer, timer, CVSTGUITimer::kMsgTimer, true},
	    {timer, timer, copy.c_str(), true},
	    {timer, other, CVSTGUITimer::kMsgTimer, false},
	    {timer, &target, CVSTGUITimer::kMsgTimer, false},
	    {timer, timer, "timer", false},
	    {timer, timer, nullptr, false},
	    {nullptr, nullptr, CVSTGUITimer::kMsgTimer, false},
	};
	for (size_t i = 0; i < std::size(cases); ++i)
		EXPECT_EQ(CVSTGUITimer::isFiring(cases[i].timer, cases[i].sender, cases[i].message), cases[i].firing)
		    << "case " << i;
}

TEST_F(TimerTest, DoStartFalseWaitsForStart)
{
	auto timer = owned(new CVSTGUITimer(&target, 20));
	loop.advance(100);
	EXPECT_TRUE(target.times.empty());
	EXPECT_FALSE(timer->isRunning());
	timer->start();
	loop.advance(40);
	EXPECT_EQ(target.times.size(), 2u);
}

// A period changed inside notify applies from the next firing on
// (first period, then another: 125 -> 20 ms).
TEST_F(TimerTest, SetFireTimeInsideNotifyAppliesToTheNextFiring)
{
	auto timer = owned(new CVSTGUITimer(&target, 125, true));
	target.onFire = [](CVSTGUITimer* t) { t->setFireTime(20); };
	loop.advance(185);
	EXPECT_EQ(target.times, (std::vector<uint64_t>{125, 145, 165, 185}));
	EXPECT_EQ(timer->getFireTime(), 20u);
}

TEST_F(TimerTest, StopInsideNotifyMakesAOneShot)
{
	auto timer = owned(new CVSTGUITimer(&target, 100, true));
	target.onFire = [](CVSTGUITimer* t) { EXPECT_TRUE(t->stop()); };
	loop.advance(1000);
	EXPECT_EQ(target.times.size(), 1u);
	EXPECT_EQ(loop.timerCount(), 0u);
	EXPECT_FALSE(timer->stop()); // answers whether it was running
}

TEST_F(TimerTest, StopThenStartRestartsThePeriod)
{
	auto timer = owned(new CVSTGUITimer(&target, 100, true));
	loop.advance(70);
	timer->stop();
	timer->start();
	loop.advance(99);
	EXPECT_TRUE(target.times.empty());
	loop.advance(1);
	EXPECT_EQ(target.times, (std::vector<uint64_t>{170}));
}

// The target drops the last reference from inside its notify: the timer
// lives until its callback returns, then stops and goes.
TEST_F(TimerTest, LastForgetInsideTheCallbackIsSafe)
{
	new CVSTGUITimer(&target, 10, true); // its only reference goes in the callback
	target.onFire = [](CVSTGUITimer* t) { t->forget(); };
	loop.advance(100);
	EXPECT_EQ(target.times.size(), 1u);
	EXPECT_EQ(loop.timerCount(), 0u);
	EXPECT_EQ(RunLoop::runningTimerCount(), 0u);
}

TEST_F(TimerTest, CallbackTimerCallsItsFunction)
{
	int calls = 0;
	auto timer = owned(new CVSTGUITimer([&](CVSTGUITimer*) { ++calls; }, 30));
	loop.advance(90);
	EXPECT_EQ(calls, 3);
}

TEST_F(TimerTest, TimersFollowTheCurrentLoopAndLeaveItOnRelease)
{
	auto timer = owned(new CVSTGUITimer(&target, 10, true));
	FakeRunLoop other;
	RunLoop::set(&other);
	EXPECT_EQ(loop.timerCount(), 0u);
	EXPECT_EQ(other.timerCount(), 1u);
	RunLoop::release(&other);
	EXPECT_EQ(other.timerCount(), 0u);
	EXPECT_EQ(loop.timerCount(), 1u);
}

TEST(TimerWithoutLoop, StartedTimerWaitsForALoop)
{
	Target target;
	FakeRunLoop loop;
	target.loop = &loop;
	auto timer = owned(new CVSTGUITimer(&target, 10, true));
	EXPECT_EQ(RunLoop::get(), nullptr);
	RunLoop::set(&loop);
	loop.advance(10);
	EXPECT_EQ(target.times.size(), 1u);
	RunLoop::release(&loop);
	EXPECT_EQ(loop.timerCount(), 0u);
	timer->stop();
	EXPECT_EQ(RunLoop::runningTimerCount(), 0u);
}

// The poll loop tolerates registration and removal from inside callbacks.
TEST(PollLoopTest, CallbacksMayRemoveThemselvesAndOthers)
{
	PollLoop loop;
	int a = 0, b = 0, c = 0;
	int idB = 0, idA = 0;
	idA = loop.addTimer(1, [&] {
		++a;
		loop.remove(idB); // another one, due in the same pass
		loop.remove(idA); // and itself
		loop.addTimer(1, [&] {
			++c;
			loop.quit();
		});
	});
	idB = loop.addTimer(1, [&] { ++b; });
	loop.run(60000); // a limit for a broken run only
	EXPECT_EQ(a, 1);
	EXPECT_EQ(b, 0);
	EXPECT_GE(c, 1);
	EXPECT_EQ(loop.timerCount(), 1u);
}

// A descriptor closed behind the loop's back is dropped from the poll set
// instead of waking the loop for ever.
TEST(PollLoopTest, ClosedDescriptorIsNoLongerWatched)
{
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	PollLoop loop;
	int wakeups = 0;
	loop.addDescriptor(fds[0], [&] { ++wakeups; });
	testing::internal::CaptureStderr(); // before the close: it opens descriptors itself
	close(fds[0]);
	close(fds[1]);
	for (int i = 0; i < 3; ++i)
		loop.runOnce(0);
	EXPECT_NE(testing::internal::GetCapturedStderr().find("no longer watched"), std::string::npos);
	EXPECT_EQ(wakeups, 0);
	EXPECT_EQ(loop.descriptorCount(), 1u); // still registered until removed
}

TEST(PollLoopTest, StandaloneLoopRefusesDoubleRegistration)
{
	struct H : X11::ITimerHandler
	{
		void onTimer() override {}
	} h;
	StandaloneRunLoop loop;
	EXPECT_TRUE(loop.registerTimer(10, &h));
	EXPECT_FALSE(loop.registerTimer(10, &h));
	EXPECT_TRUE(loop.unregisterTimer(&h));
	EXPECT_FALSE(loop.unregisterTimer(&h));
	EXPECT_EQ(loop.registrationCount(), 0u);
}

} // namespace
