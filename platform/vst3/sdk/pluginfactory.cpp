#include "platform/vst3/sdk/pluginfactory.h"

#include "platform/vst3/strings.h"

#include <cstring>

namespace Steinberg {

void PluginFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context)
{
	classes.push_back(ClassEntry{info, create, context});
}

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
	std::memcpy(info->cid, e->info.cid, sizeof(TUID));
	info->cardinality = e->info.cardinality;
	std::memcpy(info->category, e->info.category, sizeof(info->category));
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
	std::memcpy(info->cid, c.cid, sizeof(TUID));
	info->cardinality = c.cardinality;
	std::memcpy(info->category, c.category, sizeof(info->category));
	copyUtf16(info->name, 64, std::string_view(c.name, strnlen(c.name, sizeof(c.name))));
	info->classFlags = c.classFlags;
	std::memcpy(info->subCategories, c.subCategories, sizeof(info->subCategories));
	copyUtf16(info->vendor, 64, std::string_view(c.vendor, strnlen(c.vendor, sizeof(c.vendor))));
	copyUtf16(info->version, 64, std::string_view(c.version, strnlen(c.version, sizeof(c.version))));
	copyUtf16(info->sdkVersion, 64,
	          std::string_view(c.sdkVersion, strnlen(c.sdkVersion, sizeof(c.sdkVersion))));
	return kResultOk;
}

tresult PLUGIN_API PluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !iid)
		return kInvalidArgument;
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
