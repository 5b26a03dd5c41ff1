// Controls, containers and reference counting.
#include "tests/platform/gui/GuiTestSupport.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace nbtest {
namespace {

// The tests drive controls and containers from code or through a CFrame, then check values, child
// lists, reference counts or single pixels of a rendered bitmap. Listener turns each callback into
// a string in call order, so one comparison shows both what was reported and what was not. A test
// that makes a frame ends with frame->close() and does not release the children itself.
struct Listener : IControlListener
{
	void valueChanged(CControl* c) override { log.push_back("changed " + std::to_string(c->getValue())); }
	void controlBeginEdit(CControl*) override { log.push_back("begin"); }
	void controlEndEdit(CControl*) override { log.push_back("end"); }
	std::vector<std::string> log;
};

TEST(Control, DefaultsAndClampingNeverNotify)
{
	Listener listener;
	CControl c(CRect(0, 0, 10, 10), &listener, 'swap');
	// The four characters are packed with the first in the highest byte: 's' 0x73, 'w' 0x77, 'a'
	// 0x61, 'p' 0x70.
	EXPECT_EQ(c.getTag(), 0x73776170);
	EXPECT_EQ(c.getValue(), 0.f);
	EXPECT_EQ(c.getDefaultValue(), 0.5f);
	EXPECT_EQ(c.getSubIndex(), 0);
	EXPECT_FALSE(c.getTransparency());
	EXPECT_TRUE(c.wantsFocus());
	EXPECT_FALSE(CParamDisplay(CRect(0, 0, 1, 1)).wantsFocus());
	struct Case
	{
		// NaN fails every ordered comparison, so a plain check against the two bounds could pass
		// it on; it has to come out as 0. Other input goes to the nearer end, so 65535 gives 1.
		float in, out;
	} cases[] = {{0.25f, 0.25f}, {-1.f, 0.f}, {65535.f, 1.f}, {std::nanf(""), 0.f}};
	for (const auto& k : cases)
	{
		c.setValue(k.in);
		EXPECT_EQ(c.getValue(), k.out) << k.in;
	}
	c.setValue(0.9f);
	c.setMax(0.5f);
	EXPECT_EQ(c.getValue(), 0.5f) << "a new bound bounces the value";
	EXPECT_TRUE(listener.log.empty());
	c.setSubIndex(3);
	EXPECT_EQ(c.getSubIndex(), 3);
}

TEST(Control, DirtyWhileTheValueDiffersFromTheLastDrawnValue)
{
	CControl c(CRect(0, 0, 10, 10));
	EXPECT_TRUE(c.isDirty()) << "never drawn";
	// Marks the present value, still 0, as drawn; 0.3 then differs from it and makes the control
	// dirty without setDirty(true).
	c.setDirty(false);
	EXPECT_FALSE(c.isDirty());
	c.setValue(0.3f);
	EXPECT_TRUE(c.isDirty());
	c.setDirty(false);
	c.setDirty(true);
	EXPECT_TRUE(c.isDirty());
}

TEST(Control, EditGesturesNestAndReachOnlyTheListener)
{
	Listener listener;
	CControl c(CRect(0, 0, 10, 10), &listener, 1);
	c.beginEdit();
	c.beginEdit();
	c.endEdit();
	// Two begins and one end leave a depth of one, so the gesture is still open; only the
	// outermost pair reaches the log.
	EXPECT_TRUE(c.isEditing());
	c.endEdit();
	c.endEdit(); // unbalanced: ignored
	EXPECT_EQ(listener.log, (std::vector<std::string>{"begin", "end"}));
}

TEST(Control, ModifierClickDoesNotSetTheDefaultValue)
{
	Listener listener;
	auto* frame = new CFrame(CRect(0, 0, 50, 50));
	auto* c = new CControl(CRect(0, 0, 50, 50), &listener, 7);
	c->setValue(0.2f);
	frame->addView(c);
	CPoint p(10, 10);
	frame->platformOnMouseDown(p, kLButton | kControl, 0);
	frame->platformOnMouseUp(p, kLButton | kControl);
	EXPECT_EQ(c->getValue(), 0.2f);
	EXPECT_TRUE(listener.log.empty());
	frame->close();
}

TEST(Container, OwnsChildrenAndCanLetOneGoAlive)
{
	auto* frame = new CFrame(CRect(0, 0, 50, 50));
	auto* a = new CView(CRect(0, 0, 10, 10));
	auto* b = new CView(CRect(0, 0, 10, 10));
	frame->addView(a);
	frame->addView(b);
	EXPECT_TRUE(a->isAttached());
	EXPECT_EQ(a->getFrame(), frame);
	// Both views cover the same rect, so only the order decides the hit. The list goes from a, b
	// to b, a, which leaves a last.
	frame->changeViewZOrder(b, 0);
	EXPECT_EQ(frame->getView(0), b);
	EXPECT_EQ(frame->getViewAt(CPoint(5, 5)), a) << "the last in the list is hit first";

	// With false the container's reference passes to the caller, and adding the view again hands
	// it back; that is why the test never releases it itself.
	ASSERT_TRUE(frame->removeView(a, false));
	EXPECT_FALSE(a->isAttached());
	EXPECT_EQ(a->getNbReference(), 1) << "kept alive for re-adding";
	frame->addView(a);
	EXPECT_TRUE(a->isAttached());
	frame->close();
}

TEST(Container, ChildrenMayChangeTheListWhileItIsWalked)
{
	// Removes and destroys a sibling drawn after it.
	struct Remover : CView
	{
		using CView::CView;
		void draw(CDrawContext*) override
		{
			// The pointer is cleared before the removal, so a later draw cannot remove the
			// destroyed view a second time.
			if (auto v = std::exchange(victim, nullptr))
				getParentView()->asViewContainer()->removeView(v, true);
		}
		CView* victim{nullptr};
	};
	// Adds a sibling when it is attached to an attached container.
	struct Adder : CView
	{
		using CView::CView;
		bool attached(CView* parent) override
		{
			if (!CView::attached(parent))
				return false;
			parent->asViewContainer()->addView(new CView(CRect(0, 0, 5, 5)));
			return true;
		}
	};
	auto* frame = new CFrame(CRect(0, 0, 50, 50));
	auto* box = new CViewContainer(CRect(0, 0, 50, 50));
	auto* remover = new Remover(CRect(0, 0, 10, 10));
	remover->victim = new CView(CRect(10, 10, 20, 20));
	box->addView(remover);
	box->addView(remover->victim);
	box->addView(new Adder(CRect(20, 20, 30, 30)));
	frame->addView(box);
	// Three children were added by hand; attaching the box runs the Adder, which appends the
	// fourth.
	EXPECT_EQ(box->getNbViews(), 4u);
	auto bitmap = renderViewToBitmap(frame);
	EXPECT_EQ(box->getNbViews(), 3u);
	remover->victim = box->getView(1);
	box->setDirty(false);
	remover->setDirty(true);
	// The removal may fall in idle or in the render after it; the count is read after both, and
	// the cleared victim keeps it to one.
	frame->idle();
	renderViewToBitmap(frame);
	EXPECT_EQ(box->getNbViews(), 2u);
	frame->close();
}

TEST(Container, BackgroundIsOpaqueBlackAndTransparentWhiteShowsNothing)
{
	CViewContainer box(CRect(0, 0, 10, 10));
	EXPECT_EQ(box.getBackgroundColor(), kBlackCColor);
	auto black = renderViewToBitmap(&box);
	EXPECT_EQ(pixelAt(black, 5, 5), kBlackCColor);
	box.setBackgroundColor(kTransparentCColor);
	auto none = renderViewToBitmap(&box);
	EXPECT_EQ(pixelAt(none, 5, 5).alpha, 0);
}

TEST(Container, UnnormalisedChildRectStillDrawsAndANonFiniteOneDoesNot)
{
	struct Fill : CView
	{
		using CView::CView;
		void draw(CDrawContext* ctx) override
		{
			ctx->setFillColor(kRedCColor);
			ctx->drawRect(getViewSize(), kDrawFilled);
		}
	};
	CViewContainer box(CRect(0, 0, 40, 10));
	box.addView(new Fill(CRect(30, 0, 10, 10))); // right < left
	// Pixel 37 lies right of the finite left edge at 35, so a fill that ran on from there would
	// turn it red.
	box.addView(new Fill(CRect(35, 0, std::nan(""), 10)));
	auto bitmap = renderViewToBitmap(&box);
	EXPECT_EQ(pixelAt(bitmap, 20, 5), kRedCColor);
	EXPECT_EQ(pixelAt(bitmap, 37, 5), kBlackCColor);
}

TEST(ParamDisplay, FormatsWithThePrecision)
{
	struct Probe : CParamDisplay
	{
		using CParamDisplay::CParamDisplay;
		using CParamDisplay::formatValue;
	};
	Probe display(CRect(0, 0, 40, 20));
	display.setValue(0.5f);
	EXPECT_EQ(display.formatValue(), "0.50");
	display.setPrecision(0);
	// The tie 0.5 rounds to the even 0, not up to 1, and the text keeps a leading space.
	EXPECT_EQ(display.formatValue(), " 0");
}

TEST(Snapshot, WritesAndReadsPng)
{
	const auto path = std::filesystem::temp_directory_path() / "nb_gui_snapshot_test.png";
	CViewContainer box(CRect(5, 5, 25, 15));
	box.setBackgroundColor(CColor(10, 20, 30));
	ASSERT_TRUE(writeViewToPng(&box, path.string()));
	auto back = readBitmapFromPng(path.string());
	ASSERT_TRUE(back);
	EXPECT_EQ(back->getWidth(), 20);
	EXPECT_EQ(back->getHeight(), 10);
	EXPECT_EQ(pixelAt(back, 3, 3), CColor(10, 20, 30));
	std::filesystem::remove(path);
	EXPECT_FALSE(readBitmapFromPng(path.string()));
	EXPECT_FALSE(writeViewToPng(nullptr, path.string()));
}

} // namespace
} // namespace nbtest
