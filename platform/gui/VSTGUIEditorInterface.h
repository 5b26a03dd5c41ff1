#pragma once

#include <cstdint>

namespace VSTGUI {

class CFrame;

// What a frame knows of the editor that owns it. Edit gestures are not
// forwarded to the host: control tags are not host parameters.
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () = default;
	virtual void beginEdit (int32_t index) {}
	virtual void endEdit (int32_t index) {}
	virtual int32_t getKnobMode () const { return 0; }
	virtual CFrame* getFrame () const { return frame; }
	// The frame's window shows every area it was asked to paint.
	virtual void framePainted () {}

protected:
	CFrame* frame{nullptr};
};

} // namespace VSTGUI
