// Units plugged in when a program starts on the fake libusb: the list in
// NOTABOARD_SIM_UNITS, e.g. "OXQ,OXIO:2" (model code, optional housing
// colour 0..5), or "none". The preloadable library plugs one OXQ unit when
// the variable is not set; the test library plugs nothing.
#include "sim/SimUnit.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace nbsim {

std::vector<SimUnitConfig> parseSimUnitList(const std::string& text, std::string& problems)
{
	std::vector<SimUnitConfig> units;
	std::stringstream list(text);
	std::string entry;
	while (std::getline(list, entry, ','))
	{
		if (entry.empty() || entry == "none")
			continue;
		const std::size_t colon = entry.find(':');
		const std::string code = entry.substr(0, colon);
		const SimModel* model = simModelByCode(code);
		if (!model)
		{
			problems += "simulated units: unknown model \"" + code + "\" ignored\n";
			continue;
		}
		SimUnitConfig config;
		config.modelType = model->type;
		if (colon != std::string::npos)
		{
			// The whole rest must be one digit 0..5: "9", "-1", "2x" or ""
			// are mistakes to point out, not colour 0.
			const std::string colour = entry.substr(colon + 1);
			if (colour.size() != 1 || colour[0] < '0' || colour[0] > '5')
			{
				problems +=
				    "simulated units: \"" + entry + "\" ignored, the colour after ':' must be 0 to 5\n";
				continue;
			}
			config.colour = colour[0] - '0';
		}
		units.push_back(config);
	}
	return units;
}

void plugDevicesFromEnvironment()
{
	armImageDumpFromEnvironment();
	const char* text = std::getenv("NOTABOARD_SIM_UNITS");
#ifdef NB_FAKEUSB_PRELOAD
	if (!text)
		text = "OXQ";
#endif
	if (!text)
		return;
	std::string problems;
	for (const SimUnitConfig& config : parseSimUnitList(text, problems))
		plug(SimUnit::create(config));
	if (!problems.empty())
		std::fputs(problems.c_str(), stderr);
}

} // namespace nbsim
