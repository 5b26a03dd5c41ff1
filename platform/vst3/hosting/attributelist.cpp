#include "platform/vst3/hosting/attributelist.h"

#include "platform/vst3/strings.h"

#include <algorithm>

namespace Steinberg::Vst {

template <class T>
const T* HostAttributeList::find(AttrID id) const
{
	if (!id)
		return nullptr;
	auto it = values.find(std::string_view(id));
	return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

tresult PLUGIN_API HostAttributeList::setInt(AttrID id, int64 value)
{
	if (!id)
		return kInvalidArgument;
	values[id] = value;
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::getInt(AttrID id, int64& value)
{
	auto* v = find<int64>(id);
	if (!v)
		return kResultFalse;
	value = *v;
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::setFloat(AttrID id, double value)
{
	if (!id)
		return kInvalidArgument;
	values[id] = value;
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::getFloat(AttrID id, double& value)
{
	auto* v = find<double>(id);
	if (!v)
		return kResultFalse;
	value = *v;
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::setString(AttrID id, const TChar* string)
{
	if (!id || !string)
		return kInvalidArgument;
	values[id] = std::u16string(string, strlen16(string));
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes)
{
	auto* v = find<std::u16string>(id);
	if (!v)
		return kResultFalse;
	if (!string || sizeInBytes < sizeof(TChar))
		return kInvalidArgument;
	copyUtf16(string, sizeInBytes / sizeof(TChar), std::u16string_view(*v));
	return kResultTrue;
}

tresult PLUGIN_API HostAttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
	if (!id || (!data && sizeInBytes))
		return kInvalidArgument;
	auto* bytes = static_cast<const char*>(data);
	values[id] = std::vector<char>(bytes, bytes + sizeInBytes);
	return kResultTrue;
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
