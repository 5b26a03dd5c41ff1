#pragma once
// The snapshot name dialog over the snapshot manager. Its field and buttons
// come with the snapshot page; until then it is an empty container that is
// always ready to close.

#include "toolkit/views/QVContainer.h"

class ConfirmName : public QVContainer
{
public:
	ConfirmName(CRect rect, float scale, IControlListener* listener, QVTipMan* tipMan);

	// 0 save, 2 rename.
	int mode = 0;

	const char* getFilename() const { return ""; }
	bool isReadyToClose() const { return true; }
};
