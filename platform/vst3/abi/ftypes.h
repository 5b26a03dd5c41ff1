#pragma once
// Basic types, result codes and 16-byte ids of the VST3 binary interface on
// Linux x86-64 (COM compatibility off: ids in memory order, small result
// codes). Everything here must match the layout hosts are compiled against.
#include <cstdint>
#include <cstring>

// Empty on Linux: interface methods use the plain System V calling convention.
#define PLUGIN_API

namespace Steinberg {

using int8 = char;
using char8 = char;
using uint8 = uint8_t;
using TBool = uint8_t;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TSize = int64;
using tresult = int32;
using char16 = char16_t;
using TChar = char16;
using String128 = TChar[128];
using FIDString = const char*;
using CString = const char*;
using TUID = char[16];

enum : tresult
{
	kNoInterface = -1,
	kResultOk = 0,
	kResultTrue = kResultOk,
	kResultFalse = 1,
	kInvalidArgument = 2,
	kNotImplemented = 3,
	kInternalError = 4,
	kNotInitialized = 5,
	kOutOfMemory = 6,
};

// Ids are compared as 16 raw bytes: they may contain zero bytes.
inline bool iidEqual(const void* a, const void* b) { return std::memcmp(a, b, 16) == 0; }

// A 128-bit id written as four 32-bit words; each word is stored most
// significant byte first (the Linux order), so the bytes in memory read like
// the hex digits of the words.
class FUID
{
public:
	constexpr FUID() = default;
	constexpr FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
	    : data{byte(l1, 24), byte(l1, 16), byte(l1, 8),  byte(l1, 0),  byte(l2, 24), byte(l2, 16),
	           byte(l2, 8),  byte(l2, 0),  byte(l3, 24), byte(l3, 16), byte(l3, 8),  byte(l3, 0),
	           byte(l4, 24), byte(l4, 16), byte(l4, 8),  byte(l4, 0)}
	{}

	static FUID fromTUID(const char* tuid)
	{
		FUID id;
		std::memcpy(id.data, tuid, 16);
		return id;
	}

	// Passes as a TUID argument (queryInterface, createInstance).
	constexpr operator const char*() const { return data; }
	void toTUID(TUID out) const { std::memcpy(out, data, 16); }
	bool operator==(const FUID& other) const { return iidEqual(data, other.data); }

	// 32 upper-case hex digits in memory order plus the terminator.
	void toString(char out[33]) const
	{
		static constexpr char digits[] = "0123456789ABCDEF";
		for (int i = 0; i < 16; ++i)
		{
			auto b = static_cast<uint8>(data[i]);
			out[2 * i] = digits[b >> 4];
			out[2 * i + 1] = digits[b & 15];
		}
		out[32] = 0;
	}

	char data[16] = {};

private:
	static constexpr char byte(uint32 word, int shift)
	{
		return static_cast<char>(static_cast<uint8>((word >> shift) & 0xFF));
	}
};

} // namespace Steinberg

// Inside an interface class: its id as a compile-time constant `iid`.
#define DECLARE_IID(l1, l2, l3, l4)                                                                          \
	static constexpr ::Steinberg::FUID iid { l1, l2, l3, l4 }

// At namespace scope: a named id constant (class ids, message ids).
#define DEFINE_UID(name, l1, l2, l3, l4)                                                                     \
	inline constexpr ::Steinberg::FUID name { l1, l2, l3, l4 }
