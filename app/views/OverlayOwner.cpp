/*
 * Looks after what is open over the window: a list of overlays, one question, and what answered
 * questions leave behind (boxes still showing a press, commands still under way). An overlay
 * enters the list through open and leaves it through end, whether its opener, a failed check or
 * the closing view asked for it. A question goes from ask to answered or refuse, and both finish
 * in endQuestion. Deferred work waits for serve, so that must keep running; close empties
 * everything at once.
 */
#include "app/views/OverlayOwner.h"

#include "core/link/CommandReports.h"
#include "core/services/QV_Log.h"
#include "toolkit/controls/QVConfirmation.h"
#include "toolkit/controls/QVTextButton.h"
#include "toolkit/draw/QVDrawTools.h"

#include <algorithm>
#include <utility>

using namespace VSTGUI;

namespace {

// A button still shows its press: its own flash or its flash timer's.
bool isFlashing(const QVButton* button)
{
	return button && (button->flashLevel > 0 || (button->flashTimer && button->flashTimer->level > 0));
}

void removeFromItsFrame(QVConfirmation* box)
{
	if (CFrame* frame = box ? box->getFrame() : nullptr)
		frame->removeView(box, true);
}

// A question about a unit that is not on the bus: it left, or sits in its
// boot loader while a firmware run holds the list. About no unit: never.
bool offTheBus(const BoundUnit& unit) { return !unit.key().empty() && !unitOnBus(unit.key()); }

} // namespace

OverlayOwner::OverlayOwner(std::function<void(const char*)> say, std::function<bool(const BoundUnit&)> shows)
    : say_(std::move(say)), shows_(std::move(shows))
{}

// Defined here because the header only forward-declares OutboundRun, and the unique_ptr in sent_
// needs the full type to delete it.
OverlayOwner::~OverlayOwner() = default;

bool OverlayOwner::place(CViewContainer* layer, CView* view)
{
	if (!layer || !view)
		return false;
	// The window's parts go under what is open over it: a notice said just
	// before a page or the no-device screen came stays readable.
	CView* lowest = nullptr;
	for (uint32_t i = 0; i < layer->getNbViews() && !lowest; ++i)
		if (CView* child = layer->getView(i); holds(child))
			lowest = child;
	return layer->addView(view, lowest);
}

bool OverlayOwner::open(CViewContainer* layer, CView* view, Overlay overlay)
{
	// A view already held counts as open: the answer is true, and the new overlay description is
	// dropped without its closed callback being run.
	if (!view || holds(view))
		return view != nullptr;
	if (!layer || (!overlay.unit.key().empty() && !shows_(overlay.unit)))
	{
		// Never added: freed here, as its container would have freed it.
		view->forget();
		return false;
	}
	Open entry{view, overlay.page, std::move(overlay)};
	layer->addView(view);
	open_.push_back(std::move(entry));
	return true;
}

std::vector<OverlayOwner::Open>::iterator OverlayOwner::find(const CView* view)
{
	return std::find_if(open_.begin(), open_.end(), [view](const Open& o) { return view && o.view == view; });
}

bool OverlayOwner::holds(const CView* view) const
{
	return std::any_of(open_.begin(), open_.end(), [view](const Open& o) { return view && o.view == view; });
}

bool OverlayOwner::remove(const CView* view)
{
	const auto it = find(view);
	if (it == open_.end())
		return false;
	end(it, nullptr);
	return true;
}

void OverlayOwner::retire(const CView* view)
{
	const auto it = find(view);
	if (it == open_.end() || it->retired)
		return;
	// The entry stays in open_, so holds still finds it, but holdsWindow stops counting it. Its
	// closed callback waits for serve.
	it->retired = true;
	it->view->setVisible(false);
	it->view->setMouseEnabled(false);
}

const char* OverlayOwner::endsBecause(const Open& open) const
{
	// Taken away with its container (a page laid out anew).
	if (!open.view->isAttached())
		return "it left the window";
	if (open.page && !open.page->isAttached())
		return "its page closed";
	if (!open.overlay.unit.key().empty() && !shows_(open.overlay.unit))
		return "its unit is no longer shown";
	return nullptr;
}

BoundUnit OverlayOwner::actFor(const CView* view)
{
	const auto it = find(view);
	if (it == open_.end() || it->retired)
		return {};
	if (endsBecause(*it))
	{
		end(it, it->overlay.goneText);
		return {};
	}
	return it->overlay.unit;
}

bool OverlayOwner::holdsWindow() const
{
	return box_ || std::any_of(open_.begin(), open_.end(),
	                           [](const Open& o) { return o.overlay.holdsWindow && !o.retired; });
}

void OverlayOwner::end(std::vector<Open>::iterator it, const char* text)
{
	// Out of the list first: the opener's tidying may open or close others.
	Open gone = std::move(*it);
	open_.erase(it);
	// A view already detached has no parent, so the removal is skipped. The reference in gone
	// keeps the view alive until the closed callback has run.
	if (auto* layer = dynamic_cast<CViewContainer*>(gone.view->getParentView()))
		layer->removeView(gone.view, true);
	if (gone.overlay.closed)
		gone.overlay.closed();
	say(text);
}

