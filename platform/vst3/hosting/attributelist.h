#pragma once
// An IAttributeList kept in memory: the host's attribute lists, message
// attributes and stream attributes.
#include "platform/vst3/abi/ivstmessage.h"
#include "platform/vst3/sdk/fobject.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Steinberg::Vst {

class HostAttributeList : public Implements<IAttributeList>
{
public:
	tresult PLUGIN_API setInt(AttrID id, int64 value) override;
	tresult PLUGIN_API getInt(AttrID id, int64& value) override;
	tresult PLUGIN_API setFloat(AttrID id, double value) override;
	tresult PLUGIN_API getFloat(AttrID id, double& value) override;
	tresult PLUGIN_API setString(AttrID id, const TChar* string) override;
	// Copies the text cut to the buffer (sizeInBytes / 2 units, terminated).
	tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) override;
	tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) override;
	tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) override;

	bool has(AttrID id) const { return id && values.count(id) != 0; }

private:
	using Value = std::variant<int64, double, std::u16string, std::vector<char>>;
	template <class T>
	const T* find(AttrID id) const;
	// Keeps the value under id; a null id is refused.
	template <class T>
	tresult store(AttrID id, T value);
	// Copies the value under id when it is there with this type.
	template <class T>
	tresult load(AttrID id, T& value) const;
	std::map<std::string, Value, std::less<>> values;
};

} // namespace Steinberg::Vst
