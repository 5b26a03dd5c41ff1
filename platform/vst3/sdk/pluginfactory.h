#pragma once
// The module's class factory: factory info plus the registered classes with
// their create functions.
#include "platform/vst3/abi/ipluginbase.h"
#include "platform/vst3/sdk/fobject.h"

#include <vector>

namespace Steinberg {

class PluginFactory : public Implements<IPluginFactory3>
{
public:
	// Returns a new object with one reference, or null.
	using CreateFunction = FUnknown* (*)(void* context);

	explicit PluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

	void registerClass(const PClassInfo2& info, CreateFunction create, void* context = nullptr);

	tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
	int32 PLUGIN_API countClasses() override { return static_cast<int32>(classes.size()); }
	tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
	// Ids are 16 raw bytes (never compared as text).
	tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
	tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
	tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
	tresult PLUGIN_API setHostContext(FUnknown* context) override;

	FUnknown* getHostContext() const { return hostContext.get(); }

private:
	struct ClassEntry
	{
		PClassInfo2 info;
		CreateFunction create;
		void* context;
	};
	const ClassEntry* entry(int32 index) const;

	PFactoryInfo factoryInfo;
	std::vector<ClassEntry> classes;
	IPtr<FUnknown> hostContext;
};

} // namespace Steinberg
