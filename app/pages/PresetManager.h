#pragma once
// Page 3, the snapshot manager. Its list and buttons come with the snapshot
// page; until then the page is an empty container.

#include "toolkit/views/QVContainer.h"

class SVGPathView;

class PresetManager : public QVContainer
{
public:
	PresetManager(CRect rect, float scale, IControlListener* listener, SVGPathView* artwork,
	              QVTipMan* tipMan);

	SVGPathView* artwork;

	// What the editor reads and asks of the page. The file name of the
	// selected entry, or null when the page has no list, the list is empty or
	// no entry is selected.
	virtual const char* selectedFileName() const;
	// Empties the list, so that it reads its folder again.
	virtual void updateList();
	// Sets the notification line's text and, while the line can be seen,
	// restarts its flash.
	virtual void showNotification(const char* text);
};
