#pragma once
// Showing and hiding the editor's views by their members, which are null
// while their page or part is absent.
#include "toolkit/views/QVExt.h"

inline void showView(QVExt* view, bool on)
{
	if (view)
		view->setCanSee(on);
}

inline void hide(QVExt* view) { showView(view, false); }
