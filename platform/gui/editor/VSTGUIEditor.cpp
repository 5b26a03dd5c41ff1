/*
 * Carries a VST3 host's view calls to a CFrame that the subclass builds in open and drops in
 * close. A successful attached copies the frame's size into rect and starts the idle timer, whose
 * ticks come back through notify until removed stops it. Wheel, key and size calls reach the frame
 * only while there is one. The attachedToHost flag pairs the two ends: a second attached, or a
 * removed without an attached, answers kResultFalse and changes nothing.
 */
#include "platform/gui/editor/VSTGUIEditor.h"

#include "platform/gui/CFrame.h"
#include "platform/gui/CVSTGUITimer.h"
#include "platform/gui/editor/HostRunLoop.h"

#include <cstdio>
#include <cstring>

namespace Steinberg::Vst {

namespace {

constexpr int32 kDefaultIdleRateMs = 100;

// A key from the host: the VST3 virtual keys share the legacy numbering up
// to the keypad keys, and the modifier bits are the same.
VSTGUI::VstKeyCode keyFromHost (char16 key, int16 keyCode, int16 modifiers)
{
	VSTGUI::VstKeyCode code;
	code.character = key;
	// A code outside 1 to VKEY_EQUALS leaves virt untouched, so such a key is known by its
	// character alone.
	if (keyCode > 0 && keyCode <= VSTGUI::VKEY_EQUALS)
		code.virt = static_cast<unsigned char> (keyCode);
	// Only the low four bits pass: 0x13 becomes 0x03.
	code.modifier = static_cast<unsigned char> (modifiers & 0x0F);
	return code;
}

} // namespace

VSTGUIEditor::VSTGUIEditor (EditController* controller, ViewRect* size) : controller (controller)
{
	if (controller)
		controller->addRef ();
	if (size)
		rect = *size;
	// The timer is still null here, so this creates it; ticks begin in attached.
	setIdleRate (kDefaultIdleRateMs);
}

VSTGUIEditor::~VSTGUIEditor ()
{
	if (timer)
	{
		// Stopped first, since forget gives up only this object's reference and a timer held
		// elsewhere could still tick.
		timer->stop ();
		timer->forget ();
	}
	if (controller)
	{
		// Told before the release, which may be the controller's last reference.
		controller->editorDestroyed (this);
		controller->release ();
	}
}

void VSTGUIEditor::setIdleRate (int32 milliseconds)
{
	if (milliseconds <= 0)
		return;
	// A later call changes the existing timer, so a pointer from getIdleTimer stays good.
	if (timer)
		timer->setFireTime (static_cast<uint32_t> (milliseconds));
	else
		timer = new VSTGUI::CVSTGUITimer (static_cast<VSTGUI::CBaseObject*> (this),
		                                  static_cast<uint32_t> (milliseconds), false);
}

VSTGUI::CMessageResult VSTGUIEditor::notify (VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message)
{
	if (sender == timer && VSTGUI::isMessage (message, VSTGUI::kMsgTimer))
	{
		if (frame)
			frame->idle ();
		return VSTGUI::kMessageNotified;
	}
	return VSTGUI::kMessageUnknown;
}

VSTGUI::X11::FrameConfig VSTGUIEditor::makeFrameConfig (IPlugFrame* hostFrame)
{
	VSTGUI::X11::FrameConfig config;
	// The local pointer's reference ends with this statement; HostRunLoop holds its own. Without a
	// run loop the config stays empty and Frame::create refuses it.
	if (auto loop = queryPtr<Linux::IRunLoop> (hostFrame))
		config.runLoop = std::make_shared<VSTGUI::HostRunLoop> (loop.get ());
	return config;
}

tresult PLUGIN_API VSTGUIEditor::queryInterface (const TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (iidEqual (iid, FUnknown::iid) || iidEqual (iid, IPlugView::iid))
	{
		// This reference belongs to the caller.
		addRef ();
		*obj = static_cast<IPlugView*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API VSTGUIEditor::addRef ()
{
	remember ();
	return static_cast<uint32> (getNbReference ());
}

uint32 PLUGIN_API VSTGUIEditor::release ()
{
	// Read before forget, which may delete this object: a count of 1 answers 0.
	auto left = static_cast<uint32> (getNbReference () - 1);
	forget ();
	return left;
}

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported (FIDString type)
{
	if (type && std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0)
		return kResultTrue;
	return kInvalidArgument;
}

tresult PLUGIN_API VSTGUIEditor::attached (void* parent, FIDString type)
{
	if (attachedToHost || isPlatformTypeSupported (type) != kResultTrue)
		return kResultFalse;
	VSTGUI::X11::installFrameFactory ();
	// The subclass's open may answer true without a usable window; a frame
	// that did not open counts as a failure (no dead window reported open).
	bool opened = open (parent, VSTGUI::PlatformType::kX11EmbedWindowID);
	if (opened && (!frame || !frame->isOpen ()))
	{
		// Lets the subclass drop whatever its open had already built.
		close ();
		opened = false;
	}
	if (!opened)
	{
		std::fprintf (stderr, "GUI: the editor could not open its window; the view stays closed\n");
		return kResultFalse;
	}
	const auto& size = frame->getViewSize ();
	// The frame's size wins over the earlier one, while the origin stays: left 10 and width 300
	// give right 310.
	rect.right = rect.left + static_cast<int32> (size.getWidth ());
	rect.bottom = rect.top + static_cast<int32> (size.getHeight ());
	// Set before the controller is told, so isAttached is already true inside editorAttached.
	attachedToHost = true;
	if (timer)
		timer->start ();
	if (controller)
		controller->editorAttached (this);
	return kResultOk;
}

tresult PLUGIN_API VSTGUIEditor::removed ()
{
	if (!attachedToHost)
		return kResultFalse;
	// No tick should arrive while the subclass takes the frame down.
	if (timer)
		timer->stop ();
	close ();
	attachedToHost = false;
	if (controller)
		controller->editorRemoved (this);
	return kResultOk;
}

tresult PLUGIN_API VSTGUIEditor::onWheel (float distance)
{
	if (!frame)
		return kResultFalse;
	// The host sends no position with the wheel, so the frame is asked for the pointer's.
	VSTGUI::CPoint where;
	frame->getCurrentMouseLocation (where);
	return frame->platformOnMouseWheel (where, VSTGUI::kMouseWheelAxisY, distance, VSTGUI::CButtonState ())
	           ? kResultTrue
	           : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::onKeyDown (char16 key, int16 keyCode, int16 modifiers)
{
	if (!frame)
		return kResultFalse;
	auto code = keyFromHost (key, keyCode, modifiers);
	return frame->platformOnKeyDown (code) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::onKeyUp (char16 key, int16 keyCode, int16 modifiers)
{
	if (!frame)
		return kResultFalse;
	auto code = keyFromHost (key, keyCode, modifiers);
	return frame->platformOnKeyUp (code) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::getSize (ViewRect* size)
{
	if (!size)
		return kInvalidArgument;
	*size = rect;
	return kResultTrue;
}

tresult PLUGIN_API VSTGUIEditor::onSize (ViewRect* newSize)
{
	if (!newSize)
		return kInvalidArgument;
	// A minimised host window may report nothing to draw on: keep the size.
	if (newSize->getWidth () <= 0 || newSize->getHeight () <= 0)
		return kResultOk;
	rect = *newSize;
	// Before open there is no frame and only rect changes.
	if (frame)
		frame->setSize (newSize->getWidth (), newSize->getHeight ());
	return kResultTrue;
}

tresult PLUGIN_API VSTGUIEditor::onFocus (TBool) { return kResultFalse; }

tresult PLUGIN_API VSTGUIEditor::setFrame (IPlugFrame* frame)
{
	// The parameter hides the CFrame member of the same name; the host's frame is kept as a plain
	// pointer, with no reference added.
	plugFrame = frame;
	return kResultTrue;
}

tresult PLUGIN_API VSTGUIEditor::canResize () { return kResultFalse; }

tresult PLUGIN_API VSTGUIEditor::checkSizeConstraint (ViewRect*) { return kResultFalse; }

} // namespace Steinberg::Vst
