// Replays inputs of the sequence fuzzer without libFuzzer, so that a build
// without it (gcc's) can tell a finding's story: every file named runs once
// through the same entry points, in order (the files of a folder named, by
// name); a broken invariant stops the program with its story, as in a
// fuzzing run.
//
// An input with a scene beside it (the same name ending in ".scene": lines
// of its story, without their times) must still tell those lines, in that
// order: a kept finding still reaches what it was found for, however the
// rig's actions grew since.
//
//   NOTABOARD_SEQUENCE_STORY=1 replay_editor_sequences finding...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace seqfuzz {
// The story of the last sequence run (FuzzEditorSequences.cpp).
const std::string& lastStory();
} // namespace seqfuzz

namespace {

namespace fs = std::filesystem;

bool isInput(const fs::path& path)
{
	const std::string ext = path.extension().string();
	return fs::is_regular_file(path) && ext != ".scene" && ext != ".md" && ext != ".txt";
}

std::vector<fs::path> inputsOf(int argc, char** argv)
{
	std::vector<fs::path> inputs;
	for (int i = 1; i < argc; ++i)
	{
		// libFuzzer's flags (the fuzzer's start adds one) are not inputs.
		if (argv[i][0] == '-')
			continue;
		const fs::path arg = argv[i];
		if (!fs::is_directory(arg))
		{
			inputs.push_back(arg);
			continue;
		}
		std::vector<fs::path> files;
		for (const auto& entry : fs::directory_iterator(arg))
			if (isInput(entry.path()))
				files.push_back(entry.path());
		std::sort(files.begin(), files.end());
		inputs.insert(inputs.end(), files.begin(), files.end());
	}
	return inputs;
}

// The first line of the scene the story does not tell in order; empty when
// it tells them all.
std::string missedSceneLine(const fs::path& scenePath, const std::string& story)
{
	std::ifstream scene(scenePath);
	std::string line;
	std::size_t at = 0;
	while (std::getline(scene, line))
	{
		if (line.empty())
			continue;
		const std::size_t found = story.find(line, at);
		if (found == std::string::npos)
			return line;
		at = found + line.size();
	}
	return {};
}

} // namespace

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: %s input-or-folder...\n", argv[0]);
		return 2;
	}
	if (LLVMFuzzerInitialize(&argc, &argv) != 0)
		return 1;
	int failed = 0;
	for (const fs::path& input : inputsOf(argc, argv))
	{
		std::ifstream file(input, std::ios::binary);
		if (!file)
		{
			std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
			return 1;
		}
		const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(file), {}};
		std::fprintf(stderr, "== %s\n", input.c_str());
		LLVMFuzzerTestOneInput(data.data(), data.size());
		const fs::path scene = input.string() + ".scene";
		if (!fs::exists(scene))
			continue;
		if (const std::string missed = missedSceneLine(scene, seqfuzz::lastStory()); !missed.empty())
		{
			std::fprintf(stderr, "%s no longer reaches its scene: missing \"%s\" in\n%s", input.c_str(),
			             missed.c_str(), seqfuzz::lastStory().c_str());
			++failed;
		}
	}
	return failed == 0 ? 0 : 1;
}
