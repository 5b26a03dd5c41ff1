// The mouse event router hands the events on its area to a control beside
// it or to a container beside its parent.

#include "tests/toolkit/views/ViewsTestSupport.h"

#include "toolkit/views/QVContainer.h"
#include "toolkit/views/QVControl.h"
#include "toolkit/views/QVMouseEventRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace views_test;

namespace {

using Log = std::vector<std::string>;

// A router is placed in a parent and given a control, a container, both or neither as target, and
// the mouse handlers are called on it directly. The targets write each event they receive to a
// shared log through this function, which gives for example "control.down@5,5", with the
// coordinates cut to whole numbers. The log thus shows who got the event and in which coordinates,
// and the returned result shows whose answer the router passed on. One table of cases drives the
// press, the other four mouse handlers and the wheel.
std::string entry(const char* who, const char* what, const CPoint& p)
{
	return std::string(who) + "." + what + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y));
}

// Answers all five mouse events with a result that the container does not use, so the router's
// return value tells which target answered. The wheel is not overridden, so the control's own
// handling runs and changes the value.
class TargetControl : public QVControl
{
public:
	explicit TargetControl(Log* log) : QVControl(CRect(0, 0, 10, 10), nullptr, 0, 1.f), log(log) { bits = 8; }
	// Borrowed from the test, so it must outlive the view.
	Log* log;
	CMouseEventResult onMouseDown(CPoint& p, const CButtonState&) override { return note("down", p); }
	CMouseEventResult onMouseUp(CPoint& p, const CButtonState&) override { return note("up", p); }
	CMouseEventResult onMouseMoved(CPoint& p, const CButtonState&) override { return note("moved", p); }
	CMouseEventResult onMouseEntered(CPoint& p, const CButtonState&) override { return note("entered", p); }
	CMouseEventResult onMouseExited(CPoint& p, const CButtonState&) override { return note("exited", p); }
	CMouseEventResult note(const char* what, const CPoint& p)
	{
		log->push_back(entry("control", what, p));
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
};

class TargetContainer : public QVContainer
{
public:
	explicit TargetContainer(Log* log) : QVContainer(CRect(0, 0, 10, 10), 1.f, nullptr, nullptr), log(log) {}
	Log* log;
	CMouseEventResult onMouseDown(CPoint& p, const CButtonState&) override { return note("down", p); }
	CMouseEventResult onMouseUp(CPoint& p, const CButtonState&) override { return note("up", p); }
	CMouseEventResult onMouseMoved(CPoint& p, const CButtonState&) override { return note("moved", p); }
	CMouseEventResult onMouseEntered(CPoint& p, const CButtonState&) override { return note("entered", p); }
	CMouseEventResult onMouseExited(CPoint& p, const CButtonState&) override { return note("exited", p); }
	// A trap: if the router called this override, both the log entry and the `true` would show it.
	// The router is expected to use the plain container handling instead, which reports false
	// here.
	bool onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&) override
	{
		log->push_back("container.ownWheel");
		return true;
	}
	CMouseEventResult note(const char* what, const CPoint& p)
	{
		log->push_back(entry("container", what, p));
		return kMouseMoveEventHandledButDontNeedMoreEvents;
	}
};

// One row of the routing table: `control` and `container` say which targets are set, `result` is
// what the press returns, and `wheel` is what the wheel call returns.
struct RouteCase
{
	const char* name;
	bool enabled;
	bool control;
	bool container;
	CMouseEventResult result;
	const char* receiver; // who logs the press, or nullptr
	bool wheel;
};

TEST(MouseEventRouter, RoutesByItsTargets)
{
	// The router sits at the origin of a parent at (100, 40). A control beside the router gets the
	// point as it is, 5, 5, while a container beside the parent needs it in the parent's
	// surroundings: 5 + 100, 5 + 40 gives 105, 45. Without a target an enabled router still
	// consumes the press; a disabled one reports it as not handled, even with targets set.
	const RouteCase cases[] = {
	    {"no targets", true, false, false, kMouseEventHandled, nullptr, false},
	    {"control", true, true, false, kMouseDownEventHandledButDontNeedMovedOrUpEvents, "control.down@5,5",
	     true},
	    {"container", true, false, true, kMouseMoveEventHandledButDontNeedMoreEvents, "container.down@105,45",
	     false},
	    {"both: container wins", true, true, true, kMouseMoveEventHandledButDontNeedMoreEvents,
	     "container.down@105,45", false},
	    {"disabled", false, true, true, kMouseEventNotHandled, nullptr, false},
	};
	HeadlessFrame window(400, 300);
	for (const RouteCase& c : cases)
	{
		Log log;
		// Kept away from the origin on purpose: at (0, 0) both kinds of target would log 5, 5 and
		// a missing translation would go unnoticed.
		auto* parent = new CViewContainer(CRect(100, 40, 300, 140));
		window.frame->addView(parent);
		auto* router = new QVMouseEventRouter(CRect(0, 0, 50, 20), 1.f);
		parent->addView(router);
		// Both targets are made in each case, set or not, and neither is added to a view, so the
		// test holds their references and gives them up at the end of the loop.
		auto* control = new TargetControl(&log);
		auto* container = new TargetContainer(&log);
		if (c.control)
			router->setTarget(control);
		if (c.container)
			router->setTarget(container);
		router->setEnabled(c.enabled);

		CPoint p(5, 5);
		EXPECT_EQ(router->onMouseDown(p, CButtonState(kLButton)), c.result) << c.name;
		EXPECT_EQ(p, CPoint(5, 5)) << c.name << ": the caller's point is not changed";
		if (c.receiver)
		{
			// Must stop the test on failure, because the next line reads the first entry.
			ASSERT_EQ(log.size(), 1u) << c.name;
			EXPECT_EQ(log[0], c.receiver) << c.name;
		}
		else
			EXPECT_TRUE(log.empty()) << c.name;

		// The other four handlers follow the same rule.
		log.clear();
		router->onMouseUp(p, CButtonState(kLButton));
		router->onMouseMoved(p, CButtonState(kLButton));
		router->onMouseEntered(p, CButtonState());
		router->onMouseExited(p, CButtonState());
		// Only the number is checked: one entry for each of the four calls if a target is in use,
		// otherwise none.
		EXPECT_EQ(log.size(), c.receiver ? 4u : 0u) << c.name;

		// The wheel: the container's plain container handling, the control's
		// own wheel, false otherwise.
		log.clear();
		const bool used = router->onWheel(CPoint(5, 5), kMouseWheelAxisY, 1.f, CButtonState());
		EXPECT_EQ(used, c.wheel) << c.name;
		EXPECT_TRUE(log.empty()) << c.name << ": the container's own override is not used";
		if (c.control && !c.container && c.enabled)
		{
			// A positive wheel movement has to lift the value above 0, which shows that the
			// control really handled it and did not just return true.
			EXPECT_GT(control->getValue(), 0.f);
		}

		control->forget();
		container->forget();
		// Takes the router away with its parent, so the next case starts with an empty frame.
		window.frame->removeView(parent);
	}
}

} // namespace
