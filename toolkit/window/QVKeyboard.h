#pragma once
// An empty container, kept as a place for a keyboard's keys.

#include "toolkit/views/QVContainer.h"

class QVKeyboard : public QVContainer
{
public:
	QVKeyboard(const CRect& size, float scale, IControlListener* listener, QVTipMan* tipMan);
	~QVKeyboard() override;

	// Adds nothing.
	void addChildren() override {}
};
