// Snapshot loading on arbitrary file contents: the read into the holder and,
// for a file that fits, the transfer (page translation included) to a unit
// whose header comes from the first input bytes.
#include "core/link/CommandReports.h"
#include "core/snapshot/PresetHandler.h"
#include "core/snapshot/SnapshotTransfer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static const bool once = [] {
		setSnapshotTransferPause(+[](int) {});
		return true;
	}();
	(void)once;
	if (size < 2)
		return 0;
	OndixDevMem unit{};
	unit.layoutVersion = data[0];
	unit.typeColour = data[1];
	const bool newFirmware = data[0] & 1;
	data += 2;
	size -= 2;

	const int type = presetHandler.loadPresetFromBytes(data, size);
	if (type >= 0 && familyOfType(type) == familyOfType(unit.modelType()))
		sendPresetToDevice(&presetHandler, &unit, 0, newFirmware);
	QV_HID_Packet p;
	while (outq.pop(p))
	{}
	return 0;
}
