#pragma once
// An empty mixin of the toolkit widgets.

class QVUtils
{};
