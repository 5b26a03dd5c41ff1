// notaboard-host: the project's minimal VST3 host.
#include "host/HostOptions.h"
#include "host/HostProgram.h"

#include <iostream>

int main(int argc, char** argv)
{
	using namespace NotaboardHost;
	ParseResult parsed = parseOptions(argc, argv);
	if (parsed.help)
	{
		std::cout << usageText();
		return kExitOk;
	}
	// Help is tested first, so asking for it exits with kExitOk even when parsing also left ok
	// false.
	if (!parsed.ok)
	{
		std::cerr << "notaboard-host: " << parsed.error << '\n' << usageText();
		return kExitUsage;
	}
	return runHost(parsed.options, std::cout, std::cerr);
}
