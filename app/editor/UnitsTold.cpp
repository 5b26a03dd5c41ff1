/*
 * Keeps records in a fixed array, looked up by unit key so that renumbering the list cannot mix
 * units up.
 */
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
	// Also null when all eight slots are taken.
	return nullptr;
}

ToldUnit* UnitsTold::find(const UnitKey& key)
{
	// Free slots have empty keys, so an empty key would match one of them.
	if (key.empty())
		return nullptr;
	for (ToldUnit& record : records_)
		if (record.key == key)
			return &record;
	return nullptr;
}

bool UnitsTold::listHasGap(int count)
{
	for (int i = 0; i < count; ++i)
		if (unitKeyAt(i).empty())
			return true;
	return false;
}

bool UnitsTold::send(const ToldUnit& record, unsigned char cmd, float value, int b1, unsigned char b2)
{
	return sendToUnit(record.key, cmd, value, b1, b2);
}
