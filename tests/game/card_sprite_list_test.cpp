// The row's pictures by card number when the deck names each card's own: an asset, a teacher's
// file, or none; and "no picture for good" told from "still on its way".
#include "engine/log.h"
#include "engine/resources.h"
#include "game/card_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

class OnTheWay final : public engine::AssetStream {
public:
    bool Pending(std::string_view relativePath) override { return files.count(std::string(relativePath)) > 0; }
    std::set<std::string> files;
};

void WritePng(const std::string& path) {
    const uint8_t pixel[4] = {10, 20, 30, 255};
    stbi_write_png(path.c_str(), 1, 1, 4, pixel, 4);
}

}  // namespace

TEST(CardSpriteList, EachCardShowsThePictureItsDeckNamesOrNone) {
    testing_support::TempDir assets;
    testing_support::TempDir teacher;
    const std::string savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(assets.Path().string());
    std::filesystem::create_directories(assets.Path() / "art/cards_cz");
    WritePng((assets.Path() / "art/cards_cz/card_000.png").string());
    WritePng((teacher.Path() / "most.png").string());
    std::ofstream(teacher.Path() / "rozbity.png") << "text";
    OnTheWay stream;
    stream.files = {"art/cards_cz/card_002.png"};
    engine::Resources::SetStream(&stream);
    engine::CaptureSink log;

    struct Case {
        std::string picture;
        bool shown;
        bool noneForGood;
    };
    const std::vector<Case> cases = {
        {"art/cards_cz/card_000", true, false},
        {(teacher.Path() / "most.png").string(), true, false},
        {"art/cards_cz/card_002", false, false},  // on its way: the card waits for it
        {"", false, true},
        {(teacher.Path() / "rozbity.png").string(), false, true},
        {(teacher.Path() / "chybi.png").string(), false, true},
        {"art/cards_cz/card_099", false, true},
    };
    std::vector<std::string> pictures;
    for (const Case& c : cases) pictures.push_back(c.picture);
    CardSpriteList list;
    list.SetNumbered("art/cards/card_", 3);  // as the scene authors it; the deck's names win
    list.SetPictures(pictures);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(list.At(int(i)).has_value(), cases[i].shown) << cases[i].picture;
        EXPECT_EQ(list.HasNoPicture(int(i)), cases[i].noneForGood) << cases[i].picture;
    }
    EXPECT_TRUE(list.HasNoPicture(int(cases.size())));  // past the deck: no numbering now
    EXPECT_FALSE(list.At(int(cases.size())));
    EXPECT_TRUE(list.HasNoPicture(-1));

    engine::Resources::SetStream(nullptr);
    engine::Resources::SetRoot(savedRoot);
}
