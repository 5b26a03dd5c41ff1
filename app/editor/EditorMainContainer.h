#pragma once
// The editor's main container: a toolkit container that also tells the
// editor when its animated move and resize has ended, so that the tick can
// lay the jack panel out for the settled size.

#include "toolkit/views/QVContainer.h"

class EditorMainContainer : public QVContainer
{
public:
	// `settled` is set when an animation ends; the tick clears it.
	EditorMainContainer(const CRect& rect, float scale, IControlListener* listener, QVTipMan* tipMan,
	                    bool& settled);
	EditorMainContainer(const EditorMainContainer&) = delete;
	EditorMainContainer& operator=(const EditorMainContainer&) = delete;

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
	CBaseObject* newCopy() const override { return nullptr; }

private:
	bool& settled;
};
