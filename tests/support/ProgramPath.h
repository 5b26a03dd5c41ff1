#pragma once

#include <filesystem>

namespace test_support {

// A folder or file that a test program's compile line names relative to the
// program's own folder (nb_program_relative in cmake/NotaboardOptions.cmake),
// made absolute against the folder of the running executable. Relative names
// keep the test's objects alike in every clone, so that they hit the
// compiler cache; the working folder plays no part.
inline std::filesystem::path programPath(const char* relative)
{
	static const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
	const std::filesystem::path path = (folder / relative).lexically_normal();
	// "." names the program's folder itself: no trailing separator.
	return path.has_filename() ? path : path.parent_path();
}

} // namespace test_support
