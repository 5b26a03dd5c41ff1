#pragma once
// The codes in byte 0 of the reports that are not command reports: those a
// unit sends to the host, and the raw reports the host builds whole. Header
// only, so that the simulated units build and read reports by the same names.
#include "core/state/SharedState.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

// Every code of a unit's report that the editor serves, listed once. The
// names are declared from the list, and so is `Served`, whose names the
// switches of the editor's dispatch (app/editor/EditorReports.cpp) and of
// the steps it hands reports to take: a case can name no code that is not
// listed, and a code read as a number does not compile (ServedCode). The
// dispatch's test expands the list, so that a code served without a row of
// that test fails it.
// NB_SERVED_REPORT_CODES(X) calls X(name, code) for each.
#define NB_SERVED_REPORT_CODES(X)                                                                            \
	/* The channel transformer's transpose (byte 4) and the overlay request (5), */                          \
	/* a code of the position range. */                                                                      \
	X(kTranspose, 0x0E)                                                                                      \
	/* One 48-byte memory page of a jack (byte 1 = jack, the page at 4). */                                  \
	X(kMemoryPage, 0x80)                                                                                     \
	X(kJackSetting, 0x81)                                                                                    \
	/* The 8-byte memory header at byte 4. */                                                                \
	X(kMemoryHeader, 0x82)                                                                                   \
	X(kPluginMode, 0x83)                                                                                     \
	/* The 52-byte global block at byte 4; outside a capture or a transfer the */                            \
	/* unit fills only its first two bytes, the routing switches. */                                         \
	X(kGlobalBlock, 0x86)                                                                                    \
	/* MIDI activity lamps; also ends a unit's answer to the connect command. */                             \
	X(kActivity, 0x87)                                                                                       \
	X(kOutputChannel, 0x88)                                                                                  \
	/* The channel transformer's state; from the host, bytes 6 and 7 of the */                               \
	/* memory header (the routing word). */                                                                  \
	X(kChannelTransformer, 0x89)                                                                             \
	X(kLoopUsb, 0x8A)                                                                                        \
	/* A live value of a transformer slot. */                                                                \
	X(kTransformerValue, 0x8B)                                                                               \
	/* A jack's eight per-jack bytes (byte 1 = jack). */                                                     \
	X(kPerJack, 0x8E)                                                                                        \
	X(kRoutingSummary, 0x90)                                                                                 \
	/* The three transformer rules, unit to host (kRulesToUnit the other way). */                            \
	X(kRules, 0x92)                                                                                          \
	/* The memory header, the firmware version and the jacks' pedal kinds. */                                \
	X(kUnitSummary, 0x94)                                                                                    \
	X(kDataLog, 0x97)                                                                                        \
	X(kMonitorEvents, 0x99)                                                                                  \
	X(kSelfTestRow, 0x9A)                                                                                    \
	/* A code the host drops unread. */                                                                      \
	X(kIgnored, 0x9D)                                                                                        \
	/* A memory page with the jack's per-jack bytes (byte 1 = jack). */                                      \
	X(kJackPage, 0x9E)                                                                                       \
	X(kConsoleText, 0x9F)                                                                                    \
	/* The three SysEx slots of a jack. */                                                                   \
	X(kSysExSlots, 0xA1)                                                                                     \
	X(kFirmwareVersion, 0xFD)

