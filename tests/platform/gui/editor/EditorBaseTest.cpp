// The editor view base without an X display: the IPlugView answers, the
// attach and remove order with a headless frame on the fake run loop, and
// the failed attach when the host offers no run loop.
#include "tests/platform/gui/editor/TestEditor.h"

#include "platform/gui/FakeRunLoop.h"
#include "platform/gui/editor/HostRunLoop.h"
#include "platform/vst3/sdk/fobject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace VSTGUI;
using TestSupport::TestController;
using TestSupport::TestEditor;

namespace {

// A host frame that offers a run loop and records what is registered in it.
class FakeHostFrame : public Implements<IPlugFrame, Linux::IRunLoop>
{
public:
	tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultTrue; }
	tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* h, Linux::FileDescriptor) override
	{
		events.push_back(h);
		return kResultOk;
	}
	tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* h) override { return drop(events, h); }
	tresult PLUGIN_API registerTimer(Linux::ITimerHandler* h, Linux::TimerInterval) override
	{
		timers.push_back(h);
		return kResultOk;
	}
	tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* h) override { return drop(timers, h); }

	std::vector<Linux::IEventHandler*> events;
	std::vector<Linux::ITimerHandler*> timers;

private:
	template <class T>
	tresult drop(std::vector<T*>& list, T* h)
	{
		auto it = std::find(list.begin(), list.end(), h);
		if (it == list.end())
			return kInvalidArgument;
		list.erase(it);
		return kResultOk;
	}
};

class EditorBaseTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		RunLoop::set(&loop);
		controller = new TestController;
		editor = new TestEditor(controller, 500, 300);
	}
	void TearDown() override
	{
		if (editor)
			editor->release();
		EXPECT_EQ(controller->destroyed, 1);
		EXPECT_EQ(controller->refCount(), 1u); // the view let go of it
		controller->release();
		RunLoop::release(&loop);
	}

	FakeRunLoop loop;
	TestController* controller{nullptr};
	TestEditor* editor{nullptr};
};

TEST_F(EditorBaseTest, PlatformTypeAndSizeAnswers)
{
	EXPECT_EQ(editor->isPlatformTypeSupported("X11EmbedWindowID"), kResultTrue);
	EXPECT_EQ(editor->isPlatformTypeSupported("HWND"), kInvalidArgument);
	EXPECT_EQ(editor->isPlatformTypeSupported(nullptr), kInvalidArgument);
	EXPECT_EQ(editor->getSize(nullptr), kInvalidArgument);
	ViewRect size;
	EXPECT_EQ(editor->getSize(&size), kResultTrue);
	EXPECT_EQ(size.getWidth(), 500);
	EXPECT_EQ(size.getHeight(), 300);
	EXPECT_EQ(editor->attached(nullptr, "HWND"), kResultFalse);
	EXPECT_EQ(controller->attached, 0);
}

TEST_F(EditorBaseTest, QueryInterfaceAndReferenceCount)
{
	void* obj = nullptr;
	EXPECT_EQ(editor->queryInterface(IPlugView::iid, &obj), kResultOk);
	EXPECT_EQ(obj, static_cast<IPlugView*>(editor));
	EXPECT_EQ(editor->release(), 1u);
	EXPECT_EQ(editor->queryInterface(IPlugFrame::iid, &obj), kNoInterface);
	EXPECT_EQ(obj, nullptr);
	EXPECT_EQ(editor->addRef(), 2u);
	EXPECT_EQ(editor->release(), 1u);
}

// Open, then the timer, then the controller; the reverse on removal; and
// the same view can be attached again.
TEST_F(EditorBaseTest, AttachStartsTheTimerAfterOpenAndRemoveUndoesIt)
{
	for (int round = 1; round <= 2; ++round)
	{
		SCOPED_TRACE(round);
		EXPECT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
		EXPECT_EQ(editor->opens, round);
		EXPECT_EQ(controller->attached, round);
		ASSERT_NE(editor->getFrame(), nullptr);
		EXPECT_EQ(loop.timerCount(), 1u);
		const int ticks = editor->ticks;
		loop.advance(150);
		EXPECT_EQ(editor->ticks, ticks + 3);
		EXPECT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse); // already
		EXPECT_EQ(editor->removed(), kResultOk);
		EXPECT_EQ(editor->getFrame(), nullptr);
		EXPECT_EQ(controller->removed, round);
		EXPECT_EQ(loop.timerCount(), 0u);
		loop.advance(500);
		EXPECT_EQ(editor->ticks, ticks + 3);
	}
	EXPECT_EQ(editor->removed(), kResultFalse);
}

