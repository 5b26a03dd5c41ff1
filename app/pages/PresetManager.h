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

	// Rebuilds the snapshot list.
	void updateList();
	// Enables or disables saving snapshots.
	void setSaveEnabled(bool enabled);
};
