// The unit's jack pages: the factory page, and the jack setting commands
// applied to page 0 of the selected jack (or to its per-jack bytes), each
// answered with that page (0x9E). Commands are read in the unit's own
// firmware's numbering: below 2.9.3 a per-output command arrives as its tag
// plus the output (the output is also in byte 2), below 2.9.4.7 a mode is
// one old packed mode number.
#include "sim/SimUnit.h"

#include "core/link/OutputCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nbsim {

namespace {

constexpr int kPageSize = 48;

enum class Layout
{
	SwitchPair,
	Footswitch,
	Continuous
};

Layout layoutOfKind(int kind)
{
	switch (kind)
	{
	case 1:
	case 7:
		return Layout::SwitchPair;
	case 3:
	case 6:
	case 8:
		return Layout::Footswitch;
	default:
		return Layout::Continuous;
	}
}

void putWord(std::uint8_t* page, int offset, long value)
{
	const auto w = static_cast<std::uint16_t>(std::clamp(value, 0L, 65535L));
	page[offset] = static_cast<std::uint8_t>(w & 0xFF);
	page[offset + 1] = static_cast<std::uint8_t>(w >> 8);
}

std::uint8_t byteOf(float v, float scale, long max = 255)
{
	return static_cast<std::uint8_t>(std::clamp(std::lround(v * scale), 0L, max));
}

void setBit(std::uint8_t& byte, int bit, bool on)
{
	byte = static_cast<std::uint8_t>(on ? byte | 1 << bit : byte & ~(1 << bit));
}

// Per output: the page offsets of its channel, number, mode byte, minimum
// and maximum, and where its flag bits sit (byte and the bit of "invert").
struct OutputPlace
{
	int channel, number, mode, min, max, flags, shift;
};
constexpr OutputPlace kOutputs[3] = {
    {1, 3, 6, 8, 12, 5, 0},
    {2, 4, 7, 10, 14, 5, 1},
    {16, 17, 18, 20, 22, 19, 0},
};

} // namespace

void writeFactoryPage(std::uint8_t* page, int kind)
{
	std::memset(page, 0, kPageSize);
	const Layout layout = layoutOfKind(kind);
	// Control Change, momentary, channel 1 on every output.
	const int outputs = layout == Layout::Continuous ? 2 : 3;
	for (int o = 0; o < outputs; ++o)
	{
		const OutputPlace& p = kOutputs[o];
		page[p.channel] = 1;
		page[p.number] = static_cast<std::uint8_t>(o == 0 ? 7 : 63 + o);
		page[p.mode] = 1;
		putWord(page, p.max, 65535);
		setBit(page[p.flags], 6 + p.shift, true);
	}
	if (layout == Layout::Continuous)
	{
		setBit(page[5], 2, true); // the curve on
		putWord(page, 16, 21845);
		putWord(page, 18, 21845);
		putWord(page, 20, 43690);
		putWord(page, 22, 43690);
		putWord(page, 30, 1023);
		page[41] = 128;
	}
	else if (layout == Layout::SwitchPair)
	{
		page[26] = page[27] = 85;
		page[30] = page[31] = 170;
	}
}

bool SimUnit::firmwareAtLeast(int major, int minor, int patch, int build) const
{
	const int want[4] = {major, minor, patch, build};
	for (int k = 0; k < 4; ++k)
		if (config_.version[k] != want[k])
			return config_.version[k] > want[k];
	return true;
}