bool OverlayOwner::ask(CFrame* frame, CView* page, float scale, Question question)
{
	if (box_ || !frame || !page)
		return false;
	if (offTheBus(question.unit))
	{
		QV_Log::Get().i_writeToLog("Question refused: ", "its unit is off the bus");
		say(question.notDone);
		return false;
	}
	// A zoom of zero or less counts as 1, so the divisions below are defined. At zoom 2 the
	// factors are 0.5, and a 1000 by 600 frame gives the box 500 by 300.
	const double zoom = frame->getZoom() > 0 ? frame->getZoom() : 1.0;
	auto* box =
	    new QVConfirmation(QVDrawTools::getSmallerRect(frame->getViewSize(), 1 / zoom, 1 / zoom, 0), scale);
	box_ = box; // ours, beside the frame's
	frame->addView(box);
	box->setMessage(question.message);
	box_->onAnswer = [this](bool ok) { answered(ok); };
	page_ = page;
	question_ = std::move(question);
	return true;
}

void OverlayOwner::answered(bool ok)
{
	// The box is still inside its own callback and shows the press, so answered_ keeps it until
	// serve finds the flash over. box_ is empty from here on, so a refuse below leaves the box on
	// the window and only logs, says the text and ends the question.
	answered_.push_back(std::move(box_));
	if (ok && unitGone())
	{
		refuse("answered after its unit left", question_.notDone);
		return;
	}
	if (ok && pageGone())
	{
		refuse("answered after its page closed",
		       question_.pageClosed ? question_.pageClosed : question_.notDone);
		return;
	}
	if (ok && question_.onOK)
	{
		// The run is made before the act and closed after it, so that it spans the commands the
		// act issues. notDone is stored beside it because endQuestion clears question_ before the
		// outcome is known.
		auto run = std::make_unique<OutboundRun>();
		bool done = false;
		{
			const BoundActScope boundToItsUnit(question_.unit.key());
			done = question_.onOK(question_.unit);
		}
		run->close();
		if (!done)
			say(question_.notDone);
		else
			sent_.push_back({std::move(run), question_.notDone});
	}
	endQuestion();
}

void OverlayOwner::say(const char* text)
{
	if (text)
		say_(text);
}

void OverlayOwner::refuse(const char* why, const char* text)
{
	if (QVConfirmation* box = box_.get())
	{
		box->refuse();
		removeFromItsFrame(box);
		box_.reset();
	}
	QV_Log::Get().i_writeToLog("Question refused: ", why);
	say(text);
	endQuestion();
}

void OverlayOwner::endQuestion()
{
	if (question_.ended && !pageGone())
		question_.ended();
	question_ = Question{};
	page_.reset();
}

bool OverlayOwner::pageGone() const { return !page_ || !page_->isAttached(); }

bool OverlayOwner::unitGone() const { return offTheBus(question_.unit); }

void OverlayOwner::serve()
{
	for (auto it = open_.begin(); it != open_.end();)
	{
		if (it->retired)
		{
			end(it, nullptr);
			// end erased the entry and may have run a callback that opens or closes others, so the
			// iterator is stale and the scan starts over.
			it = open_.begin();
		}
		else if (const char* why = endsBecause(*it))
		{
			QV_Log::Get().i_writeToLog("Overlay closed: ", why);
			end(it, it->overlay.goneText);
			it = open_.begin();
		}
		else
			++it;
	}
	// The unit is checked before the page, as in answered: when both went, notDone is said and
	// pageClosed is not.
	if (box_ && unitGone())
		refuse("its unit left", question_.notDone);
	else if (box_ && pageGone())
		refuse("its page closed", question_.pageClosed ? question_.pageClosed : question_.notDone);
	answered_.erase(std::remove_if(answered_.begin(), answered_.end(),
	                               [](const SharedPointer<QVConfirmation>& box) {
		                               if (isFlashing(box->okButton) || isFlashing(box->cancelButton))
			                               return false;
		                               removeFromItsFrame(box.get());
		                               return true;
	                               }),
	                answered_.end());
	sent_.erase(std::remove_if(sent_.begin(), sent_.end(),
	                           [this](const Sent& sent) {
		                           // A running command is kept for the next tick, a failed one is
		                           // said and dropped, and any other state is dropped without a
		                           // word.
		                           const OutboundRun::State state = sent.run->state();
		                           if (state == OutboundRun::State::failed)
			                           say(sent.notDone);
		                           return state != OutboundRun::State::running;
	                           }),
	            sent_.end());
}

void OverlayOwner::close()
{
	if (box_)
	{
		box_->refuse();
		QV_Log::Get().i_writeToLog("Question refused: ", "its view closed");
		answered_.push_back(std::move(box_));
	}
	for (const SharedPointer<QVConfirmation>& box : answered_)
		removeFromItsFrame(box.get());
	// Newest first, with open_ read afresh each round because a closed callback may change it. The
	// question's own ended callback is not run on this path.
	while (!open_.empty())
		end(open_.end() - 1, nullptr);
	question_ = Question{};
	page_.reset();
	answered_.clear();
	sent_.clear();
}
