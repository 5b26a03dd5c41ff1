// The option menu as an entries model.
#include "platform/gui/COptionMenu.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Exercises the option menu purely as a list of entries, with no frame and no popup. Each test
// starts from the same four entries, at indices 0 to 3: "one", a separator, "two", and "three"
// with tag 33. The separator takes up an index, which is why positions are checked both with and
// without it.
class OptionMenuTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		menu = new COptionMenu(CRect(0, 0, 100, 20), nullptr, 3);
		menu->addEntry("one");
		menu->addSeparator();
		menu->addEntry("two");
		menu->addEntry(new CMenuItem("three", 33));
	}
	void TearDown() override { menu->forget(); }
	COptionMenu* menu{nullptr};
};

TEST_F(OptionMenuTest, EntriesKeepOrderAndData)
{
	ASSERT_EQ(menu->getNbEntries(), 4);
	EXPECT_EQ(menu->getEntry(0)->getTitle(), "one");
	EXPECT_TRUE(menu->getEntry(1)->isSeparator());
	EXPECT_EQ(menu->getEntry(3)->getTag(), 33);
	EXPECT_EQ(menu->getEntry(4), nullptr);
	EXPECT_EQ(menu->getEntry(-1), nullptr);
	EXPECT_EQ(menu->getItems()->size(), 4u);
	// The title "-" makes a separator, not an entry showing a dash.
	EXPECT_TRUE(menu->addEntry("-")->isSeparator());
}

TEST_F(OptionMenuTest, CurrentEntryWithAndWithoutSeparators)
{
	EXPECT_EQ(menu->getCurrent(), nullptr);
	EXPECT_TRUE(menu->setCurrent(2));
	EXPECT_EQ(menu->getCurrent()->getTitle(), "two");
	EXPECT_EQ(menu->getCurrentIndex(true), 2);
	// Index 2 counts "one", the separator and "two"; leaving out the separator gives 1.
	EXPECT_EQ(menu->getCurrentIndex(false), 1);
	EXPECT_FLOAT_EQ(menu->getValue(), 2.f);
	EXPECT_TRUE(menu->setCurrent(2, false)); // third entry that is not a separator
	EXPECT_EQ(menu->getCurrent()->getTitle(), "three");
	// An index past the end is refused and leaves the current entry as it was.
	EXPECT_FALSE(menu->setCurrent(9));
	EXPECT_EQ(menu->getCurrent()->getTitle(), "three");
	menu->setValue(0.f);
	EXPECT_EQ(menu->getCurrent()->getTitle(), "one");
}

TEST_F(OptionMenuTest, CheckingAndEnabling)
{
	EXPECT_TRUE(menu->checkEntryAlone(2));
	EXPECT_TRUE(menu->isCheckEntry(2));
	EXPECT_TRUE(menu->checkEntry(0, true));
	EXPECT_TRUE(menu->checkEntryAlone(3));
	EXPECT_FALSE(menu->isCheckEntry(0));
	EXPECT_FALSE(menu->isCheckEntry(2));
	EXPECT_FALSE(menu->checkEntry(1, true)); // a separator
	auto* item = menu->getEntry(0);
	item->setEnabled(false);
	EXPECT_FALSE(item->isEnabled());
}

TEST_F(OptionMenuTest, RemovingEntriesMovesTheCurrentIndex)
{
	menu->setCurrent(3);
	EXPECT_TRUE(menu->removeEntry(0));
	EXPECT_EQ(menu->getCurrent()->getTitle(), "three");
	// The first removal left separator, "two", "three", so index 2 is now the current entry
	// itself; removing it leaves no current entry.
	EXPECT_TRUE(menu->removeEntry(2));
	EXPECT_EQ(menu->getCurrent(), nullptr);
	EXPECT_FALSE(menu->removeEntry(7));
	menu->removeAllEntry();
	EXPECT_EQ(menu->getNbEntries(), 0);
}

TEST_F(OptionMenuTest, CopyHoldsItsOwnEntries)
{
	menu->setCurrent(0);
	auto* copy = static_cast<COptionMenu*>(menu->newCopy());
	ASSERT_NE(copy, nullptr);
	// Changing the original after the copy shows that the items are duplicated, not shared.
	menu->getEntry(0)->setTitle("changed");
	EXPECT_EQ(copy->getEntry(0)->getTitle(), "one");
	EXPECT_EQ(copy->getCurrentIndex(true), 0);
	copy->forget();
}

} // namespace
