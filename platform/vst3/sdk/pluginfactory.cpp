/*
 * Lists the module's classes to the host and creates their objects. registerClass appends entries
 * to one vector; the host counts them, reads each by index in one of three info forms, and passes
 * a class id to createInstance. Every entry is stored in the PClassInfo2 form, from which the
 * other two forms are derived.
 */
#include "platform/vst3/sdk/pluginfactory.h"

#include "platform/vst3/strings.h"

#include <cstring>

namespace Steinberg {

namespace {

// The fields every class-info form starts with.
template <class Info>
void copyClassHead(Info& to, const PClassInfo2& from)
{
	// The name is left out here because its character type differs between the forms.
	std::memcpy(to.cid, from.cid, sizeof(TUID));
	to.cardinality = from.cardinality;
	std::memcpy(to.category, from.category, sizeof(to.category));
}

// A fixed 8-bit text field into a fixed UTF-16 one; the text ends at the
// first NUL or the field's end.
template <size_t To, size_t From>
void widen(char16 (&to)[To], const char8 (&from)[From])
{
	// strnlen stops at the field's end, so a text that fills the field without a NUL is not read
	// past it.
	copyUtf16(to, To, std::string_view(from, strnlen(from, From)));
}

} // namespace

void PluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context)
{
	classes.push_back(ClassEntry{info, create, context});
}

// Null for an index out of range. The pointer goes into the vector, so a later registerClass can
// invalidate it.
const PluginFactory::ClassEntry* PluginFactory::entry(int32 index) const
{
	if (index < 0 || index >= static_cast<int32>(classes.size()))
		return nullptr;
	return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API PluginFactory::getFactoryInfo(PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

tresult PLUGIN_API PluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
	const ClassEntry* e = entry(index);
	if (!e || !info)
		return kInvalidArgument;
	copyClassHead(*info, e->info);
	std::memcpy(info->name, e->info.name, sizeof(info->name));
	return kResultOk;
}

tresult PLUGIN_API PluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
	const ClassEntry* e = entry(index);
	if (!e || !info)
		return kInvalidArgument;
	*info = e->info;
	return kResultOk;
}

tresult PLUGIN_API PluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
	const ClassEntry* e = entry(index);
	if (!e || !info)
		return kInvalidArgument;
	const PClassInfo2& c = e->info;
	copyClassHead(*info, c);
	widen(info->name, c.name);
	info->classFlags = c.classFlags;
	std::memcpy(info->subCategories, c.subCategories, sizeof(info->subCategories));
	widen(info->vendor, c.vendor);
	widen(info->version, c.version);
	widen(info->sdkVersion, c.sdkVersion);
	return kResultOk;
}

tresult PLUGIN_API PluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !iid)
		return kInvalidArgument;
	// The first entry with the id decides; a second one registered under the same id is never
	// reached.
	for (const ClassEntry& e : classes)
	{
		if (!iidEqual(e.info.cid, cid))
			continue;
		FUnknown* instance = e.create(e.context);
		if (!instance)
			return kOutOfMemory;
		tresult result = instance->queryInterface(iid, obj);
		// The query holds the caller's reference; drop the creation one.
		instance->release();
		// Whatever error the query gave, the caller gets kNoInterface and a null pointer. The
		// release above has by then given up the only reference the factory held.
		if (result != kResultOk)
		{
			*obj = nullptr;
			return kNoInterface;
		}
		return kResultOk;
	}
	return kNoInterface;
}

tresult PLUGIN_API PluginFactory::setHostContext(FUnknown* context)
{
	hostContext = IPtr<FUnknown>(context);
	return kResultTrue;
}

} // namespace Steinberg
