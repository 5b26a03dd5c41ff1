// Every test program of the core runs with HOME pointing into a temporary
// folder, so no case ever writes to the real per-user folder (a dropped
// report, for one, writes a log line).
#include "core/services/QV_Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class IsolatedHome : public ::testing::Environment
{
public:
	void SetUp() override
	{
		char pattern[] = "/tmp/nb-core-run-XXXXXX";
		if (mkdtemp(pattern) == nullptr)
			GTEST_FAIL() << "no temporary folder";
		dir_ = pattern;
		setenv("HOME", dir_.c_str(), 1);
		QV_Paths::Get().forget();
	}
	void TearDown() override
	{
		std::error_code ec;
		std::filesystem::remove_all(dir_, ec);
	}

private:
	std::string dir_;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new IsolatedHome);

} // namespace
