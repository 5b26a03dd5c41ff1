#pragma once
// An IBStream over bytes in memory, as a host passes for states. It can
// carry stream attributes ("StateType", "FilePathString", ...) when a test
// wants them; without them it does not answer IStreamAttributes.
#include "platform/vst3/abi/ibstream.h"
#include "platform/vst3/abi/ivstmessage.h"
#include "platform/vst3/hosting/attributelist.h"
#include "platform/vst3/sdk/fobject.h"

#include <string>
#include <vector>

namespace Steinberg::Vst {

class MemoryStream : public Implements<IBStream, ISizeableStream, IStreamAttributes>
{
public:
	MemoryStream() = default;
	explicit MemoryStream(std::vector<char> bytes) : data(std::move(bytes)) {}

	tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

	// A read past the end returns kResultOk with fewer bytes.
	tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
	tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
	tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
	tresult PLUGIN_API tell(int64* pos) override;
	tresult PLUGIN_API getStreamSize(int64& size) override;
	tresult PLUGIN_API setStreamSize(int64 size) override;
	tresult PLUGIN_API getFileName(String128 name) override;
	IAttributeList* PLUGIN_API getAttributes() override { return attributes.get(); }

	// Makes the stream answer IStreamAttributes with this list and name.
	HostAttributeList& enableAttributes(std::string fileName = {});

	const std::vector<char>& bytes() const { return data; }
	void rewind() { position = 0; }

private:
	std::vector<char> data;
	int64 position = 0;
	IPtr<HostAttributeList> attributes;
	std::string fileName;
};

} // namespace Steinberg::Vst
