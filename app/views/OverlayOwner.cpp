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

OverlayOwner::OverlayOwner(std::function<void(const char*)> say) : say_(std::move(say)) {}

OverlayOwner::~OverlayOwner() = default;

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
		auto run = std::make_unique<OutboundRun>();
		bool done = false;
		{
			const BoundActScope boundToItsUnit;
			done = question_.onOK(question_.unit);
		}
		run->close();
		if (!done)
			say(question_.notDone);
		else
			sent_.push_back({std::move(run), question_.notDone});
	}
	end();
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
	end();
}

void OverlayOwner::end()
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
	question_ = Question{};
	page_.reset();
	answered_.clear();
	sent_.clear();
}
