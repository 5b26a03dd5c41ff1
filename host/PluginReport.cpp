/*
 * Formats result codes, factory data and instance data as plain text lines. Text from the plug-in
 * arrives in fixed-size arrays, so it is read with a length limit, and UTF-16 names are converted
 * to UTF-8. Query failures on the factory or one of its classes are printed in place and the
 * listing continues. Bus and parameter descriptions come from the lists the instance collected at
 * creation, while parameter values are asked from the controller at print time.
 */
#include "host/PluginReport.h"

#include "platform/vst3/strings.h"

#include <cstdio>
#include <string_view>

namespace NotaboardHost {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Fixed info fields may lack their terminator.
std::string_view field(const char* text, size_t capacity)
{
	// Stops at the first zero or at the capacity, whichever comes first. The view points into the
	// caller's struct and is valid only as long as that struct.
	size_t n = 0;
	while (n < capacity && text[n])
		++n;
	return {text, n};
}

// Takes the capacity from the array type, so callers cannot pass a wrong size.
template <size_t N>
std::string_view field(const char (&text)[N])
{
	return field(text, N);
}

std::string uidText(const char* cid)
{
	// A class id has 16 bytes: 32 hex digits and the terminator.
	char hex[33];
	FUID::fromTUID(cid).toString(hex);
	return hex;
}

std::string flagsText(int32 flags)
{
	std::string s;
	// Puts a bar before every name but the first: an automatable bypass parameter gives
	// "automatable|bypass".
	auto add = [&s](const char* name) { s += s.empty() ? name : std::string("|") + name; };
	if (flags & ParameterInfo::kCanAutomate)
		add("automatable");
	if (flags & ParameterInfo::kIsReadOnly)
		add("read-only");
	if (flags & ParameterInfo::kIsWrapAround)
		add("wrap-around");
	if (flags & ParameterInfo::kIsList)
		add("list");
	if (flags & ParameterInfo::kIsHidden)
		add("hidden");
	if (flags & ParameterInfo::kIsProgramChange)
		add("program-change");
	if (flags & ParameterInfo::kIsBypass)
		add("bypass");
	// Bits not tested above are ignored, so flags made up only of those also read "none".
	return s.empty() ? "none" : s;
}

} // namespace

std::string resultText(tresult r)
{
	switch (r)
	{
	case kResultOk:
		return "ok";
	case kResultFalse:
		return "false";
	case kNoInterface:
		return "no interface";
	case kInvalidArgument:
		return "invalid argument";
	case kNotImplemented:
		return "not implemented";
	case kInternalError:
		return "internal error";
	case kNotInitialized:
		return "not initialised";
	case kOutOfMemory:
		return "out of memory";
	default:
		// Codes without a name keep their number, so that the message still identifies them.
		return "result " + std::to_string(r);
	}
}

void printFactory(IPluginFactory* factory, std::ostream& out)
{
	PFactoryInfo info{};
	tresult r = factory->getFactoryInfo(&info);
	if (r != kResultOk)
	{
		out << "factory: getFactoryInfo failed (" << resultText(r) << ")\n";
	}
	else
	{
		out << "factory: vendor \"" << field(info.vendor) << "\", url \"" << field(info.url)
		    << "\", e-mail \"" << field(info.email) << "\", flags " << info.flags << '\n';
	}
	// Null when the factory lacks the newer interface; the second line per class is then left out.
	auto factory2 = queryPtr<IPluginFactory2>(factory);
	int32 count = factory->countClasses();
	out << "factory: " << count << " classes\n";
	for (int32 i = 0; i < count; ++i)
	{
		PClassInfo c{};
		if ((r = factory->getClassInfo(i, &c)) != kResultOk)
		{
			out << "class " << i << ": getClassInfo failed (" << resultText(r) << ")\n";
			continue;
		}
		out << "class " << i << ": \"" << field(c.name) << "\" category \"" << field(c.category) << "\" cid "
		    << uidText(c.cid) << " cardinality " << c.cardinality << '\n';
		PClassInfo2 c2{};
		if (factory2 && factory2->getClassInfo2(i, &c2) == kResultOk)
		{
			out << "class " << i << ": flags " << c2.classFlags << ", sub-categories \""
			    << field(c2.subCategories) << "\", vendor \"" << field(c2.vendor) << "\", version \""
			    << field(c2.version) << "\", sdk \"" << field(c2.sdkVersion) << "\"\n";
		}
	}
}

void printInstance(const PluginInstance& instance, std::ostream& out)
{
	for (const BusInfo& bus : instance.buses())
	{
		out << "bus: " << (bus.mediaType == kAudio ? "audio" : "event") << ' '
		    << (bus.direction == kInput ? "input" : "output") << " \"" << toUtf8(bus.name, 128) << "\" "
		    << bus.channelCount << (bus.channelCount == 1 ? " channel, " : " channels, ")
		    << (bus.busType == kMain ? "main" : "aux")
		    << (bus.flags & BusInfo::kDefaultActive ? ", active by default" : "") << '\n';
	}
	IEditController* controller = instance.controller();
	for (const ParameterInfo& p : instance.parameters())
	{
		String128 shown{};
		// Shows the value at the time of the call. The host prints before it processes, so its
		// report has the values from before the test's parameter changes.
		ParamValue value = controller->getParamNormalized(p.id);
		bool ok = controller->getParamStringByValue(p.id, value, shown) == kResultOk;
		char number[32];
		// %g gives up to six significant digits, so 0.25 prints as "0.25"; even a long exponent
		// form fits well within 32 characters.
		std::snprintf(number, sizeof number, "%g", value);
		out << "parameter " << p.id << ": \"" << toUtf8(p.title, 128) << "\" units \"" << toUtf8(p.units, 128)
		    << "\" steps " << p.stepCount << " default " << p.defaultNormalizedValue << " unit " << p.unitId
		    << " flags " << flagsText(p.flags) << ", value " << number;
		// The display text is optional: when the controller cannot supply it, the line ends after
		// the number.
		if (ok)
			out << " shown as \"" << toUtf8(shown, 128) << '"';
		out << '\n';
	}
}

} // namespace NotaboardHost
