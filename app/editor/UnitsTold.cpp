#include "app/editor/UnitsTold.h"

ToldUnit* UnitsTold::at(int unit)
{
	const UnitKey key = unitKeyAt(unit);
	if (key.empty())
		return nullptr;
	if (ToldUnit* record = find(key))
		return record;
	for (ToldUnit& record : records_)
		if (record.key.empty())
		{
			record.key = key;
			return &record;
		}
	return nullptr;
}

ToldUnit* UnitsTold::find(const UnitKey& key)
{
	if (key.empty())
		return nullptr;
	for (ToldUnit& record : records_)
		if (record.key == key)
			return &record;
	return nullptr;
}

void UnitsTold::forgetUnitsGone()
{
	for (ToldUnit& record : records_)
		if (!record.key.empty() && indexOf(record) < 0)
			record = ToldUnit{};
}
