#pragma once
// The one owner of what waits over the window for an answer: the OK/Cancel
// question. It holds the box and the page it was asked on (both reference
// counted, so neither is freed under it) and the unit it is for, and hands
// the answer to the act the asker gave, never to a control, which its page
// may have taken away. The question ends with what it belongs to: when its
// page leaves the window, its unit leaves the bus (`unitOnBus`: also into its
// boot loader while a firmware run holds the list) or the view closes, it
// closes as refused, nothing is sent, and the window says so; a question
// about a unit off the bus is not opened, and said the same way. An OK whose
// command the link then drops (its unit left between the OK and the write)
// is said the same way.
//
// The editor holds one and serves it at every tick; the pages that ask (the
// jack page, the options and firmware pages through the editor, the
// snapshot page) reach it through the editor.

#include "core/link/BoundUnit.h"
#include "platform/gui/CBaseObject.h"
#include "platform/gui/CFrame.h"

#include <functional>
#include <memory>
#include <vector>

class OutboundRun;
class QVConfirmation;

// What one question is about and what its answers do.
struct Question
{
	const char* message = "";
	// The unit (and jack) an OK acts on, bound when the user asked; an
	// empty key for a question about no unit (a file).
	BoundUnit unit;
	// OK's act, given the unit bound above: false when nothing was done
	// (the unit left). It runs only while the question's page is in the
	// window and its unit is on the bus.
	std::function<bool(const BoundUnit&)> onOK;
	// Said over the window when OK was not carried out, or the question
	// closed because its unit left; null when the act says its own outcome.
	const char* notDone = nullptr;
	// Said when the question closed because its page left the window while
	// its unit stayed; null: `notDone`.
	const char* pageClosed = nullptr;
	// After either answer or the close, while the page is still in the
	// window: the page tidies what it showed for the question.
	std::function<void()> ended;
};

class OverlayOwner
{
public:
	// `say` puts a text over the window (a fading notice).
	explicit OverlayOwner(std::function<void(const char*)> say);
	~OverlayOwner();
	OverlayOwner(const OverlayOwner&) = delete;
	OverlayOwner& operator=(const OverlayOwner&) = delete;

	// Opens `question` over `frame` for `page` (the view the asker lives in,
	// a page of the window); false, nothing opened, when one is open already
	// or there is no frame, and when its unit is off the bus (`notDone` said).
	bool ask(VSTGUI::CFrame* frame, VSTGUI::CView* page, float scale, Question question);
	// The open question's box; null when none is open.
	QVConfirmation* box() const { return box_.get(); }
	bool questionOpen() const { return box_ != nullptr; }
	// Answered boxes still on the window, or OK's commands not yet known
	// written or dropped.
	bool settling() const { return !answered_.empty() || !sent_.empty(); }

	// Every tick: a question whose page left the window or whose unit left
	// the bus closes, refused and said; an answered box goes once its
	// button no longer shows the press; an OK's command the link dropped is
	// said.
	void serve();
	// The view closes: the question is refused (logged; no window is left
	// to say it in) and every box removed from the window.
	void close();

private:
	void answered(bool ok);
	// The question ends unanswered: its box closes and `text` is said.
	void refuse(const char* why, const char* text);
	void say(const char* text);
	void end();
	bool pageGone() const;
	bool unitGone() const;

	std::function<void(const char*)> say_;
	VSTGUI::SharedPointer<QVConfirmation> box_;
	VSTGUI::SharedPointer<VSTGUI::CView> page_;
	Question question_;
	// Answered boxes, removed once their press no longer shows.
	std::vector<VSTGUI::SharedPointer<QVConfirmation>> answered_;
	// OK's commands on their way, with what to say if the link drops them.
	struct Sent
	{
		std::unique_ptr<OutboundRun> run;
		const char* notDone;
	};
	std::vector<Sent> sent_;
};
