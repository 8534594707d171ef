// The tests run as every program does: with the call tables installed
// before anything plays.

#include <gtest/gtest.h>

#include "flow/flow_calls.h"

namespace {

class CallTablesInstalled : public ::testing::Environment {
public:
    void SetUp() override { InstallCallTables(); }
};

::testing::Environment* const kCallTablesInstalled =
    ::testing::AddGlobalTestEnvironment(new CallTablesInstalled);

}  // namespace
