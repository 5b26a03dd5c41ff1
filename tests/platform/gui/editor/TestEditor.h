#pragma once
// An editor on the view base for the tests: builds its frame like the
// project's editor does and lets a test add views and watch the ticks.
#include "platform/gui/CFrame.h"
#include "platform/gui/editor/VSTGUIEditor.h"
#include "platform/vst3/sdk/editcontroller.h"

#include <functional>

namespace TestSupport {

class TestController : public Steinberg::Vst::EditController
{
public:
	void editorAttached(Steinberg::IPlugView*) override { ++attached; }
	void editorRemoved(Steinberg::IPlugView*) override { ++removed; }
	void editorDestroyed(Steinberg::IPlugView*) override { ++destroyed; }
	int attached{0};
	int removed{0};
	int destroyed{0};
};

class TestEditor : public Steinberg::Vst::VSTGUIEditor
{
public:
	TestEditor(Steinberg::Vst::EditController* controller, int width, int height) : VSTGUIEditor(controller)
	{
		rect = Steinberg::ViewRect(0, 0, width, height);
		setIdleRate(50);
	}

	bool open(void* parent, const VSTGUI::PlatformType& type) override
	{
		frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, rect.getWidth(), rect.getHeight()), this);
		auto config = makeFrameConfig(plugFrame);
		if (!frame->open(parent, type, &config))
		{
			frame->forget();
			frame = nullptr;
			return false;
		}
		++opens;
		if (build)
			build(frame);
		return true;
	}

	void close() override
	{
		if (frame)
		{
			frame->close();
			frame = nullptr;
		}
	}

	VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override
	{
		if (sender == getIdleTimer())
		{
			++ticks;
			if (onTick)
				onTick();
		}
		return VSTGUIEditor::notify(sender, message);
	}

	void framePainted() override
	{
		++paints;
		paintsLeftNothing = paintsLeftNothing && frame->getInvalidRects().empty();
	}

	Steinberg::IPlugFrame* hostFrame() const { return plugFrame; }

	std::function<void(VSTGUI::CFrame*)> build;
	std::function<void()> onTick;
	int opens{0};
	int ticks{0};
	int paints{0};
	// Every paint took all the frame's invalid areas.
	bool paintsLeftNothing{true};
};

} // namespace TestSupport
