/*
 * Guards the shared current jack: storeCurrentJack writes an index only when isValidCurrentJack
 * accepts it and it differs from the stored one.
 */
#include "app/views/CurrentJack.h"

#include "core/state/ModelTable.h"
#include "core/state/SharedState.h"

bool isValidCurrentJack(int jack, int model)
{
	if (jack < 0 || jack > 3)
		return false;
	const OX_ModelInfo* info = modelInfo(model);
	// Without a table entry for the model, only the 0 to 3 limit applies.
	return !info || jack < info->jacks;
}

bool storeCurrentJack(int jack, int model)
{
	if (!isValidCurrentJack(jack, model) || oxuf.curJack.load() == jack)
		return false;
	oxuf.curJack = jack;
	return true;
}
