#include "engine/audio.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "engine/text/font.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every test starts from the state a fresh run has: the build's asset folder, and no loaded or
// failed picture, face or sound remembered from another test (which may have read them from an
// asset folder of its own that is gone now).
class FreshRunWideState : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { Reset(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Reset(); }

private:
    static void Reset() {
        engine::Resources::SetRoot(DEJINY_TEST_ASSETS);
        engine::Fonts::Reset();  // before the textures: its atlases name texture ids
        engine::Textures::Reset();
        engine::AudioClips::Reset();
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
