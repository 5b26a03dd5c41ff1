/*
 * Declares how a host lists the classes of a plug-in module and makes objects of them. The host
 * goes through the indexes below countClasses(), reads a record for each, and passes the id found
 * there to createInstance(). Each newer factory interface derives from the one before and adds its
 * methods behind the inherited ones, so the older slots stay where they were.
 */
#pragma once
// IPluginBase and the plug-in factory interfaces with their info records.
#include "platform/vst3/abi/funknown.h"

namespace Steinberg {

class IPluginBase : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
	virtual tresult PLUGIN_API terminate() = 0;
	DECLARE_IID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
};

struct PFactoryInfo
{
	enum FactoryFlags : int32
	{
		kNoFlags = 0,
		kClassesDiscardable = 1 << 0,
		kLicenseCheck = 1 << 1,
		kComponentNonDiscardable = 1 << 3,
		kUnicode = 1 << 4,
	};
	// Text lies in the record itself, so vendor holds 63 characters and the closing zero. The
	// three arrays take 64 + 256 + 128 bytes, which puts flags at offset 448.
	char8 vendor[64];
	char8 url[256];
	char8 email[128];
	int32 flags;
};

struct PClassInfo
{
	enum ClassCardinality : int32
	{
		kManyInstances = 0x7FFFFFFF
	};
	// Raw bytes without a terminator; zeros may occur inside, so string functions do not fit here.
	char cid[16];
	int32 cardinality;
	char8 category[32];
	char8 name[64];
};

struct PClassInfo2
{
	// The first 116 bytes (16 + 4 + 32 + 64) match PClassInfo field for field; classFlags follows
	// at offset 116.
	char cid[16];
	int32 cardinality;
	char8 category[32];
	char8 name[64];
	uint32 classFlags;
	char8 subCategories[128];
	char8 vendor[64];
	char8 version[64];
	char8 sdkVersion[64];
};

struct PClassInfoW
{
	char cid[16];
	int32 cardinality;
	char8 category[32];
	// Two bytes a character: 128 bytes here move classFlags to offset 180, so this record cannot
	// be read as a PClassInfo2.
	char16 name[64];
	uint32 classFlags;
	char8 subCategories[128];
	char16 vendor[64];
	char16 version[64];
	char16 sdkVersion[64];
};

class IPluginFactory : public FUnknown
{
public:
	using Base = FUnknown;
	virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
	virtual int32 PLUGIN_API countClasses() = 0;
	virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
	// Both ids point to 16 raw bytes, not to text.
	virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) = 0;
	DECLARE_IID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
};

class IPluginFactory2 : public IPluginFactory
{
public:
	using Base = IPluginFactory;
	virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;
	DECLARE_IID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
};

class IPluginFactory3 : public IPluginFactory2
{
public:
	using Base = IPluginFactory2;
	virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
	virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;
	DECLARE_IID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);
};

// Text of the class categories and of the SDK version hosts expect.
inline constexpr const char* kVstAudioEffectClass = "Audio Module Class";
inline constexpr const char* kVstComponentControllerClass = "Component Controller Class";
inline constexpr const char* kVstVersionString = "VST 3.7.5";

} // namespace Steinberg
