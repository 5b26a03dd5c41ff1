// Units plugged in when a program starts on the fake libusb: the list in
// NOTABOARD_SIM_UNITS, e.g. "OXQ,OXIO:2" (model code, optional housing
// colour 0..5), or "none". Each unit may carry pedals played from a script,
// "+jack=script" after it: "OXQ+0=0;0.5;1@2000+3=presses". The preloadable
// library plugs one OXQ unit when the variable is not set; the test library
// plugs nothing.
#include "sim/SimPedalPlayer.h"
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
		const std::size_t plus = entry.find('+');
		const std::string pedals = plus == std::string::npos ? "" : entry.substr(plus + 1);
		entry = entry.substr(0, plus);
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
		std::stringstream pedalList(pedals);
		std::string pedal;
		while (std::getline(pedalList, pedal, '+'))
		{
			const std::size_t equals = pedal.find('=');
			const std::string jack = pedal.substr(0, equals);
			PedalScript script;
			std::string problem;
			if (equals == std::string::npos || jack.size() != 1 || jack[0] < '0' ||
			    jack[0] >= '0' + model->jacks)
				problems += "simulated units: pedal \"" + pedal + "\" of " + code +
				            " ignored, it needs a jack of the unit and a script after '='\n";
			else if (!parsePedalScript(pedal.substr(equals + 1), script, problem))
				problems += "simulated units: " + problem + "; ignored\n";
			else
				config.pedals.emplace_back(jack[0] - '0', pedal.substr(equals + 1));
		}
		units.push_back(config);
	}
	return units;
}

void plugDevicesFromEnvironment()
{
	const char* text = std::getenv("NOTABOARD_SIM_UNITS");
#ifdef NB_FAKEUSB_PRELOAD
	if (!text)
		text = "OXQ";
#endif
	if (!text)
		return;
	// The pedals play until the program ends.
	static std::vector<std::unique_ptr<SimPedalPlayer>> players;
	std::string problems;
	for (const SimUnitConfig& config : parseSimUnitList(text, problems))
	{
		auto unit = SimUnit::create(config);
		plug(unit);
		for (const auto& [jack, scriptText] : config.pedals)
		{
			PedalScript script;
			std::string unused;
			parsePedalScript(scriptText, script, unused);
			players.push_back(std::make_unique<SimPedalPlayer>(unit, jack, script));
		}
	}
	if (!problems.empty())
		std::fputs(problems.c_str(), stderr);
}

} // namespace nbsim
