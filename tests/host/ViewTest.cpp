// The controller's views, and the text messages between the two objects.
#include "tests/host/ModuleFixture.h"

#include "platform/vst3/strings.h"

#include <string>
#include <vector>

namespace NotaboardTest {
namespace {

using ViewTest = ModuleTest;

TEST_F(ViewTest, OnlyTheEditorNameGivesAView)
{
	// Near misses of "editor": other case, a trailing blank, a longer word and a prefix, so the
	// name must match exactly.
	for (const char* name :
	     {"", "Editor", "EDITOR", "editor ", "editorx", "edit", "view", "X11EmbedWindowID"})
	{
		SCOPED_TRACE(name);
		IPlugView* view = controller()->createView(name);
		EXPECT_EQ(view, nullptr);
		// createView hands its caller a reference, so an unexpected view is released to keep a
		// failing test from leaking it.
		if (view)
			view->release();
	}
	EXPECT_EQ(controller()->createView(nullptr), nullptr);
}

// Stands in for the controller and keeps the texts it is sent.
class TextSpy : public Implements<IConnectionPoint>
{
public:
	tresult PLUGIN_API connect(IConnectionPoint*) override { return kResultOk; }
	tresult PLUGIN_API disconnect(IConnectionPoint*) override { return kResultOk; }
	tresult PLUGIN_API notify(IMessage* message) override
	{
		TChar text[256] = {};
		// getString takes the buffer size in bytes, hence sizeof text (512), while toUtf8 is given
		// the 256 units. Other messages are ignored but still answered with kResultOk.
		if (message && message->getMessageID() && std::string(message->getMessageID()) == "TextMessage" &&
		    message->getAttributes()->getString("Text", text, sizeof text) == kResultOk)
			texts.push_back(toUtf8(text, 256));
		return kResultOk;
	}
	std::vector<std::string> texts;
};

TEST_F(ViewTest, SetActiveTellsThePeer)
{
	auto processorPoint = queryPtr<IConnectionPoint>(component());
	auto controllerPoint = queryPtr<IConnectionPoint>(controller());
	// The processor's peer is the controller until here; it is detached first so that the spy
	// takes its place.
	ASSERT_EQ(processorPoint->disconnect(controllerPoint.get()), kResultOk);
	auto spy = owned<TextSpy>();
	ASSERT_EQ(processorPoint->connect(spy.get()), kResultOk);

	startProcessing();
	plugin().stop();
	// Comparing the whole list checks the order and also that no further text was sent.
	EXPECT_EQ(spy->texts, (std::vector<std::string>{"AGain::setActive (true)", "AGain::setActive (false)"}));

	// Takes the spy off before the controller is connected again, which restores the pair as the
	// test found it.
	ASSERT_EQ(processorPoint->disconnect(spy.get()), kResultOk);
	ASSERT_EQ(processorPoint->connect(controllerPoint.get()), kResultOk);
}

TEST_F(ViewTest, ControllerNotifyNeedsAMessage)
{
	auto point = queryPtr<IConnectionPoint>(controller());
	ASSERT_TRUE(point);
	EXPECT_EQ(point->notify(nullptr), kInvalidArgument);
}

TEST_F(ViewTest, HostEditingHooksAnswerOk)
{
	auto editing = queryPtr<IEditControllerHostEditing>(controller());
	ASSERT_TRUE(editing);
	EXPECT_EQ(editing->beginEditFromHost(kGain), kResultOk);
	EXPECT_EQ(editing->endEditFromHost(kGain), kResultOk);
}

} // namespace
} // namespace NotaboardTest
