#pragma once
// The one rule for every writer of `oxuf.curJack`: the unit picture's header
// and the report handlers. A jack index comes from a unit's report, so it is
// taken only when it names a jack the unit can have: 0 to 3, and below the
// model's jack count when the model is known. Anything else leaves the
// current jack as it is (and the caller sends nothing for it).

// Whether jack may become the current jack of a unit of model type model
// (0 to 12; any other value: model not known).
bool isValidCurrentJack(int jack, int model);

// Stores jack in oxuf.curJack when it is valid and differs from the current
// one; answers whether the current jack changed.
bool storeCurrentJack(int jack, int model);
