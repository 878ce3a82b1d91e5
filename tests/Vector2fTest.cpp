/*
 * Checks the two-dimensional vector's lengths, normalisation and operators on small values that
 * can be worked out by hand.
 */
#include "engine/Vector2f.h"

#include <gtest/gtest.h>

namespace {

TEST(Vector2fTest, LengthsAndNormalisation) {
    zel::Vector2f v(3, 4);
    EXPECT_FLOAT_EQ(v.LengthSQ(), 25.0f);
    EXPECT_FLOAT_EQ(v.Length(), 5.0f);
    // The length is 5, so (3, 4) becomes (0.6, 0.8).
    v.Normalize();
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.y, 0.8f);

    zel::Vector2f zero;
    // A zero vector has no direction, and dividing by its length would give NaN; it must stay
    // zero.
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
}

TEST(Vector2fTest, ArithmeticLeavesOperandsUnchanged) {
    zel::Vector2f a(1, 2), b(3, 5);
    zel::Vector2f d = a - b;
    EXPECT_FLOAT_EQ(d.x, -2.0f);
    EXPECT_FLOAT_EQ(d.y, -3.0f);
    zel::Vector2f s = a + b;
    EXPECT_FLOAT_EQ(s.x, 4.0f);
    EXPECT_FLOAT_EQ(s.y, 7.0f);
    zel::Vector2f m = b * 2.0f;
    EXPECT_FLOAT_EQ(m.x, 6.0f);
    EXPECT_FLOAT_EQ(m.y, 10.0f);
    zel::Vector2f q = b / 2.0f;
    EXPECT_FLOAT_EQ(q.x, 1.5f);
    EXPECT_FLOAT_EQ(q.y, 2.5f);
    EXPECT_FLOAT_EQ(a.x, 1.0f);
    EXPECT_FLOAT_EQ(a.y, 2.0f);
    EXPECT_FLOAT_EQ(b.x, 3.0f);
    EXPECT_FLOAT_EQ(b.y, 5.0f);
    // 1 * 3 + 2 * 5 = 13.
    EXPECT_FLOAT_EQ(a.Dot(b), 13.0f);
}

// Each operator must return the vector itself, or the second one would change a copy. (1, 1) goes
// to (2, 3), then (6, 9), then (4, 8), then (1, 2).
TEST(Vector2fTest, CompoundOperatorsChainOnTheVectorItself) {
    zel::Vector2f v(1, 1);
    (v += zel::Vector2f(1, 2)) *= 3.0f;
    EXPECT_FLOAT_EQ(v.x, 6.0f);
    EXPECT_FLOAT_EQ(v.y, 9.0f);
    (v -= zel::Vector2f(2, 1)) /= 4.0f;
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 2.0f);
}

} // namespace
