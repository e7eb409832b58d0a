#include "engine/resources.h"
#include "engine/run_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts from the state a fresh run has: the build's asset folder, and nothing an
// earlier test loaded, failed to load or switched on (pictures, faces, sounds, the deck, the
// trace log's verbosity), since it may have read them from an asset folder of its own that is gone.
class FreshRunWideState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }

private:
    static void Reset() {
        engine::Resources::SetRoot(DEJINY_TEST_ASSETS);
        engine::RunState::ResetAll();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the build's asset folder, whatever folder they run from.
    engine::Resources::SetRoot(DEJINY_TEST_ASSETS);
    // The listener list owns what it is given.
    ::testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<FreshRunWideState>().release());
    return RUN_ALL_TESTS();
}
