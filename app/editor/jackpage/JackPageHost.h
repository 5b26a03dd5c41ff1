#pragma once
// What the jack page asks of the window that holds it: the window's views,
// scale and frame to place its controls in, the listener its controls report
// to, the words it leaves for the tick, and the few window steps that its
// control changes take (pop-ups, the keyboard, the OK/Cancel question). The
// editor implements it.

#include "app/editor/EditorState.h"
#include "app/editor/EditorViews.h"
#include "platform/gui/CRect.h"

namespace VSTGUI {
class CControl;
class CFrame;
class CView;
class IControlListener;
} // namespace VSTGUI

class JackPageHost
{
public:
	virtual EditorViews& views() = 0;
	virtual EditorState& windowState() = 0;
	virtual float windowScale() const = 0;
	virtual VSTGUI::CFrame* windowFrame() = 0;
	// The area the pages take below the top bar.
	virtual VSTGUI::CRect jackPageArea() const = 0;
	// The page's container: a view of the page placed in it, and its own
	// rectangle (at the origin).
	virtual void addToPage(VSTGUI::CView* view) = 0;
	virtual VSTGUI::CRect pageRect() const = 0;
	// Every control of the page reports to it.
	virtual VSTGUI::IControlListener* controlListener() = 0;
	// Removes the view from the frame (destroying it) when present.
	virtual void removeFromFrame(VSTGUI::CView* view) = 0;
	// The pickers' pop-ups and the pedal-type picker closed.
	virtual void removePopups() = 0;
	virtual void showPedalSelector(bool open) = 0;
	virtual void closeKeyboard() = 0;
	// The OK/Cancel question for `control`; true when it answered OK now.
	virtual bool confirmed(VSTGUI::CControl* control, const char* message) = 0;
	// Appends one value to the value log.
	virtual void logData(int value) = 0;
	virtual void getFirmwareVersionString(char* dst, bool bare, int size) = 0;

protected:
	~JackPageHost() = default;
};
