/*
 * Lists /proc/self/task and reads each thread's comm file; threadIsNamed takes a fresh list per
 * call, so it sees only threads alive at that moment.
 */
#pragma once
// The names of this process's threads as a host's thread list reads them.
#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> threadNames()
{
	std::vector<std::string> names;
	if (DIR* d = opendir("/proc/self/task"))
	{
		while (const dirent* e = readdir(d))
		{
			if (e->d_name[0] == '.')
				continue;
			// A thread that ended since the listing fails the read and is left out.
			std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
			std::string name;
			if (std::getline(comm, name))
				names.push_back(name);
		}
		closedir(d);
	}
	return names;
}

// Compares whole names; Linux keeps at most 15 characters, so a longer name is not found.
inline bool threadIsNamed(const std::string& name)
{
	const std::vector<std::string> names = threadNames();
	return std::find(names.begin(), names.end(), name) != names.end();
}