namespace ReportCode {

// From a unit, codes 0x00 to 0x7F are the position reports (pedal events),
// kTranspose among them.
constexpr bool inPositionRange(std::uint8_t code) { return code < 0x80; }

#define NB_REPORT_CODE_NAME(name, code) constexpr std::uint8_t name = code;
NB_SERVED_REPORT_CODES(NB_REPORT_CODE_NAME)
#undef NB_REPORT_CODE_NAME

// The same codes as a type of their own: the names the steps' switches take
// (`using enum ReportCode::Served`) and compare a code with.
enum class Served : std::uint8_t
{
#define NB_REPORT_CODE_VALUE(name, code) name = code,
	NB_SERVED_REPORT_CODES(NB_REPORT_CODE_VALUE)
#undef NB_REPORT_CODE_VALUE
};

// Called only where a report's byte 0 is read as a plain byte through
// ServedReport; it has no definition, so such a read does not compile, and
// both compilers quote the line that calls it.
void byteZeroIsTheCode(); // a report's code is read by name: r.code()

// A byte of a report after its code, by a constant index from 1 to 63.
struct ReportByte
{
	// Not explicit: written as a plain index, r[4].
	consteval ReportByte(int at) : at(at)
	{
		if (at < 1 || at > 63)
			byteZeroIsTheCode(); // read it as r.code(), by name; list a new code in NB_SERVED_REPORT_CODES
	}
	int at;
};

// What a report's code is never read as.
template <typename T>
concept ReportNumber = std::is_arithmetic_v<T>;

// A report's code as the steps read it: a switch on it takes the names of
// Served, and it compares with them; any other byte is a value without a
// name, which takes a switch's default. Cast to a number, or compared with
// one, it does not compile, and the message says where a new code is listed.
class ServedCode
{
public:
	constexpr operator Served() const { return code; }
	// Explicit, so that a switch sees Served alone; a cast reaches it.
	template <ReportNumber T>
	explicit operator T() const
	{
		static_assert(!ReportNumber<T>,
		              "a report's code is read by its name, not as a number: list a new code "
		              "in NB_SERVED_REPORT_CODES (core/link/ReportCodes.h)");
		return {};
	}
	template <ReportNumber T>
	friend bool operator==(ServedCode, T)
	{
		static_assert(!ReportNumber<T>,
		              "a report's code is compared with its name, not with a number: list a "
		              "new code in NB_SERVED_REPORT_CODES (core/link/ReportCodes.h)");
		return false;
	}

private:
	friend class ServedReport;
	constexpr explicit ServedCode(std::uint8_t byte) : code(static_cast<Served>(byte)) {}
	Served code;
};

// What is never made of a report: raw bytes from its code on.
template <typename T>
inline constexpr bool kReportBytesFromItsCode = false;

// A unit's 64-byte report as the core's drain hands it to the snapshot
// capture and the editor's dispatch, and as every step of theirs reads it:
// its code only by name, as a ServedCode, and its other bytes by constant
// indexes from 1, so that a code tested as a number, or byte 0 read as a
// plain byte or handed on among raw bytes, does not compile.
class ServedReport
{
public:
	static constexpr int kSize = 64;
	// A position report holds this many events of 8 bytes, event k at byte 8k.
	static constexpr int kEvents = 8;

	constexpr ServedReport() = default; // every byte 0
	// The bytes the drain read.
	explicit ServedReport(std::span<const std::uint8_t, kSize> report)
	{
		std::memcpy(data, report.data(), kSize);
	}
	// Not explicit: a report built whole is handed on as it is.
	ServedReport(const packetBuf& report) : ServedReport(std::span(report.data)) {}

	ServedCode code() const { return ServedCode(data[0]); }
	// Codes 0x00 to 0x7F, whose byte 0 is also part of the first event.
	bool positionReport() const { return inPositionRange(data[0]); }
	std::uint8_t operator[](ReportByte i) const { return data[i.at]; }
	// The bytes from index i on.
	const std::uint8_t* operator+(ReportByte i) const { return data + i.at; }
	// Event k (0 to kEvents - 1) of a position report without its first
	// byte, which no event is read by: event 0's is the code.
	const std::uint8_t* eventBytes(int k) const { return data + 8 * k + 1; }

	// Handed where raw bytes are taken, a report does not compile.
	template <typename T>
	operator T*() const
	{
		static_assert(kReportBytesFromItsCode<T>,
		              "a report is handed on whole, as const ReportCode::ServedReport&, and read by its "
		              "code's name: list a new code in NB_SERVED_REPORT_CODES (core/link/ReportCodes.h)");
		return nullptr;
	}

private:
	std::uint8_t data[kSize] = {}; // the code: code(), by name; a new code: its row of NB_SERVED_REPORT_CODES
};

// Byte 2 of a jack setting (kJackSetting) that makes it the live levels for
// the meters, three floats from byte 4, rather than a sub-code message.
constexpr std::uint8_t kLiveLevels = 7;

// The codes the editor does not serve.
// Host to unit: a SysEx slot of a jack (byte 3 = length, the message at 4).
constexpr std::uint8_t kSysExSlot = 0x7B;
// Taken by the core's drain before the editor.
constexpr std::uint8_t kFirmwareNotice = 0x8F;
// The three transformer rules, host to unit.
constexpr std::uint8_t kRulesToUnit = 0x91;

} // namespace ReportCode