// Without the host's run loop the window cannot work: attach fails, no
// timer runs and the controller hears nothing.
TEST_F(EditorBaseTest, AttachWithoutRunLoopFailsCleanly)
{
	testing::internal::CaptureStderr();
	auto result =
	    editor->attached(reinterpret_cast<void*>(uintptr_t(0x400001)), kPlatformTypeX11EmbedWindowID);
	std::string log = testing::internal::GetCapturedStderr();
	EXPECT_EQ(result, kResultFalse);
	EXPECT_NE(log.find("no run loop"), std::string::npos) << log;
	EXPECT_EQ(editor->getFrame(), nullptr);
	EXPECT_EQ(loop.timerCount(), 0u);
	EXPECT_FALSE(editor->getIdleTimer()->isRunning());
	EXPECT_EQ(controller->attached, 0);
	EXPECT_EQ(editor->removed(), kResultFalse);
	EXPECT_EQ(controller->removed, 0);
}

// With a run loop but no reachable display the attach fails the same way,
// and nothing stays registered in the host's loop.
TEST_F(EditorBaseTest, AttachWithoutDisplayFailsCleanly)
{
	const char* display = std::getenv("DISPLAY");
	std::string saved = display ? display : "";
	setenv("DISPLAY", ":97.0", 1); // no server there
	auto* hostFrame = new FakeHostFrame;
	editor->setFrame(hostFrame);
	testing::internal::CaptureStderr();
	auto result =
	    editor->attached(reinterpret_cast<void*>(uintptr_t(0x400001)), kPlatformTypeX11EmbedWindowID);
	std::string log = testing::internal::GetCapturedStderr();
	if (display)
		setenv("DISPLAY", saved.c_str(), 1);
	else
		unsetenv("DISPLAY");
	EXPECT_EQ(result, kResultFalse);
	EXPECT_NE(log.find("no connection to the X display"), std::string::npos) << log;
	EXPECT_TRUE(hostFrame->events.empty());
	EXPECT_TRUE(hostFrame->timers.empty());
	EXPECT_EQ(loop.timerCount(), 0u);
	EXPECT_EQ(controller->attached, 0);
	editor->setFrame(nullptr);
	EXPECT_EQ(hostFrame->release(), 0u); // nobody kept it
}

// The view's registrations become host handlers that call back until they
// are unregistered, from inside their own callback too.
TEST(HostRunLoopTest, BridgesRegistrationsToTheHostLoop)
{
	struct Timer : X11::ITimerHandler
	{
		void onTimer() override
		{
			++calls;
			if (stopInside)
				loop->unregisterTimer(this);
		}
		HostRunLoop* loop{nullptr};
		int calls{0};
		bool stopInside{false};
	};
	auto* hostFrame = new FakeHostFrame;
	{
		HostRunLoop loop(hostFrame);
		Timer a, b;
		a.loop = b.loop = &loop;
		b.stopInside = true;
		EXPECT_TRUE(loop.registerTimer(10, &a));
		EXPECT_TRUE(loop.registerTimer(10, &b));
		ASSERT_EQ(hostFrame->timers.size(), 2u);
		auto* bridgeB = hostFrame->timers[1];
		bridgeB->addRef(); // the host holds it while calling
		bridgeB->onTimer();
		bridgeB->release();
		EXPECT_EQ(b.calls, 1);
		EXPECT_EQ(hostFrame->timers.size(), 1u);
		hostFrame->timers[0]->onTimer();
		EXPECT_EQ(a.calls, 1);
	} // the loop leaves with its registrations
	EXPECT_TRUE(hostFrame->timers.empty());
	EXPECT_EQ(hostFrame->release(), 0u);
}

TEST_F(EditorBaseTest, OnSizeResizesTheFrameAndIgnoresEmptySizes)
{
	ASSERT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
	ViewRect big(0, 0, 1000, 600);
	EXPECT_EQ(editor->onSize(&big), kResultTrue);
	EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1000, 600));
	ViewRect empty(0, 0, 0, 0);
	EXPECT_EQ(editor->onSize(&empty), kResultOk);
	ViewRect size;
	editor->getSize(&size);
	EXPECT_EQ(size.getWidth(), 1000);
	EXPECT_EQ(editor->getFrame()->getViewSize(), CRect(0, 0, 1000, 600));
	EXPECT_EQ(editor->onSize(nullptr), kInvalidArgument);
	editor->removed();
}

TEST_F(EditorBaseTest, HostKeysReachTheFocusView)
{
	struct KeyView : CView
	{
		KeyView() : CView(CRect(0, 0, 10, 10)) { setWantsFocus(true); }
		int32_t onKeyDown(VstKeyCode& k) override
		{
			last = k;
			return 1;
		}
		VstKeyCode last;
	};
	ASSERT_EQ(editor->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
	auto* view = new KeyView;
	editor->getFrame()->addView(view);
	EXPECT_EQ(editor->onKeyDown('x', 0, 0), kResultFalse); // no focus view yet
	editor->getFrame()->setFocusView(view);
	EXPECT_EQ(editor->onKeyDown(0, VKEY_RETURN, MODIFIER_SHIFT), kResultTrue);
	EXPECT_EQ(view->last.virt, VKEY_RETURN);
	EXPECT_EQ(view->last.modifier, MODIFIER_SHIFT);
	EXPECT_EQ(editor->onKeyDown('7', 0, 0), kResultTrue);
	EXPECT_EQ(view->last.character, '7');
	editor->removed();
}

} // namespace
