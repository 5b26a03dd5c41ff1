#include "ContractReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artcontract {

namespace {

const std::map<std::string, size_t> kArity = {{"count", 1}, {"frame", 5}, {"aspect", 3}, {"color", 2},
                                              {"id", 6},    {"place", 6}, {"neutral", 4}};

std::vector<std::string> split(const std::string& line)
{
	std::istringstream in(line);
	std::vector<std::string> out;
	for (std::string f; in >> f;)
		out.push_back(f);
	return out;
}

} // namespace

double Record::number(size_t i) const
{
	const std::string& f = fields.at(i);
	size_t used = 0;
	double v = 0;
	try
	{
		v = (f.size() > 2 && f[0] == '0' && (f[1] == 'x' || f[1] == 'X')) ? double(std::stoul(f, &used, 16))
		                                                                  : std::stod(f, &used);
	}
	catch (const std::exception&)
	{
		used = 0;
	}
	if (used != f.size() || f.empty())
		throw std::runtime_error("contract line " + std::to_string(line) + ": bad number '" + f + "'");
	return v;
}

std::vector<Record> readContract(const std::string& path)
{
	std::ifstream in(path);
	if (!in)
		throw std::runtime_error("cannot read " + path);
	std::vector<Record> records;
	int lineNo = 0;
	for (std::string line; std::getline(in, line);)
	{
		++lineNo;
		std::vector<std::string> f = split(line);
		if (f.empty() || f[0][0] == '#')
			continue;
		if (f.size() < 3)
			throw std::runtime_error("contract line " + std::to_string(lineNo) + ": too few fields");
		Record r;
		r.line = lineNo;
		r.kind = f[0];
		r.cls = f[1];
		r.fields.assign(f.begin() + 2, f.end());
		r.text = line;
		auto arity = kArity.find(r.kind);
		const bool known = arity != kArity.end() || r.kind == "kind" || r.kind == "grad";
		if (!known || (arity != kArity.end() && r.fields.size() != arity->second))
			throw std::runtime_error("contract line " + std::to_string(lineNo) + ": malformed " + r.kind);
		for (size_t i = 0; i < r.fields.size(); ++i)
		{
			const bool text = (r.kind == "id" && i == 0) || (r.kind == "place" && i == 0) ||
			                  (r.kind == "kind" && i == 1) || (r.kind == "grad" && i < 2);
			if (!text)
				r.number(i);
		}
		records.push_back(std::move(r));
	}
	return records;
}

std::map<std::pair<std::string, std::string>, int> readPlaces(const std::string& path)
{
	std::ifstream in(path);
	if (!in)
		throw std::runtime_error("cannot read " + path);
	std::map<std::pair<std::string, std::string>, int> places;
	for (std::string line; std::getline(in, line);)
	{
		std::vector<std::string> f = split(line);
		if (f.empty() || f[0][0] == '#')
			continue;
		if (f.size() != 3)
			throw std::runtime_error("places: malformed line '" + line + "'");
		places[{f[0], f[1]}] = std::stoi(f[2]);
	}
	return places;
}

} // namespace artcontract
