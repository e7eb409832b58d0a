#include "engine/resources.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read the build's asset folder, whatever folder they run from.
    engine::Resources::SetRoot(DEJINY_TEST_ASSETS);
    return RUN_ALL_TESTS();
}
