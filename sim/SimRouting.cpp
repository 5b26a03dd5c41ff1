// The routing page's side of a simulated unit: the state requests (86, 97,
// 88, 89, 91) and the commands of the routing switches, channel fields and
// port filters. Each command updates the unit's routing state and answers
// with the report that shows it. A state request is never answered with a
// memory header: the page, rebuilt on a header, would ask again for ever.
#include "sim/SimUnit.h"

#include "core/link/ReportCodes.h"
#include "core/link/UnitCommands.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace nbsim {

namespace {

// The command's float scaled to 0..limit, or -1 for a value that is no number.
int scaled(const Report& r, float factor, int limit)
{
	float v;
	std::memcpy(&v, r.data() + 4, sizeof v);
	if (!std::isfinite(v))
		return -1;
	return static_cast<int>(std::clamp(std::lround(v * factor), 0L, static_cast<long>(limit)));
}

} // namespace

Report SimUnit::routingSummaryReport() const
{
	const std::uint8_t* h = image_.data();
	Report r{};
	r[0] = ReportCode::kRoutingSummary;
	r[4] = routing_.transformerBits;
	r[5] = static_cast<std::uint8_t>(((routing_.inChannel - 1) << 4) | (routing_.outChannel - 1));
	r[6] = (h[3] & 0x40) ? 1 : 0;
	r[7] = (h[3] & 0x08) ? 1 : 0;
	r[8] = h[4];
	std::memcpy(r.data() + 9, routing_.levels, 4);
	for (int p = 0; p < 6; ++p)
	{
		r[20 + 2 * p] = static_cast<std::uint8_t>(routing_.masks[p] & 0xFF);
		r[21 + 2 * p] = static_cast<std::uint8_t>(routing_.masks[p] >> 8);
	}
	return r;
}

std::vector<std::uint8_t> SimUnit::routingState() const
{
	std::lock_guard<std::mutex> g(lock_);
	const std::uint8_t* h = image_.data();
	const std::uint8_t* global = image_.data() + globalBlockOffset(model_->family);
	std::vector<std::uint8_t> state(24, 0);
	state[0] = global[0];
	state[1] = global[1];
	state[2] = routing_.transformerBits;
	state[3] = routing_.inChannel;
	state[4] = routing_.outChannel;
	state[5] = (h[3] & 0x40) ? 1 : 0;
	state[6] = (h[3] & 0x08) ? 1 : 0;
	state[7] = h[4];
	for (int i = 0; i < 4; ++i)
		state[8 + i] = routing_.levels[i];
	for (int p = 0; p < 6; ++p)
	{
		state[12 + 2 * p] = static_cast<std::uint8_t>(routing_.masks[p] & 0xFF);
		state[13 + 2 * p] = static_cast<std::uint8_t>(routing_.masks[p] >> 8);
	}
	return state;
}

bool SimUnit::handleRoutingCommand(const Report& r)
{
	const int b1 = r[1];
	const int b2 = r[2];
	// Firmware 2.6.0.1 on stores the channels of 0x88 and 0x89 less one.
	static constexpr std::int8_t kLessOneFrom[4] = {2, 6, 0, 1};
	const auto& v = config_.version;
	const int chShift =
	    std::lexicographical_compare(v.begin(), v.end(), kLessOneFrom, kLessOneFrom + 4) ? 0 : 1;
	auto routes = [&] {
		Report reply{};
		reply[0] = ReportCode::kGlobalBlock;
		reply[4] = globalBlock()[0];
		reply[5] = globalBlock()[1];
		send(reply);
	};
	auto channels = [&] {
		Report reply{};
		reply[0] = ReportCode::kChannelTransformer;
		reply[4] = routing_.transformerBits;
		reply[5] = static_cast<std::uint8_t>(((routing_.inChannel - chShift) << 4) |
		                                     ((routing_.outChannel - chShift) & 0x0F));
		reply[6] = (header()[3] & 0x40) ? 1 : 0;
		send(reply);
	};
	// Units with model bits show their channels in the summary.
	auto channelState = [&] {
		if ((header()[2] & 0x0E) != 0)
			send(routingSummaryReport());
		else
			channels();
	};
	auto setFlag = [&](std::uint8_t bit, bool on) {
		header()[3] = static_cast<std::uint8_t>(on ? header()[3] | bit : header()[3] & ~bit);
	};

	using namespace UnitCommand;
	switch (r[0])
	{
	case kRoutesRequest:
		routes();
		return true;
	case kSummaryRequest:
		send(routingSummaryReport());
		routes();
		return true;
	case kOutputChannelRequest:
	{
		Report reply{};
		reply[0] = ReportCode::kOutputChannel;
		reply[4] = static_cast<std::uint8_t>((routing_.outChannel - chShift) & 0x0F);
		send(reply);
		return true;
	}
	case kChannelsRequest:
		channels();
		return true;
	case kLoopRequest:
	{
		Report reply{};
		reply[0] = ReportCode::kLoopUsb;
		reply[4] = (header()[3] & 0x08) ? 1 : 0;
		send(reply);
		return true;
	}
	case kSourceRouting:
	{ // routing byte of source b1: bit 0 to USB, bit 1 to DIN
		const int byte = scaled(r, 127.f, 3);
		if (b1 < 6 && byte >= 0)
		{
			const std::uint8_t bit = static_cast<std::uint8_t>(1u << b1);
			std::uint8_t* g = globalBlock();
			g[0] = static_cast<std::uint8_t>(byte & 1 ? g[0] | bit : g[0] & ~bit);
			g[1] = static_cast<std::uint8_t>(byte & 2 ? g[1] | bit : g[1] & ~bit);
		}
		routes();
		return true;
	}
	case kSendToTransformer:
	{
		const int on = scaled(r, 1.f, 1);
		if (b1 < 6 && on >= 0)
			routing_.transformerBits = static_cast<std::uint8_t>(on ? routing_.transformerBits | (1u << b1)
			                                                        : routing_.transformerBits & ~(1u << b1));
		send(routingSummaryReport());
		return true;
	}
	case kResolution:
	{
		const int level = scaled(r, 255.f, 255);
		if (b1 < 4 && level >= 0)
			routing_.levels[b1] = static_cast<std::uint8_t>(level);
		send(routingSummaryReport());
		return true;
	}
	case kLoopUsb:
	{
		const int on = scaled(r, 1.f, 1);
		if (on >= 0)
			setFlag(0x08, on != 0);
		send(routingSummaryReport());
		return true;
	}
	case kTransformerChannel:
	case kInputChannel:
	{
		const int channel = scaled(r, 15.f, 15);
		if (channel >= 0)
			(r[0] == kTransformerChannel ? routing_.outChannel : routing_.inChannel) =
			    static_cast<std::uint8_t>(channel + 1);
		channelState();
		return true;
	}
	case kOneChannel:
	{
		const int on = scaled(r, 1.f, 1);
		if (on >= 0)
			setFlag(0x40, on != 0);
		channelState();
		return true;
	}
	case kTranspose:
	{
		const int t = scaled(r, 127.f, 127);
		if (t >= 0)
			header()[4] = static_cast<std::uint8_t>(t);
		channelState();
		return true;
	}
	case kFilter:
	{ // filter bit b2 of port b1
		const int on = scaled(r, 1.f, 1);
		if (b1 < 6 && b2 < 16 && on >= 0)
			routing_.masks[b1] = static_cast<std::uint16_t>(on ? routing_.masks[b1] | (1u << b2)
			                                                   : routing_.masks[b1] & ~(1u << b2));
		send(routingSummaryReport());
		return true;
	}
	default:
		return false;
	}
}

} // namespace nbsim
