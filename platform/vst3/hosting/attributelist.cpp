/*
 * Keeps attributes in one map from string key to variant, with typed setters and getters over
 * shared templates. Setters end in store and getters in find, so null ids and type mismatches are
 * handled in one place. A key has a single slot: storing under it again replaces the old value,
 * even one of another type.
 */
#include "platform/vst3/hosting/attributelist.h"

#include "platform/vst3/strings.h"

#include <algorithm>
#include <utility>

namespace Steinberg::Vst {

template <class T>
const T* HostAttributeList::find(AttrID id) const
{
	if (!id)
		return nullptr;
	// The map's std::less<> accepts a string_view, so a lookup builds no std::string.
	auto it = values.find(std::string_view(id));
	// get_if gives null for another type, so getFloat after setInt fails just like an absent key.
	return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
tresult HostAttributeList::store(AttrID id, T value)
{
	if (!id)
		return kInvalidArgument;
	values[id] = std::move(value);
	return kResultTrue;
}

template <class T>
tresult HostAttributeList::load(AttrID id, T& value) const
{
	auto* v = find<T>(id);
	if (!v)
		return kResultFalse;
	// Reached on success alone; a failed load leaves the caller's value untouched.
	value = *v;
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::setInt(AttrID id, int64 value) { return store(id, value); }

tresult PLUGIN_API HostAttributeList::getInt(AttrID id, int64& value) { return load(id, value); }

tresult PLUGIN_API HostAttributeList::setFloat(AttrID id, double value) { return store(id, value); }

tresult PLUGIN_API HostAttributeList::getFloat(AttrID id, double& value) { return load(id, value); }

tresult PLUGIN_API HostAttributeList::setString(AttrID id, const TChar* string)
{
	if (!string)
		return kInvalidArgument;
	return store(id, std::u16string(string, strlen16(string)));
}

tresult PLUGIN_API HostAttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes)
{
	auto* v = find<std::u16string>(id);
	if (!v)
		return kResultFalse;
	if (!string || sizeInBytes < sizeof(TChar))
		return kInvalidArgument;
	// Bytes become code units: 11 bytes give 5 units, room for 4 plus the terminator.
	copyUtf16(string, sizeInBytes / sizeof(TChar), std::u16string_view(*v));
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
	// Null data with size 0 is accepted and stores an empty value.
	if (!data && sizeInBytes)
		return kInvalidArgument;
	auto* bytes = static_cast<const char*>(data);
	return store(id, std::vector<char>(bytes, bytes + sizeInBytes));
}

tresult PLUGIN_API HostAttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes)
{
	auto* v = find<std::vector<char>>(id);
	if (!v)
		return kResultFalse;
	data = v->data();
	sizeInBytes = static_cast<uint32>(v->size());
	return kResultTrue;
}

} // namespace Steinberg::Vst
