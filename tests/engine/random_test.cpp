#include "engine/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

using engine::Random;

TEST(Random, RangeIsInclusiveBelowExclusiveAboveAndRoughlyUniform) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 6}, {-3, 3}, {1900, 1905}, {0, 2}, {-10, -7}};
    Random rng;
    rng.Seed(12345);
    for (const Case& c : cases) {
        const int span = c.max - c.min;
        const int draws = 6000 * span;
        std::map<int, int> counts;
        for (int i = 0; i < draws; ++i) ++counts[rng.Range(c.min, c.max)];
        ASSERT_EQ(int(counts.size()), span) << c.min << ".." << c.max;
        EXPECT_EQ(counts.begin()->first, c.min);
        EXPECT_EQ(counts.rbegin()->first, c.max - 1);
        for (auto [value, n] : counts) {
            EXPECT_GT(n, 5400) << value << " in " << c.min << ".." << c.max;
            EXPECT_LT(n, 6600) << value << " in " << c.min << ".." << c.max;
        }
    }
}

TEST(Random, EmptyOrReversedRangeGivesItsLowerBound) {
    Random rng;
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(7, 3), 7);
    EXPECT_EQ(rng.Range(4, 5), 4);
}

TEST(Random, TheWidestRangeStaysInsideIt) {
    Random rng;
    rng.Seed(7);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        const int v = rng.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(Random, ASeedFixesTheSequenceAndValueStaysBelowOne) {
    Random a, b;
    a.Seed(42);
    b.Seed(42);
    std::vector<int> first, second;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.Range(0, 1000));
        second.push_back(b.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        const float v = a.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
}
