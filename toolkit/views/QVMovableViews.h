#pragma once
// Handles by which the user drags the editor window: a press, the moves
// while the button is held and the release go to the host window hook
// moveWindow(phase) as 1, 0 and 2. The tile bar has the same flag but takes
// no press, so it never reaches the hook.

#include "toolkit/views/QVPanels.h"
#include "toolkit/views/QVTextLabel.h"

#include <cstdint>

// Whether a release reaches the hook without a press of the handle's own.
enum class WindowDragRelease
{
	always,
	afterPress
};

// The drag handling shared by every handle, on top of the view it shows as.
template <class View, WindowDragRelease release>
class WindowDragHandle : public View
{
public:
	using View::View;

	bool dragging = false;

	VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
	                                      const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
	                                       const VSTGUI::CButtonState& buttons) override;
	VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
};

extern template class WindowDragHandle<QVTextLabel, WindowDragRelease::always>;
extern template class WindowDragHandle<QVRoundPanel, WindowDragRelease::afterPress>;

class MovableTextLabel : public WindowDragHandle<QVTextLabel, WindowDragRelease::always>
{
public:
	using WindowDragHandle::WindowDragHandle;

	CBaseObject* newCopy() const override { return new MovableTextLabel(*this); }
};

// The title of the no-device screen; its eleventh press since the last
// request asks for the firmware recovery mode.
class TrickyMovableTextLabel : public MovableTextLabel
{
public:
	using MovableTextLabel::MovableTextLabel;

	int32_t presses = 0;

	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	virtual void drawImage(CDrawContext* context) override { QVExt::drawImage(context); }
	virtual void setCanSee(bool flag) override { QVExt::setCanSee(flag); }
	CBaseObject* newCopy() const override { return new TrickyMovableTextLabel(*this); }
};

class QVMovablePanel : public WindowDragHandle<QVRoundPanel, WindowDragRelease::afterPress>
{
public:
	using WindowDragHandle::WindowDragHandle;

	CBaseObject* newCopy() const override { return new QVMovablePanel(*this); }
};

class QVTileBar : public WindowDragHandle<QVRoundPanel, WindowDragRelease::afterPress>
{
public:
	using WindowDragHandle::WindowDragHandle;

	VSTGUI::CMouseEventResult onMouseDown(CPoint& where, const VSTGUI::CButtonState& buttons) override;
	CBaseObject* newCopy() const override { return new QVTileBar(*this); }
};
