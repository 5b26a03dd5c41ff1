#pragma once
// The editor view base: an IPlugView whose content is a CFrame. The host
// attaches it to its window; open() (the subclass) builds the frame and the
// view tree; the idle timer then ticks notify() on the host's run loop.
#include "platform/gui/CBaseObject.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/GuiTypes.h"
#include "platform/gui/VSTGUIEditorInterface.h"
#include "platform/gui/x11/X11Frame.h"
#include "platform/vst3/abi/iplugview.h"
#include "platform/vst3/sdk/editcontroller.h"

namespace Steinberg::Vst {

class VSTGUIEditor : public IPlugView, public VSTGUI::VSTGUIEditorInterface, public VSTGUI::CBaseObject
{
public:
	// Keeps a reference to the controller, which hears editorAttached,
	// editorRemoved and editorDestroyed.
	explicit VSTGUIEditor (EditController* controller, ViewRect* size = nullptr);
	// `controller` must point to the controller's EditController base.
	explicit VSTGUIEditor (void* controller, ViewRect* size = nullptr)
	    : VSTGUIEditor (static_cast<EditController*> (controller), size)
	{}
	~VSTGUIEditor () override;

	// Builds the frame (opened on `parent`) and the view tree; false when
	// the window cannot be opened.
	virtual bool open (void* parent, const VSTGUI::PlatformType& type) = 0;
	// Closes the frame and drops the view tree.
	virtual void close () = 0;

	// The idle timer's period; the timer is started by attached.
	void setIdleRate (int32 milliseconds);
	VSTGUI::CVSTGUITimer* getIdleTimer () const { return timer; }
	// Default tick: the frame's idle pass.
	VSTGUI::CMessageResult notify (VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

	EditController* getController () const { return controller; }
	const ViewRect& getRect () const { return rect; }
	void setRect (const ViewRect& r) { rect = r; }
	bool isAttached () const { return attachedToHost; }

	// The frame configuration open() passes to CFrame::open: the host's run
	// loop, taken from its IPlugFrame; without one the window cannot open.
	static VSTGUI::X11::FrameConfig makeFrameConfig (IPlugFrame* hostFrame);

	// FUnknown: the view's reference count is the CBaseObject count.
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override;
	uint32 PLUGIN_API addRef () override;
	uint32 PLUGIN_API release () override;

	// IPlugView
	tresult PLUGIN_API isPlatformTypeSupported (FIDString type) override;
	tresult PLUGIN_API attached (void* parent, FIDString type) override;
	tresult PLUGIN_API removed () override;
	tresult PLUGIN_API onWheel (float distance) override;
	tresult PLUGIN_API onKeyDown (char16 key, int16 keyCode, int16 modifiers) override;
	tresult PLUGIN_API onKeyUp (char16 key, int16 keyCode, int16 modifiers) override;
	tresult PLUGIN_API getSize (ViewRect* size) override;
	tresult PLUGIN_API onSize (ViewRect* newSize) override;
	tresult PLUGIN_API onFocus (TBool state) override;
	tresult PLUGIN_API setFrame (IPlugFrame* frame) override;
	tresult PLUGIN_API canResize () override;
	tresult PLUGIN_API checkSizeConstraint (ViewRect* rect) override;

protected:
	ViewRect rect;
	IPlugFrame* plugFrame{nullptr};

private:
	EditController* controller;
	VSTGUI::CVSTGUITimer* timer{nullptr};
	bool attachedToHost{false};
};

} // namespace Steinberg::Vst
