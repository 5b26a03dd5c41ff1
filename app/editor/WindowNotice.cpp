#include "app/editor/WindowNotice.h"

#include "app/editor/EditorViews.h"
#include "app/editor/OXCLayout.h"
#include "app/pages/PresetManager.h"
#include "app/pages/QVNotification.h"
#include "app/views/OverlayOwner.h"
#include "core/snapshot/SnapshotPageListener.h"
#include "toolkit/draw/QVDrawTools.h"

#include <string>

void WindowNotice::say(const char* text, bool held)
{
	if (!frame || !ui.layout)
		return;
	if (!ui.snapshotNotice)
	{
		auto* made =
		    new QVNotification(QVDrawTools::getSmallerRect(ui.layout->getViewSize(), 1, 0.1, 9), scale);
		if (!overlays.open(frame, made, Overlay::notice([this] { ui.snapshotNotice = nullptr; })))
			return;
		ui.snapshotNotice = made;
	}
	frame->changeViewZOrder(ui.snapshotNotice, frame->getNbViews() - 1);
	auto* notice = static_cast<QVNotification*>(ui.snapshotNotice);
	if (held)
		notice->hold(text);
	else
		notice->show(text);
}

void WindowNotice::serveSnapshotWords()
{
	bool held = false;
	const std::string text = takeSnapshotWindowNotice(&held);
	if (text.empty())
		return;
	if (ui.snapshotPage)
	{
		if (held)
			ui.snapshotPage->snapshotTransferFailed(text.c_str());
		else
			ui.snapshotPage->showNotification(text.c_str());
		return;
	}
	say(text.c_str(), held);
}

void WindowNotice::release()
{
	if (ui.snapshotNotice)
		static_cast<QVNotification*>(ui.snapshotNotice)->release();
	if (ui.snapshotPage)
		ui.snapshotPage->releaseNotification();
}
