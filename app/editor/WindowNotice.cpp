/*
 * Every text goes through `say`, which opens the notice if there is none, raises it and shows the
 * text, or queues a held text behind one still held. `release` ends the current hold and hands the
 * oldest waiting text back to `say`, so each act of the user brings up one more. When the notice
 * closes, its callback drops the pointer and the queue together.
 */
#include "app/editor/WindowNotice.h"

#include "app/editor/OXCLayout.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "app/views/OverlayOwner.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "toolkit/draw/QVDrawTools.h"

#include <algorithm>
#include <string>

void WindowNotice::say(const char* text, bool held)
{
	if (!frame || !layout)
		return;
	if (held && shown && shown->isHeld())
	{
		if (text != heldText && std::find(waiting.begin(), waiting.end(), text) == waiting.end())
			waiting.emplace_back(text);
		return;
	}
	if (!shown)
	{
		auto* made = new QVNotification(QVDrawTools::getSmallerRect(layout->getViewSize(), 1, 0.1, 9), scale);
		if (!overlays.open(frame, made, Overlay::notice([this] {
			                   shown = nullptr;
			                   waiting.clear();
		                   })))
			return;
		shown = made;
	}
	frame->changeViewZOrder(shown, frame->getNbViews() - 1);
	if (held)
	{
		heldText = text;
		shown->hold(text);
	}
	else
		shown->show(text);
}

void WindowNotice::serveSnapshotWords()
{
	bool held = false;
	const std::string text = takeSnapshotWindowNotice(&held);
	if (text.empty())
		return;
	if (snapshotPage)
	{
		if (held)
			snapshotPage->snapshotTransferFailed(text.c_str());
		else
			snapshotPage->showNotification(text.c_str());
		return;
	}
	say(text.c_str(), held);
}

void WindowNotice::release()
{
	if (shown)
		shown->release();
	if (!waiting.empty())
	{
		// Taken out of the queue first, because `say` gets only a bare pointer to the characters.
		const std::string next = std::move(waiting.front());
		waiting.pop_front();
		say(next.c_str(), true);
	}
	if (snapshotPage)
		snapshotPage->releaseNotification();
}
