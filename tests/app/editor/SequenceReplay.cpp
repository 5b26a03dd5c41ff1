// Replays inputs of the sequence fuzzer without libFuzzer, so that a build
// without it (gcc's) can tell a finding's story: every file named runs once
// through the same entry points, in order (the files of a folder named, by
// name); a broken invariant stops the program with its story, as in a
// fuzzing run.
//
// An input with a scene beside it (the same name ending in ".scene": lines
// of its story, without their times) must still tell those lines, in that
// order: a kept finding still reaches what it was found for, however the
// rig's actions grew since. A folder named holds kept findings: each input
// in it needs its scene and each scene its input, so that no finding goes
// unchecked under a name its scene does not follow.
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

bool isScene(const fs::path& path) { return fs::is_regular_file(path) && path.extension() == ".scene"; }

// The inputs named, the files of a folder by name; `unpaired` gets a line
// for each input of a folder without its scene and each scene without its
// input.
std::vector<fs::path> inputsOf(int argc, char** argv, std::vector<std::string>& unpaired)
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
		{
			const fs::path& path = entry.path();
			if (isInput(path))
			{
				files.push_back(path);
				if (!fs::exists(path.string() + ".scene"))
					unpaired.push_back(path.string() + ": a kept finding without its scene (" +
					                   path.filename().string() + ".scene beside it)");
			}
			else if (isScene(path) && !isInput(fs::path(path).replace_extension()))
				unpaired.push_back(path.string() + ": a scene without its input (" + path.stem().string() +
				                   " beside it)");
		}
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
	std::vector<std::string> unpaired;
	const std::vector<fs::path> inputs = inputsOf(argc, argv, unpaired);
	std::sort(unpaired.begin(), unpaired.end());
	for (const std::string& line : unpaired)
		std::fprintf(stderr, "%s\n", line.c_str());
	int failed = static_cast<int>(unpaired.size());
	for (const fs::path& input : inputs)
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
