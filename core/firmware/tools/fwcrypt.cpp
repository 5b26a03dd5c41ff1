// fwcrypt: enciphers a plain Intel HEX file into the image-file form that the
// firmware updater reads.
//
//   fwcrypt [--key-file FILE] INPUT.hex OUTPUT.hex
//
// The key is the first line of FILE, else the key the updater itself uses
// (the "firmwareKey" setting of the configuration file, else the built-in
// default). The key is never printed.
#include "core/firmware/FirmwareKey.h"
#include "core/firmware/tools/FirmwareCrypt.h"
#include "core/services/QV_Config.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int usage()
{
	std::fprintf(stderr, "usage: fwcrypt [--key-file FILE] INPUT.hex OUTPUT.hex\n");
	return 2;
}

bool readFile(const char* path, std::string& content)
{
	std::ifstream in(path, std::ios::binary);
	if (!in)
		return false;
	content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	return !in.bad();
}

} // namespace

int main(int argc, char** argv)
{
	const char* keyFile = nullptr;
	int arg = 1;
	if (arg < argc && std::strcmp(argv[arg], "--key-file") == 0)
	{
		if (arg + 1 >= argc)
			return usage();
		keyFile = argv[arg + 1];
		arg += 2;
	}
	if (argc - arg != 2)
		return usage();
	const char* input = argv[arg];
	const std::string output = argv[arg + 1];

	std::string key;
	if (keyFile)
	{
		if (!readFile(keyFile, key))
		{
			std::fprintf(stderr, "fwcrypt: cannot read the key file %s\n", keyFile);
			return 1;
		}
		key = key.substr(0, key.find('\n'));
	}
	else
	{
		readConfig();
		key = firmwareKey();
	}
	if (key.empty())
	{
		std::fprintf(stderr, "fwcrypt: the key is empty\n");
		return 1;
	}

	std::string plain;
	if (!readFile(input, plain))
	{
		std::fprintf(stderr, "fwcrypt: cannot read %s\n", input);
		return 1;
	}
	const std::vector<uint8_t> image = encipherFirmwareText(plain, key);

	// Written beside the target and renamed over it, so that a failed write
	// never leaves a half-written image.
	const std::string temporary = output + ".tmp";
	{
		std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
		out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
		out.close();
		if (!out)
		{
			std::remove(temporary.c_str());
			std::fprintf(stderr, "fwcrypt: cannot write %s\n", output.c_str());
			return 1;
		}
	}
	if (std::rename(temporary.c_str(), output.c_str()) != 0)
	{
		std::remove(temporary.c_str());
		std::fprintf(stderr, "fwcrypt: cannot write %s\n", output.c_str());
		return 1;
	}
	return 0;
}
