/*
 * Declares the calls between a host and a plug-in's editor. The host drives the view through
 * IPlugView and gives it an IPlugFrame, through which the view asks for another size. The frame
 * also leads to the run loop, which calls the registered handlers back when a descriptor is ready
 * or a timer is due. The order of the virtual methods is part of the binary interface.
 */
#pragma once
// The editor view, the host's frame around it and the Linux run loop.
#include "platform/vst3/abi/funknown.h"

namespace Steinberg {

struct ViewRect
{
	// Right and bottom lie just past the area: left 10 and right 410 make a width of 400.
	int32 left = 0;
	int32 top = 0;
	int32 right = 0;
	int32 bottom = 0;
	constexpr ViewRect() = default;
	constexpr ViewRect(int32 l, int32 t, int32 r, int32 b) : left(l), top(t), right(r), bottom(b) {}
	constexpr int32 getWidth() const { return right - left; }
	constexpr int32 getHeight() const { return bottom - top; }
};

// Compare it by its characters, not by pointer: host and plug-in each have their own copy.
inline constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";

// Named ahead because the view and the frame each take a pointer to the other.
class IPlugFrame;

class IPlugView : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API isPlatformTypeSupported(FIDString type) = 0;
	// On Linux `parent` is the X11 window id converted to a pointer.
	virtual tresult PLUGIN_API attached(void* parent, FIDString type) = 0;
	virtual tresult PLUGIN_API removed() = 0;
	virtual tresult PLUGIN_API onWheel(float distance) = 0;
	virtual tresult PLUGIN_API onKeyDown(char16 key, int16 keyCode, int16 modifiers) = 0;
	virtual tresult PLUGIN_API onKeyUp(char16 key, int16 keyCode, int16 modifiers) = 0;
	virtual tresult PLUGIN_API getSize(ViewRect* size) = 0;
	virtual tresult PLUGIN_API onSize(ViewRect* newSize) = 0;
	virtual tresult PLUGIN_API onFocus(TBool state) = 0;
	virtual tresult PLUGIN_API setFrame(IPlugFrame* frame) = 0;
	virtual tresult PLUGIN_API canResize() = 0;
	virtual tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) = 0;
	DECLARE_IID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
};

class IPlugFrame : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) = 0;
	DECLARE_IID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
};

// An interface of its own, so that a host finds out by queryInterface whether the view offers it.
class IPlugViewContentScaleSupport : public FUnknown
{
public:
	using Base = FUnknown;
	using ScaleFactor = float;
	virtual tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) = 0;
	DECLARE_IID(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
};

namespace Linux {

using FileDescriptor = int;
using TimerInterval = uint64;

class IEventHandler : public FUnknown
{
public:
	using Base = FUnknown;
	// The descriptor is passed along, so one handler can serve several and tell them apart.
	virtual void PLUGIN_API onFDIsSet(FileDescriptor fd) = 0;
	DECLARE_IID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
};

class ITimerHandler : public FUnknown
{
public:
	using Base = FUnknown;
	// Nothing tells which timer fired: an object needing two different periods does better with a
	// handler for each.
	virtual void PLUGIN_API onTimer() = 0;
	DECLARE_IID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
};

// Offered by the host's IPlugFrame: the editor's descriptors and timers run
// on the host's GUI thread through it.
class IRunLoop : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API registerEventHandler(IEventHandler* handler, FileDescriptor fd) = 0;
	// Takes the handler alone, so it cannot name a single one of several descriptors registered
	// with it.
	virtual tresult PLUGIN_API unregisterEventHandler(IEventHandler* handler) = 0;
	virtual tresult PLUGIN_API registerTimer(ITimerHandler* handler, TimerInterval milliseconds) = 0;
	virtual tresult PLUGIN_API unregisterTimer(ITimerHandler* handler) = 0;
	DECLARE_IID(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
};

} // namespace Linux
} // namespace Steinberg
