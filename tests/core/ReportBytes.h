#pragma once
// The 64 bytes of a report that the drain handed on typed, as its unit sent
// them: for the tests' stand-ins of the capture and the editor's dispatch,
// which record what reached them. The product reads a report's code by name
// only.
#include "core/link/ReportCodes.h"
#include "core/state/SharedState.h"

#include <cstdint>
#include <cstring>

inline packetBuf bytesOf(const ReportCode::ServedReport& report)
{
	packetBuf raw;
	raw.data[0] = static_cast<std::uint8_t>(ReportCode::Served(report.code()));
	std::memcpy(raw.data + 1, report + 1, sizeof raw.data - 1);
	return raw;
}
