// The module's factory: vendor information and the two classes, processor
// first.
#include "module/AGain.h"
#include "module/AGainController.h"
#include "module/ModuleIds.h"
#include "platform/vst3/sdk/moduleexports.h"
#include "platform/vst3/sdk/pluginfactory.h"
#include "platform/vst3/strings.h"

namespace {

using namespace Steinberg;

// Fills one class record for the factory. The text fields are fixed arrays, so each copy is given
// the size of its destination.
PClassInfo2 classInfo(const FUID& cid, const char* category, const char* name, uint32 classFlags,
                      const char* subCategories)
{
	PClassInfo2 info{};
	cid.toTUID(info.cid);
	info.cardinality = PClassInfo::kManyInstances;
	copyAscii(info.category, sizeof(info.category), category);
	copyAscii(info.name, sizeof(info.name), name);
	// The processor is registered with kDistributable, which tells the host that it may run apart
	// from its controller; the two must therefore talk through states and messages, not shared
	// pointers. The controller passes 0.
	info.classFlags = classFlags;
	copyAscii(info.subCategories, sizeof(info.subCategories), subCategories);
	copyAscii(info.vendor, sizeof(info.vendor), "");
	copyAscii(info.version, sizeof(info.version), Notaboard::kVersion);
	copyAscii(info.sdkVersion, sizeof(info.sdkVersion), kVstVersionString);
	return info;
}

} // namespace

namespace Steinberg {

IPluginFactory* createModuleFactory()
{
	PFactoryInfo info{};
	copyAscii(info.vendor, sizeof(info.vendor), Notaboard::kVendor);
	copyAscii(info.url, sizeof(info.url), Notaboard::kVendorUrl);
	copyAscii(info.email, sizeof(info.email), Notaboard::kVendorEmail);
	info.flags = PFactoryInfo::kUnicode;

	auto* factory = new PluginFactory(info);
	// The class ID and the create function are registered as a pair, so both must belong to the
	// same class.
	factory->registerClass(classInfo(Notaboard::ProcessorUID, kVstAudioEffectClass, Notaboard::kProcessorName,
	                                 Vst::kDistributable, Notaboard::kProcessorSubCategories),
	                       &Notaboard::AGain::createInstance);
	// This ID must stay the one that AGain's constructor passes to setControllerClass, because the
	// host uses it to find the controller for a processor.
	factory->registerClass(
	    classInfo(Notaboard::ControllerUID, kVstComponentControllerClass, Notaboard::kControllerName, 0, ""),
	    &Notaboard::AGainController::createInstance);
	return factory;
}

} // namespace Steinberg
