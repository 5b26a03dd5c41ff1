#pragma once
// Showing, hiding and enabling the editor's views by their members, which
// are null while their page or part is absent.
#include "toolkit/svgcontrols/QVSVG_View.h"
#include "toolkit/svgcontrols/QVTileSelector.h"
#include "toolkit/views/QVExt.h"
#include "toolkit/views/QVTextLabel.h"

inline void showView(QVExt* view, bool on)
{
	if (view)
		view->setCanSee(on);
}

inline void hide(QVExt* view) { showView(view, false); }

// A view that takes clicks (on) or none.
inline void enableControl(VSTGUI::CView* view, bool on)
{
	if (!view || view->getMouseEnabled() == on)
		return;
	view->setMouseEnabled(on);
	view->setDirty(true);
}

// A pop-up tile the output cannot use: its button and labels not enabled.
inline void disableTile(QVSelectorTile* tile)
{
	if (!tile)
		return;
	tile->setEnabled(false);
	for (QVExt* part : {static_cast<QVExt*>(tile->artworkView), static_cast<QVExt*>(tile->nameLabel),
	                    static_cast<QVExt*>(tile->descriptionLabel)})
		if (part)
			part->setEnabled(false);
	tile->setDirty(true);
}
