// Basic scalar types, enums and message ids shared by the whole GUI layer.
#pragma once

#include <cstdint>
#include <cstring>

namespace VSTGUI {

using CCoord = double;
using UTF8StringPtr = const char*;
using IdStringPtr = const char*;
using int32 = int32_t;
using uint32 = uint32_t;

enum CDrawModeFlags : uint32_t
{
	kAliasing = 0,
	kAntiAliasing = 1,
	// Occupies the top four bits, so it can be or-ed onto either mode above and masked off again.
	kNonIntegralMode = 0xF0000000,
};

// Draw mode: kAliasing or kAntiAliasing, optionally or-ed with kNonIntegralMode.
class CDrawMode
{
public:
	// Not explicit, so a plain flag or an or-ed combination converts wherever a draw mode is
	// expected.
	constexpr CDrawMode (uint32_t m = kAliasing) : mode (m) {}
	constexpr uint32_t modeIgnoringIntegralMode () const { return mode & ~kNonIntegralMode; }
	constexpr bool integralMode () const { return (mode & kNonIntegralMode) == 0; }
	// kAntiAliasing with kNonIntegralMode is 0xF0000001; masking leaves 1, so the flag does not
	// hide the antialiasing.
	constexpr bool antiAliasing () const { return modeIgnoringIntegralMode () == kAntiAliasing; }
	constexpr uint32_t operator() () const { return mode; }
	// Compares the whole word: two antialiased modes differ when just one carries
	// kNonIntegralMode.
	constexpr bool operator== (const CDrawMode& o) const { return mode == o.mode; }
	constexpr bool operator!= (const CDrawMode& o) const { return mode != o.mode; }

private:
	uint32_t mode;
};

enum CDrawStyle
{
	kDrawStroked = 0,
	kDrawFilled,
	kDrawFilledAndStroked,
};

enum CHoriTxtAlign
{
	kLeftText = 0,
	kCenterText,
	kRightText,
};

// Faces are separate bits and can be or-ed together; kNormalFace is the absence of them all.
enum CTxtFace
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4,
};

enum CMouseEventResult
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled,
	kMouseEventNotHandled,
	kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	kMouseMoveEventHandledButDontNeedMoreEvents,
};

enum CMouseWheelAxis
{
	kMouseWheelAxisX = 0,
	kMouseWheelAxisY,
};

enum CMessageResult
{
	kMessageUnknown = 0,
	kMessageNotified = 1,
};

enum CCursorType
{
	kCursorDefault = 0,
	kCursorWait,
	kCursorHSize,
	kCursorVSize,
	kCursorSizeAll,
	kCursorNESWSize,
	kCursorNWSESize,
	kCursorCopy,
	kCursorNotAllowed,
	kCursorHand,
	kCursorIBeam,
};

// Both names have the same value, so a switch cannot have a case for each.
enum class PlatformType : int32_t
{
	kX11EmbedWindowID,
	kDefaultNative = kX11EmbedWindowID,
};

// Separate bits, to be or-ed into one style value.
enum CParamDisplayStyle
{
	kShadowText = 1 << 0,
	k3DIn = 1 << 1,
	k3DOut = 1 << 2,
	kNoTextStyle = 1 << 3,
	kNoDrawStyle = 1 << 4,
	kRoundRectStyle = 1 << 5,
	kNoFrame = 1 << 6,
	kAntialias = 1 << 7,
};

// Messages sent through CBaseObject::notify. Receivers may compare them by
// pointer or by content; isMessage does both.
extern IdStringPtr kMsgTimer; // "timer fired"
extern IdStringPtr kMsgLooseFocus;
extern IdStringPtr kMsgNewFocusView;
extern IdStringPtr kMsgOldFocusView;
extern IdStringPtr kMsgViewSizeChanged;

// The pointer test settles the usual case without reading the text, and makes two nulls match.
// With just one null the result is false and strcmp is not reached, since it must not be given a
// null pointer.
inline bool isMessage (IdStringPtr message, IdStringPtr id)
{
	return message == id || (message && id && std::strcmp (message, id) == 0);
}

} // namespace VSTGUI
