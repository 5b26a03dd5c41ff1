// What the editor told each unit survives every closing that has not ended
// it: a record is freed once `holdsAnything()` says it holds nothing, so a
// field that is an open promise and missing there is dropped silently. Each
// field of `ToldUnit` has its row below, and a new field without one fails.
#include "app/editor/UnitsTold.h"
#include "tests/core/hid/HidTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace {

// Converts to any field's type, so that `T{AnyField{}, ...}` compiles while
// there are no more initialisers than T has fields.
struct AnyField
{
	template <typename T>
	operator T() const; // only named in requires-expressions
};

template <typename T, typename... Fields>
constexpr std::size_t fieldCount()
{
	if constexpr (requires { T{Fields{}..., AnyField{}}; })
		return fieldCount<T, Fields..., AnyField>();
	else
		return sizeof...(Fields);
}

struct FieldRow
{
	const char* field;
	std::function<void(ToldUnit&)> set; // from its value in a fresh record
	bool promise;                       // held alone; otherwise a detail of one
};

const std::vector<FieldRow>& fieldRows()
{
	static const std::vector<FieldRow> rows = {
	    {"calibrating", [](ToldUnit& r) { r.calibrating = true; }, true},
	    {"calibratedJack", [](ToldUnit& r) { r.calibratedJack = 2; }, false},
	    {"endUnconfirmed", [](ToldUnit& r) { r.endUnconfirmed = true; }, true},
	    {"calibrationReport", [](ToldUnit& r) { r.calibrationReport = 5; }, false},
	    {"streaming", [](ToldUnit& r) { r.streaming = true; }, true},
	    {"selectedJack", [](ToldUnit& r) { r.selectedJack = 1; }, true},
	};
	return rows;
}

class UnitsToldRecord : public ::testing::Test
{
protected:
	void SetUp() override
	{
		hidtest::resetSharedState();
		publishUnitKeys({"001/004", "001/005"});
	}
	void TearDown() override { hidtest::resetSharedState(); }
};

TEST_F(UnitsToldRecord, EveryFieldHasItsRow)
{
	EXPECT_EQ(fieldCount<ToldUnit>(), 1 + fieldRows().size())
	    << "a field of ToldUnit without its row here: add the row, and when the field is an open promise, "
	       "its term "
	       "in holdsAnything(), or the next closing frees the record and drops it";
}

// A record holding one promise keeps it through a closing that leaves it
// open, also when its unit has left the list; a detail alone is freed.
TEST_F(UnitsToldRecord, AClosingKeepsEveryOpenPromise)
{
	for (const FieldRow& row : fieldRows())
	{
		SCOPED_TRACE(row.field);
		UnitsTold told;
		ToldUnit* record = told.at(1);
		ASSERT_NE(record, nullptr);
		row.set(*record);
		EXPECT_EQ(record->holdsAnything(), row.promise);

		publishUnitKeys({"001/004"}); // the unit leaves
		int calls = 0;
		told.forEachOpen([&](ToldUnit& r, int index) {
			++calls;
			EXPECT_EQ(index, -1);
			EXPECT_EQ(r.key, "001/005");
		});
		EXPECT_EQ(calls, row.promise ? 1 : 0);
		const ToldUnit* kept = told.find("001/005");
		EXPECT_EQ(kept != nullptr, row.promise);
		if (kept)
		{
			EXPECT_TRUE(kept->holdsAnything());
		}
		publishUnitKeys({"001/004", "001/005"});
	}
}

} // namespace
