#pragma once
// How the module's worker runs: on a thread of its own that paces its turns
// with real pauses, or, under a rig that replays a run exactly, as turns the
// rig takes itself (no thread, no pauses). A rig installs its starter once.
#include <functional>
#include <thread>

namespace Workers {

// What a rig installs in place of real threads.
class Starter
{
public:
	// Starts `body` on a thread; a starter whose caller takes the turns
	// starts none and returns an empty thread.
	virtual std::thread start(std::function<void()> body) = 0;
	// The pause between the steps of a worker's turn.
	virtual void pause(int ms) = 0;

protected:
	~Starter() = default;
};

std::thread start(std::function<void()> body);
void pause(int ms);

// Installs a starter; nullptr restores real threads.
void install(Starter* starter);

} // namespace Workers
