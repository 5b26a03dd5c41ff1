#include "core/state/Workers.h"

#include <atomic>
#include <chrono>

namespace Workers {
namespace {

std::atomic<Starter*> installed{nullptr};

} // namespace

std::thread start(std::function<void()> body)
{
	Starter* s = installed.load(std::memory_order_acquire);
	return s ? s->start(std::move(body)) : std::thread(std::move(body));
}

// A real thread is paced on real time, whatever clock is installed: a rig
// that drives time takes the turns itself.
void pause(int ms)
{
	if (Starter* s = installed.load(std::memory_order_acquire))
		s->pause(ms);
	else
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void install(Starter* starter) { installed.store(starter, std::memory_order_release); }

} // namespace Workers
