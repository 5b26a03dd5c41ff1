#pragma once
// The right-click help toggle shared by the sliders: the frame's help
// overlay shows the view's help at the release point, or hides it.

#include "toolkit/views/QVExt.h"
#include "toolkit/views/QV_Help_View.h"

inline void toggleHelpOf(QVExt& ext, const VSTGUI::CPoint& where)
{
	if (!ext.helpView)
		return;
	VSTGUI::CPoint framePoint = where;
	ext.owner->localToFrame(framePoint);
	ext.helpView->toggleHelp(&ext, framePoint);
}