bool SimUnit::applyJackSetting(const Report& r)
{
	int tag = r[0];
	int output = r[2];
	if (!firmwareAtLeast(2, 9, 3, 0) && output <= 2 && JackCommand::numberedByOutput(tag - output))
		tag -= output;
	// Link on the old layouts names output 0 as sub-index 3.
	if (tag == JackCommand::kFunction && output == 3)
		output = 0;
	const int selected = header()[1];
	if (selected >= model_->jacks)
		return false;
	std::uint8_t* block = jackBlock(selected);
	std::uint8_t* page = block + 8;
	const Layout layout = layoutOfKind(block[2]);
	float v;
	std::memcpy(&v, r.data() + 4, sizeof v);
	if (!std::isfinite(v))
		return false;
	const bool on = v >= 0.5f;

	// Settings of one output; output 2 exists on the switch layouts only.
	using namespace JackCommand;
	if (isOutputSetting(tag) && (output > 2 || (output == 2 && layout == Layout::Continuous)))
		return false;
	const OutputPlace& o = kOutputs[std::min(output, 2)];

	switch (tag)
	{
	case kResetInput:
		for (int p = 0; p < 4; ++p)
			writeFactoryPage(block + 8 + kPageSize * p, block[2]);
		break;
	case kChannel:
		page[o.channel] = static_cast<std::uint8_t>(byteOf(v, 15.f, 15) + 1);
		break;
	case kNumber:
		page[o.number] = byteOf(v, 127.f, 127);
		break;
	case kMin:
		putWord(page, o.min, std::lround(v * 65535.f));
		break;
	case kMax:
		putWord(page, o.max, std::lround(v * 65535.f));
		break;
	case kFunction:
	{ // the mode; before 2.9.4.7 an old packed number that replaces the sub-mode
		const std::uint8_t mode = byteOf(v, 127.f, 63);
		page[o.mode] =
		    firmwareAtLeast(2, 9, 4, 7) ? static_cast<std::uint8_t>((page[o.mode] & 0xC0) | mode) : mode;
		break;
	}
	case kBehaviour:
		page[o.mode] = static_cast<std::uint8_t>((page[o.mode] & 0x3F) | (byteOf(v, 255.f) & 3) << 6);
		break;
	case kInstance:
		page[0] =
		    static_cast<std::uint8_t>((page[0] & ~(3 << 2 * output)) | (byteOf(v, 255.f) & 3) << 2 * output);
		break;
	case kOnly127: // only 127 (output 0: also the curve on)
		setBit(page[o.flags], 2 + o.shift, on);
		break;
	case kToggle:
		setBit(page[o.flags], 4 + o.shift, on);
		break;
	case kInvert: // outputs 0 and 2
		if (output == 1)
			return false;
		setBit(page[o.flags], 0, on);
		break;
	case kSwitchType: // set = momentary
		setBit(page[o.flags], 6 + o.shift, on);
		break;
	case kCurvePointAX:
	case kCurvePointAY:
	case kCurvePointBX:
	case kCurvePointBY:
		if (layout == Layout::Continuous)
			putWord(page, 16 + 2 * (tag - kCurvePointAX), std::lround(v * 65535.f));
		else if (layout == Layout::SwitchPair)
			page[tag < kCurvePointBX ? 26 + tag - kCurvePointAX : 30 + tag - kCurvePointBX] =
			    byteOf(v, 255.f);
		else
			return false;
		break;
	case kSmoothingAmount:
	case kChangeRate:
	case kScanTime:
		if (layout != Layout::Continuous)
			return false;
		putWord(page, 32 + 2 * (tag - kSmoothingAmount), std::lround(v * 65535.f));
		break;
	case kDeadZone:
	case kSwitchStyle:
		if (layout != Layout::Continuous)
			return false;
		page[tag == kDeadZone ? 40 : 41] = byteOf(tag == kDeadZone ? v : 1.f - v, 255.f);
		break;
	case kFirstKeyMap:
	case kFirstKeyMap + 1:
	case kFirstKeyMap + 2:
	case kLastKeyMap:
	{ // a key map, its bytes as sent; kept quiet, so that an open keyboard stays open
		static constexpr int kMapOffset[6] = {32, 36, 40, 44, 24, 28};
		const int index = r[2];
		if (index > 5 || layout == Layout::Continuous || (index > 3 && layout != Layout::Footswitch))
			return false;
		std::memcpy(page + kMapOffset[index], r.data() + 4, 4);
		return true;
	}
	case kPolarity:
		block[4] = byteOf(v, 65535.f);
		break;
	case kSwap:
		setBit(block[6], 2, on);
		break;
	default:
		return false;
	}
	send(jackPageReport(selected));
	return true;
}

} // namespace nbsim
