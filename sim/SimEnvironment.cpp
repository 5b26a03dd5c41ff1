// Units plugged in when a program starts on the fake libusb: the list in
// NOTABOARD_SIM_UNITS, e.g. "OXQ,OXIO:2,OXQ2:1@2.9.5.17/82,OXQ=unit.oxp"
// (model code, optional housing colour 0..5, firmware version, header form,
// and a snapshot file holding the unit's memory), or "none". Each unit may
// carry pedals played from a script, "+jack=script" after it (and after its
// file): "OXQ+0=0;0.5;1@2000+3=presses". The preloadable library plugs one
// OXQ unit when the variable is not set; the test library plugs nothing.
// With NOTABOARD_SIM_CONTROL set, the control channel (SimControl.h) then
// serves that path.
#include "sim/SimControl.h"
#include "sim/SimPedalPlayer.h"
#include "sim/SimUnit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace nbsim {

namespace {

// "a.b.c.d", each a number -128..127.
bool parseVersion(const std::string& text, std::array<std::int8_t, 4>& version)
{
	std::stringstream in(text);
	std::string field;
	int n = 0;
	while (std::getline(in, field, '.'))
	{
		if (n == 4 || field.empty() || field.size() > 4)
			return false;
		std::size_t used = 0;
		int value = 0;
		try
		{
			value = std::stoi(field, &used);
		}
		catch (const std::exception&)
		{
			return false;
		}
		if (used != field.size() || value < -128 || value > 127)
			return false;
		version[n++] = static_cast<std::int8_t>(value);
	}
	return n == 4 && text.back() != '.';
}

// The bytes of a snapshot file for a unit of `model`; empty, with the reason
// in `problem`, when it cannot be read or is not an image of its family.
std::vector<std::uint8_t> readImageFile(const std::string& path, const OX_ModelInfo& model,
                                        std::string& problem)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		problem = "cannot be read";
		return {};
	}
	const std::size_t want = static_cast<std::size_t>(familyInfo(model.family)->imageSize);
	std::vector<std::uint8_t> bytes;
	char c;
	while (bytes.size() <= want && file.get(c))
		bytes.push_back(static_cast<std::uint8_t>(c));
	if (bytes.size() != want)
	{
		problem = "is not a " + std::string(model.code) + " image of " + std::to_string(want) + " bytes";
		return {};
	}
	return bytes;
}

} // namespace

std::vector<SimUnitConfig> parseSimUnitList(const std::string& text, std::string& problems)
{
	std::vector<SimUnitConfig> units;
	std::stringstream list(text);
	std::string entry;
	while (std::getline(list, entry, ','))
	{
		if (entry.empty() || entry == "none")
			continue;
		// CODE[:colour][@version][/82 or /94][=FILE][+jack=script]...: the
		// file name runs to the first '+', so it may hold '/', '@' and ':'.
		const std::size_t plus = entry.find('+');
		const std::string pedals = plus == std::string::npos ? "" : entry.substr(plus + 1);
		entry = entry.substr(0, plus);
		const std::size_t equals = entry.find('=');
		const std::string imagePath = equals == std::string::npos ? "" : entry.substr(equals + 1);
		std::string rest = entry.substr(0, equals);
		SimUnitConfig config;
		if (const std::size_t slash = rest.find('/'); slash != std::string::npos)
		{
			const std::string form = rest.substr(slash + 1);
			rest.resize(slash);
			if (form != "82" && form != "94")
			{
				problems += "simulated units: \"" + entry +
				            "\" ignored, the header form after '/' must be 82 or 94\n";
				continue;
			}
			config.headerForm = form == "82" ? SimHeaderForm::Header82 : SimHeaderForm::Summary94;
		}
		if (const std::size_t at = rest.find('@'); at != std::string::npos)
		{
			const std::string version = rest.substr(at + 1);
			rest.resize(at);
			if (!parseVersion(version, config.version))
			{
				problems += "simulated units: \"" + entry +
				            "\" ignored, the version after '@' must be four numbers such as 2.9.5.17\n";
				continue;
			}
		}
		const std::size_t colon = rest.find(':');
		const std::string code = rest.substr(0, colon);
		const OX_ModelInfo* model = simModelByCode(code);
		if (!model)
		{
			problems += "simulated units: unknown model \"" + code + "\" ignored\n";
			continue;
		}
		config.modelType = model->type;
		if (colon != std::string::npos)
		{
			// The whole rest must be one digit 0..5: "9", "-1", "2x" or ""
			// are mistakes to point out, not colour 0.
			const std::string colour = rest.substr(colon + 1);
			if (colour.size() != 1 || colour[0] < '0' || colour[0] > '5')
			{
				problems +=
				    "simulated units: \"" + entry + "\" ignored, the colour after ':' must be 0 to 5\n";
				continue;
			}
			config.colour = colour[0] - '0';
		}
		if (equals != std::string::npos)
		{
			std::string problem;
			std::vector<std::uint8_t> image = readImageFile(imagePath, *model, problem);
			if (image.empty())
			{
				problems += "simulated units: \"" + entry + "\" ignored, the file " + problem + "\n";
				continue;
			}
			config.image = std::move(image);
		}
		std::stringstream pedalList(pedals);
		std::string pedal;
		while (std::getline(pedalList, pedal, '+'))
		{
			const std::size_t pedalEquals = pedal.find('=');
			const std::string jack = pedal.substr(0, pedalEquals);
			PedalScript script;
			std::string problem;
			if (pedalEquals == std::string::npos || jack.size() != 1 || jack[0] < '0' ||
			    jack[0] >= '0' + model->jacks)
				problems += "simulated units: pedal \"" + pedal + "\" of " + code +
				            " ignored, it needs a jack of the unit and a script after '='\n";
			else if (!parsePedalScript(pedal.substr(pedalEquals + 1), script, problem))
				problems += "simulated units: " + problem + "; ignored\n";
			else
				config.pedals.emplace_back(jack[0] - '0', pedal.substr(pedalEquals + 1));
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
	std::string problems;
	// The control channel numbers these units first and plays their pedals
	// until the program ends.
	for (const SimUnitConfig& config : parseSimUnitList(text ? text : "", problems))
	{
		auto unit = SimUnit::create(config);
		plug(unit);
		if (!unit->attached())
			problems += std::string("simulated units: a ") + modelInfo(config.modelType)->code +
			            " set to MIDI only stays off the HID bus\n";
		environmentControl().adopt(unit, config.pedals);
	}
	if (!problems.empty())
		std::fputs(problems.c_str(), stderr);
	serveControlFromEnvironment();
}

} // namespace nbsim
