/*
 * Turns the text records of the artwork contract and of the places files into values the tests can
 * look up. Both line readers split at blanks and pass over empty lines and those starting with
 * '#'. readContract holds each line to its kind, its field count and its numbers before keeping
 * it, so bad data stops the read instead of surfacing later in a test. The folder readers take
 * their files from filesIn, whose sorted list fixes the order of the records.
 */
#include "tests/artwork/ContractReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artcontract {

namespace {

// Fields after the class name: a frame has 5, four edges and a tolerance. Kinds kind and grad have
// no entry, so their length is not checked here.
const std::map<std::string, size_t> kArity = {{"count", 1}, {"frame", 5}, {"aspect", 3}, {"color", 2},
                                              {"id", 6},    {"place", 6}, {"neutral", 4}};

// The files of a folder whose names start and end as given, in name order.
std::vector<std::string> filesIn(const std::string& folder, const std::string& prefix,
                                 const std::string& suffix)
{
	std::vector<std::string> out;
	for (const auto& entry : std::filesystem::directory_iterator(folder))
	{
		const std::string name = entry.path().filename().string();
		// The length test must come first: for a shorter name the subtraction would wrap round and
		// compare would throw.
		if (name.size() >= prefix.size() + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
		    name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
			out.push_back(entry.path().string());
	}
	// The directory iterator promises no order.
	std::sort(out.begin(), out.end());
	return out;
}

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
	// The whole field must be used up: "12px" stops after 2 of 4 characters and "0x" after 1 of 2.
	// A failed conversion leaves used at 0, which equals the size of an empty field, hence the
	// second test.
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
			throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": too few fields");
		Record r;
		r.line = lineNo;
		r.kind = f[0];
		r.cls = f[1];
		r.fields.assign(f.begin() + 2, f.end());
		r.text = line;
		auto arity = kArity.find(r.kind);
		const bool known = arity != kArity.end() || r.kind == "kind" || r.kind == "grad";
		if (!known || (arity != kArity.end() && r.fields.size() != arity->second))
			throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": malformed " + r.kind);
		for (size_t i = 0; i < r.fields.size(); ++i)
		{
			// These fields hold names or words. The others are converted once just to let number()
			// throw; r.line is already set for its message.
			const bool text = (r.kind == "id" && i == 0) || (r.kind == "place" && i == 0) ||
			                  (r.kind == "kind" && i == 1) || (r.kind == "grad" && i < 2);
			if (!text)
				r.number(i);
		}
		records.push_back(std::move(r));
	}
	return records;
}

std::vector<Record> readContractFolder(const std::string& folder)
{
	std::vector<Record> records;
	for (const std::string& path : filesIn(folder, "", ".txt"))
	{
		std::vector<Record> more = readContract(path);
		records.insert(records.end(), more.begin(), more.end());
	}
	return records;
}

std::map<std::pair<std::string, std::string>, int> readPlaces(const std::string& folder)
{
	std::map<std::pair<std::string, std::string>, int> places;
	for (const std::string& path : filesIn(folder, "places-", ".txt"))
	{
		std::ifstream in(path);
		if (!in)
			throw std::runtime_error("cannot read " + path);
		for (std::string line; std::getline(in, line);)
		{
			std::vector<std::string> f = split(line);
			if (f.empty() || f[0][0] == '#')
				continue;
			if (f.size() != 3)
				throw std::runtime_error(path + ": malformed line '" + line + "'");
			// For a repeated pair the later line wins, across files too.
			places[{f[0], f[1]}] = std::stoi(f[2]);
		}
	}
	return places;
}

std::vector<std::string> countedClasses(const std::vector<Record>& records)
{
	std::vector<std::string> names;
	for (const Record& r : records)
		if (r.kind == "count" && std::find(names.begin(), names.end(), r.cls) == names.end())
			names.push_back(r.cls);
	return names;
}

} // namespace artcontract
