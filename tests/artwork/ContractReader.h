#pragma once
// The small reader of the artwork contract (artwork/contract/*.txt) and of
// the generated places (artwork/generated/places-*.txt): one record per
// line, fields separated by blanks, '#' starts a comment line.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace artcontract {

struct Record
{
	int line = 0;
	std::string kind; // count, frame, aspect, color, id, place, neutral, kind, grad
	std::string cls;
	std::vector<std::string> fields; // everything after the class name
	std::string text;                // the whole line, for messages

	double number(size_t i) const; // decimal or 0x hexadecimal
};

// Throws std::runtime_error naming the line when a record is malformed.
std::vector<Record> readContract(const std::string& path);
// Every *.txt file of the folder, in name order.
std::vector<Record> readContractFolder(const std::string& folder);
// (class, place) -> shape index from 0, from every places-*.txt of the folder.
std::map<std::pair<std::string, std::string>, int> readPlaces(const std::string& folder);

// The classes that have a count record, in the order of their first record.
std::vector<std::string> countedClasses(const std::vector<Record>& records);

} // namespace artcontract
