#include "engine/resources.h"
#include "engine/run_state.h"

#include <gtest/gtest.h>

namespace {
// Every test starts from a fresh run: nothing an earlier test loaded or switched on is left.
class FreshRunState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::RunState::ResetAll(); }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the build's asset folder, whatever folder they run from.
    engine::Resources::SetRoot(DEJINY_TEST_ASSETS);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRunState);
    return RUN_ALL_TESTS();
}
