#include "app/views/KeystrokeKeys.h"

#include "core/link/JackCommands.h"

#include <cstdio>

namespace keystroke {

bool keyName(int usage, char* out)
{
	out[0] = 0;
	if (!hasKey(usage))
		return false;
	std::snprintf(out, 4, "k%d", usage);
	return true;
}

int usageOfTag(std::int32_t tag)
{
	// 'k' followed by one or two decimal digits, the first not 0.
	const unsigned b2 = (tag >> 16) & 0xFF, b1 = (tag >> 8) & 0xFF, b0 = tag & 0xFF;
	if ((tag >> 24) != 0)
		return -1;
	auto digit = [](unsigned c) { return c >= '1' && c <= '9' ? int(c - '0') : -1; };
	int usage = -1;
	if (b2 == 0 && b1 == 'k')
		usage = digit(b0);
	else if (b2 == 'k' && digit(b1) > 0 && b0 >= '0' && b0 <= '9')
		usage = digit(b1) * 10 + int(b0 - '0');
	return hasKey(usage) ? usage : -1;
}

std::uint8_t modifierBitOfTag(std::int32_t tag)
{
	for (const Modifier& m : kModifiers)
		if (tagOf(m.name) == tag)
			return m.bit;
	return 0;
}

int keyMapCommand(int layoutVersion, int index)
{
	if (layoutVersion > 12)
		return JackCommand::kFirstKeyMap;
	// Older layouts store indexes 1 to 3 with their own commands.
	switch (index)
	{
	case 1:
	case 2:
	case 3:
		return JackCommand::kFirstKeyMap + index;
	case 0:
	case 4:
	case 5:
		return JackCommand::kFirstKeyMap;
	default:
		return 0;
	}
}

} // namespace keystroke
