// Every snapshot test runs with HOME in a temporary folder.
#include "tests/core/snapshot/SnapshotTestSupport.h"

static ::testing::Environment* const temporaryHome =
    ::testing::AddGlobalTestEnvironment(new snaptest::TemporaryHome);
