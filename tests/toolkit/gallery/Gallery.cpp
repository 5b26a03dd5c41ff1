#include "tests/toolkit/gallery/Gallery.h"

#include <algorithm>

namespace gallery {

namespace {

std::vector<Entry>& registry()
{
	static std::vector<Entry> all;
	return all;
}

} // namespace

Family::Family(const char* name, std::vector<Widget> widgets)
{
	for (Widget& w : widgets)
		registry().push_back({name, std::move(w)});
	std::stable_sort(registry().begin(), registry().end(),
	                 [](const Entry& a, const Entry& b) { return a.family < b.family; });
}

const std::vector<Entry>& entries()
{
	return registry();
}

} // namespace gallery
