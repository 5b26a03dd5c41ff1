// State blobs as a host hands them back from a project or a preset, any
// bytes: the processor's setState, the controller's setComponentState and
// setState, with or without stream attributes (a state type and a file path
// of any text), each object holding an accepted state first. A state that
// is taken is saved again and must read back to the same bytes; a state
// that is refused leaves the object saving what it saved before (the
// controller showing the same gain and bypass); the levels stay finite
// within 0..1.
//
// Input: byte 0  bits 0-1 the reader: 0 processor, 1 controller's component
//                state, 2 controller's own state, 3 the component state
//                into both; bit 2 the stream carries attributes, then a
//                length byte and that many UTF-16 units (little-endian) of
//                the state type, and the same for the file path
//        then the blob
#include "module/AGain.h"
#include "module/AGainController.h"
#include "module/ModuleIds.h"
#include "platform/vst3/hosting/hostapplication.h"
#include "platform/vst3/hosting/memorystream.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Notaboard::AGain;
using Notaboard::AGainController;

namespace {

void require(bool condition)
{
	if (!condition)
		std::abort();
}

std::u16string takeText(const std::uint8_t*& data, std::size_t& size)
{
	std::u16string text;
	if (size == 0)
		return text;
	const std::size_t units = std::min<std::size_t>(data[0], (size - 1) / 2);
	for (std::size_t k = 0; k < units; ++k)
		text.push_back(static_cast<char16_t>(data[1 + 2 * k] | data[2 + 2 * k] << 8));
	data += 1 + 2 * units;
	size -= 1 + 2 * units;
	return text;
}

IPtr<MemoryStream> streamOf(const std::vector<char>& blob, const std::u16string* type,
                            const std::u16string* path)
{
	auto stream = owned<MemoryStream>(blob);
	if (type)
	{
		HostAttributeList& attributes = stream->enableAttributes("fuzz.vstpreset");
		attributes.setString(PresetAttributes::kStateType, type->c_str());
		attributes.setString(PresetAttributes::kFilePathStringType, path->c_str());
	}
	return stream;
}

template <class Save>
std::vector<char> saved(Save save)
{
	auto stream = owned<MemoryStream>();
	require(save(stream.get()) == kResultOk);
	return stream->bytes();
}

// The accepted states the objects hold before the input: gain 0.25, gain
// reduction 0.5 and bypass; the controller's text "b".
std::vector<char> processorBefore()
{
	std::vector<char> bytes(12, 0);
	const float levels[2] = {0.25f, 0.5f};
	std::memcpy(bytes.data(), levels, sizeof levels);
	bytes[8] = 1;
	return bytes;
}
std::vector<char> controllerBefore()
{
	std::vector<char> bytes(257, 0);
	bytes[1] = 'b';
	return bytes;
}

template <class Read, class Save>
void roundTrip(tresult taken, const std::vector<char>& before, Read read, Save save)
{
	if (taken != kResultOk)
	{
		require(saved(save) == before);
		return;
	}
	auto first = owned<MemoryStream>();
	require(save(first.get()) == kResultOk);
	first->rewind();
	require(read(first.get()) == kResultOk);
	auto second = owned<MemoryStream>();
	require(save(second.get()) == kResultOk);
	require(first->bytes() == second->bytes());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size == 0)
		return 0;
	const std::uint8_t flags = data[0];
	++data, --size;
	std::u16string type, path;
	const bool attributes = flags & 4;
	if (attributes)
	{
		type = takeText(data, size);
		path = takeText(data, size);
	}
	const std::vector<char> blob(data, data + size);
	auto stream = [&] { return streamOf(blob, attributes ? &type : nullptr, attributes ? &path : nullptr); };
	const int reader = flags & 3;

	if (reader == 0 || reader == 3)
	{
		auto processor = IPtr<AGain>::adopt(
		    static_cast<AGain*>(static_cast<IAudioProcessor*>(AGain::createInstance(nullptr))));
		processor->initialize(nullptr);
		const std::vector<char> before = processorBefore();
		require(processor->setState(owned<MemoryStream>(before).get()) == kResultOk);
		const tresult taken = processor->setState(stream().get());
		require(std::isfinite(processor->getGain()) && processor->getGain() >= 0.f &&
		        processor->getGain() <= 1.f);
		require(std::isfinite(processor->getGainReduction()) && processor->getGainReduction() >= 0.f &&
		        processor->getGainReduction() <= 1.f);
		roundTrip(
		    taken, before, [&](IBStream* s) { return processor->setState(s); },
		    [&](IBStream* s) { return processor->getState(s); });
		processor->terminate();
	}
	if (reader != 0)
	{
		auto host = owned<HostApplication>();
		auto controller = IPtr<AGainController>::adopt(static_cast<AGainController*>(
		    static_cast<IEditController*>(AGainController::createInstance(nullptr))));
		controller->initialize(host->unknown());
		if (reader == 2)
		{
			const std::vector<char> before = controllerBefore();
			require(controller->setState(owned<MemoryStream>(before).get()) == kResultOk);
			const tresult taken = controller->setState(stream().get());
			roundTrip(
			    taken, before, [&](IBStream* s) { return controller->setState(s); },
			    [&](IBStream* s) { return controller->getState(s); });
		}
		else
		{
			require(controller->setComponentState(owned<MemoryStream>(processorBefore()).get()) == kResultOk);
			const tresult taken = controller->setComponentState(stream().get());
			for (const ParamID id : {Notaboard::kGainId, Notaboard::kBypassId})
			{
				const ParamValue v = controller->getParamNormalized(id);
				require(std::isfinite(v) && v >= 0.0 && v <= 1.0);
			}
			if (taken != kResultOk)
				require(controller->getParamNormalized(Notaboard::kGainId) == 0.25 &&
				        controller->getParamNormalized(Notaboard::kBypassId) == 1.0);
		}
		controller->terminate();
	}
	return 0;
}
