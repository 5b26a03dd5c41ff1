#pragma once
// The one way onto the window. The window's own parts and its pages are
// placed through it (`place`); everything opened over the window for the
// user (a pop-up menu or picker, a dialog, the keyboard, a notice, the
// OK/Cancel question) is opened through it, and it knows what each was
// opened for: the unit (and jack), the page, the view. It holds each in a
// reference (so none is freed under it) and ends it when any of those goes:
// a pop-up without a word, a dialog or question refused and said. An act on
// an overlay asks it for the unit the overlay was opened for (`actFor`), and
// gets none once that unit is no longer the one the window shows. While
// anything the user opened is over the window, Auto Select and the jack
// follower wait (`holdsWindow`). A question's unit goes when it leaves the
// bus (`unitOnBus`: also into its boot loader while a firmware run holds
// the list), and a question about a unit off the bus is not opened, said
// the same way.
//
// The question hands its answer to the act the asker gave, never to a
// control, which its page may have taken away; an OK whose command the link
// then drops (its unit left between the OK and the write) is said too.
//
// The editor holds one and serves it at every tick; the jack page reaches it
// through its host, the pages through the editor or the page context.

#include "core/link/BoundUnit.h"
#include "platform/gui/CBaseObject.h"
#include "platform/gui/CFrame.h"

#include <functional>
#include <memory>
#include <utility>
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

// What one overlay was opened for, and how it ends.
struct Overlay
{
	// The unit (and jack, where it has one) it was opened for: it ends once
	// the window no longer shows that unit (or jack). An empty key: no unit.
	BoundUnit unit;
	// The page it was opened on; null: the window itself.
	VSTGUI::CView* page = nullptr;
	// Whether the user opened it (a menu, picker, dialog, the keyboard):
	// Auto Select and the jack follower wait while it is open. A notice the
	// window shows by itself holds nothing.
	bool holdsWindow = true;
	// Said when it ends because its unit or page went; null: without a
	// word (a pop-up).
	const char* goneText = nullptr;
	// Once it has left the window, however it left: the opener forgets its
	// pointer and tidies what it showed for it (an opener's lit button).
	std::function<void()> closed;

	// A notice the window shows by itself: for no unit, holding nothing.
	static Overlay notice(std::function<void()> closed)
	{
		Overlay made;
		made.holdsWindow = false;
		made.closed = std::move(closed);
		return made;
	}
};

class OverlayOwner
{
public:
	// `say` puts a text over the window (a fading notice); `shows` tells
	// whether the window shows the unit (and the jack, unless it has none)
	// now: the current unit, whose picture the window has drawn.
	OverlayOwner(std::function<void(const char*)> say, std::function<bool(const BoundUnit&)> shows);
	~OverlayOwner();
	OverlayOwner(const OverlayOwner&) = delete;
	OverlayOwner& operator=(const OverlayOwner&) = delete;

	// The window's own parts and its pages, held by `layer` (the frame or a
	// container of the window) from now on, under whatever is open over the
	// window in that layer; the owner keeps no record of them.
	bool place(VSTGUI::CViewContainer* layer, VSTGUI::CView* view);

	// Opens `view` over the window in `layer` for what `overlay` names;
	// false without a layer, or when its unit is not the one the window
	// shows: the view is then freed, as its container would have freed it.
	bool open(VSTGUI::CViewContainer* layer, VSTGUI::CView* view, Overlay overlay);
	// Closed by its opener: removed now, without a word; false when the
	// owner does not hold it.
	bool remove(const VSTGUI::CView* view);
	// Closed from inside its own report (a pop-up cannot leave while it
	// reports a pick): out of sight and taking no clicks now, removed at
	// the next `serve`.
	void retire(const VSTGUI::CView* view);
	bool holds(const VSTGUI::CView* view) const;
	// The unit an act on `view` is for: the unit it was opened for, while the
	// window shows that unit and its page is in the window. Otherwise the
	// overlay ends (as `serve` ends it) and the act gets an empty unit,
	// which reaches none.
	BoundUnit actFor(const VSTGUI::CView* view);
	// A pop-up, dialog or question the user opened is over the window.
	bool holdsWindow() const;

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

	// Every tick: an overlay whose unit or page went ends, a question whose
	// page left the window or whose unit left the bus closes, refused and
	// said; what was retired goes; an answered box goes once its button no
	// longer shows the press; an OK's command the link dropped is said.
	void serve();
	// The view closes: the question is refused (logged; no window is left
	// to say it in) and everything over the window removed.
	void close();

private:
	struct Open
	{
		VSTGUI::SharedPointer<VSTGUI::CView> view;
		VSTGUI::SharedPointer<VSTGUI::CView> page;
		Overlay overlay;
		bool retired = false;
	};
	std::vector<Open>::iterator find(const VSTGUI::CView* view);
	// Why the overlay must end now; null while it stands.
	const char* endsBecause(const Open& open) const;
	// Removes it from the window and tells its opener; `text` is said.
	void end(std::vector<Open>::iterator it, const char* text);

	void answered(bool ok);
	// The question ends unanswered: its box closes and `text` is said.
	void refuse(const char* why, const char* text);
	void say(const char* text);
	void endQuestion();
	bool pageGone() const;
	bool unitGone() const;

	std::function<void(const char*)> say_;
	std::function<bool(const BoundUnit&)> shows_;
	std::vector<Open> open_;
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
