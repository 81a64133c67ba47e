/*
 * Tests Keyframes<Color>::get. It holds the first key's value before the first time and the last
 * key's value after the last time. Between keys it blends linearly, and it does so on every
 * channel. Where two keys share a time, it makes a step without dividing by zero. Tracks are built
 * with the helper below.
 */
#include "util_keyframes.h"

#include <gtest/gtest.h>

#include "util.h"

namespace {

// Builds a track whose keys carry the given value in the red channel only, with green and blue at
// 0 and alpha at 1.
Keyframes<Color> track(std::initializer_list<std::pair<float, float>> keys)
{
    Keyframes<Color> frames;
    for (const auto& key : keys)
        frames.add(key.first, Color{key.second, 0, 0, 1});
    return frames;
}

TEST(Keyframes, GetHoldsTheEndsAndBlendsTheKeysAroundT)
{
    // Keys at 1 (10), 2 (20), 4 (0).
    const Keyframes<Color> frames = track({{1, 10}, {2, 20}, {4, 0}});
    struct Case {
        float t;
        float expected;
    };
    // Traced: 1.25 lies a quarter of the way from 1 (10) to 2 (20), which gives 12.5. 3 lies
    // halfway from 2 (20) to 4 (0), which gives 10.
    const Case cases[] = {
        {-5, 10}, {0.5f, 10}, {1, 10}, {1.25f, 12.5f}, {2, 20},
        {3, 10},  {3.5f, 5},  {4, 0},  {4.5f, 0},      {100, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(frames.get(c.t).r, c.expected) << c.t;
}

TEST(Keyframes, EqualTimesMakeAStepWithoutDividingByZero)
{
    const Keyframes<Color> frames = track({{0, 0}, {1, 10}, {1, 30}, {2, 40}});
    // At 1 the first key of that time wins. Just after it, the second key (30) blends toward 40,
    // so 1.5 gives 35.
    EXPECT_FLOAT_EQ(frames.get(0.5f).r, 5);
    EXPECT_FLOAT_EQ(frames.get(1).r, 10);
    EXPECT_FLOAT_EQ(frames.get(1.5f).r, 35);
}

TEST(Keyframes, ASingleKeyIsConstantAndEveryChannelIsBlended)
{
    const Keyframes<Color> single = track({{3, 7}});
    for (float t : {-1.0f, 3.0f, 9.0f})
        EXPECT_FLOAT_EQ(single.get(t).r, 7) << t;

    Keyframes<Color> frames;
    frames.add(0, Color{1, 0, 1, 0});
    frames.add(2, Color{0, 1, 0, 1});
    // 0.5 is a quarter of the way from 0 to 2, so r goes from 1 to 0.75 and g goes from 0 to 0.25.
    Color mid = frames.get(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.75f);
    EXPECT_FLOAT_EQ(mid.g, 0.25f);
    EXPECT_FLOAT_EQ(mid.b, 0.75f);
    EXPECT_FLOAT_EQ(mid.a, 0.25f);
}

}  // namespace
