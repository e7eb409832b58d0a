// Which generated face a card without a picture gets: its shipped group's own, or one chosen by
// its group's name, different for the groups of one deck while there are faces to go round.
#include "game/card_face.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(GeneratedFaces, AShippedGroupHasItsOwnFaceAndOtherGroupsOfADeckDifferWhileTheyCan) {
    const std::vector<std::string>& shipped = GeneratedFaceGroups();
    ASSERT_EQ(shipped.size(), 8u);
    for (size_t i = 0; i < shipped.size(); ++i) EXPECT_EQ(GeneratedFaceIndex(shipped[i], {}), int(i)) << shipped[i];

    struct Case {
        const char* name;
        std::vector<std::string> deckGroups;
        size_t differentFaces;  // among the deck's groups
    } cases[] = {
        {"the Czech lands' seven",
         {"Panovníci a stát", "Války a povstání", "Víra a církev", "Města a stavby", "Kultura a vzdělání",
          "Věda a vynálezy", "Každodenní život"},
         7},
        {"shipped and own groups mixed", {"Sport", "Hrady", "Sport", "Řemesla", "Kultura"}, 4},
        {"more groups than faces", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> faces;
        for (const std::string& group : c.deckGroups) {
            const int face = GeneratedFaceIndex(group, c.deckGroups);
            EXPECT_GE(face, 0);
            EXPECT_LT(face, 8);
            // The same answer every time, whatever order the question comes in.
            EXPECT_EQ(face, GeneratedFaceIndex(group, c.deckGroups));
            faces.insert(face);
        }
        EXPECT_EQ(faces.size(), c.differentFaces);
    }
    // "Každodenní život" is a shipped group in the Czech lands' deck too: it keeps its face.
    EXPECT_EQ(GeneratedFaceIndex("Každodenní život", cases[0].deckGroups), 5);
    EXPECT_EQ(GeneratedFaceAsset(3), "art/faces/face_3");
}

}  // namespace
