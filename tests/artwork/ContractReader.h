#pragma once
// The small reader of artwork/contract.txt and artwork/generated/places.txt:
// one record per line, fields separated by blanks, '#' starts a comment line.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace artcontract {

struct Record
{
	int line = 0;
	std::string kind;                // count, frame, aspect, color, id, place, neutral, kind, grad
	std::string cls;
	std::vector<std::string> fields; // everything after the class name
	std::string text;                // the whole line, for messages

	double number(size_t i) const;   // decimal or 0x hexadecimal
};

// Throws std::runtime_error naming the line when a record is malformed.
std::vector<Record> readContract(const std::string& path);
// (class, place) -> shape index from 0.
std::map<std::pair<std::string, std::string>, int> readPlaces(const std::string& path);

} // namespace artcontract
