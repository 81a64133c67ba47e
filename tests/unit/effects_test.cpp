/*
 * Tests the effect chain: an outer Effect holds an inner effect and an optional lifetime,
 * step_effects advances every listed chain and removes and deletes those past their lifetime, and
 * draw passes down to the innermost content. The tests build chains from counting effects to check
 * ages, steps, draws and deletions, then check the per-tick arithmetic of the move, grow and
 * colour effects and how random_bright_color draws from the standard generator.
 */
#include "effects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <vector>

namespace {

// Counts its own steps and deletions; a wrapper or, with no inner effect, an
// innermost effect that draws nothing.
class CountingEffect : public Effect {
public:
    // The index picks the slot in `deleted` that the destructor increments, so a test can check
    // that each effect in a chain is deleted exactly once.
    CountingEffect(std::vector<int>& deleted, int index, unsigned chain_lifetime = 0,
                   Effect* wrapped = nullptr)
        : Effect(chain_lifetime, wrapped), deleted_(deleted), index_(index)
    {
    }
    ~CountingEffect() override { ++deleted_[size_t(index_)]; }
    void step() override { ++steps; }
    // Draws the inner effect itself, so a counting wrapper still passes drawing down the chain.
    void draw_content() override
    {
        ++draws;
        if (inner)
            inner->draw();
    }

    int steps = 0;
    int draws = 0;

private:
    std::vector<int>& deleted_;
    int index_;
};

TEST(EffectChain, LifetimeTenIsDrawnAfterTenStepsAndDeletedAtTheEleventh)
{
    std::vector<int> deleted(2, 0);
    auto* content = new CountingEffect(deleted, 1);
    // A plain Effect sits between the two counters, so the draw and step counts on the content
    // also show that Effect passes both calls to its inner effect.
    auto* chain = new CountingEffect(deleted, 0, 10, new Effect(0, content));
    std::list<Effect*> effects{chain};

    for (int tick = 1; tick <= 10; ++tick) {
        step_effects(effects);
        ASSERT_EQ(effects.size(), 1u) << "tick " << tick;
        // The chain is drawn each tick, so content->draws counts one draw per surviving tick.
        effects.front()->draw();
    }
    EXPECT_EQ(chain->age, 10u);
    EXPECT_EQ(chain->steps, 10);
    EXPECT_EQ(content->age, 10u);
    EXPECT_EQ(content->steps, 10);
    EXPECT_EQ(content->draws, 10);
    EXPECT_EQ(deleted, (std::vector<int>{0, 0}));

    // The eleventh step takes the age past the lifetime of 10, so the chain leaves the list and
    // both counters are deleted.
    step_effects(effects);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(deleted, (std::vector<int>{1, 1}));
}

TEST(EffectChain, OnlyTheOutermostLifetimeCounts)
{
    std::vector<int> deleted(3, 0);
    // An inner lifetime of 0 would have expired at once if it were read.
    auto* inner = new CountingEffect(deleted, 1, 0, new CountingEffect(deleted, 2));
    // Only the outer counter has a lifetime (3), so the chain survives three steps and goes on the
    // fourth.
    std::list<Effect*> effects{new CountingEffect(deleted, 0, 3, inner)};
    for (int tick = 0; tick < 3; ++tick)
        step_effects(effects);
    EXPECT_EQ(effects.size(), 1u);
    EXPECT_EQ(inner->age, 3u);
    step_effects(effects);
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(deleted, (std::vector<int>{1, 1, 1}));
}

TEST(EffectChain, DeletingTheOutermostDeletesEveryEffectOnce)
{
    // Every kind that wraps, each around a counting effect.
    std::vector<int> deleted(4, 0);
    // Each wrapper kind is separated by a counter, so a wrapper that failed to delete its inner
    // effect would leave a zero in `deleted`.
    Effect* chain = new CountingEffect(deleted, 3);
    chain = new ColorEffect({1, 1, 1, 1}, {0, 0, 0, 0}, chain);
    chain = new CountingEffect(deleted, 2, 0, chain);
    chain = new GrowEffect(1, 0, chain);
    chain = new CountingEffect(deleted, 1, 0, chain);
    chain = new MoveEffect({0, 0}, {0, 0}, chain);
    chain = new Effect(5, chain);
    chain = new CountingEffect(deleted, 0, 5, chain);
    delete chain;
    EXPECT_EQ(deleted, (std::vector<int>{1, 1, 1, 1}));
}

TEST(EffectChain, ConstructionAgesZeroAndLifetimeOnlyOutside)
{
    // Only the outer Effect is given a lifetime (50); each wrapped effect must start with age 0
    // and lifetime 0.
    auto* text = new TextEffect("+50", 0.00065f);
    auto* color = new ColorEffect({1, 0, 0, 1}, {0, 0, 0, -0.01f}, text);
    auto* move = new MoveEffect({0.5f, 0.25f}, {0, 0.002f}, color);
    Effect chain(50, move);
    EXPECT_EQ(chain.lifetime, 50u);
    EXPECT_EQ(chain.inner, move);
    EXPECT_EQ(move->inner, color);
    EXPECT_EQ(color->inner, text);
    EXPECT_EQ(text->inner, nullptr);
    const Effect* wrapped[] = {move, color, text};
    EXPECT_EQ(chain.age, 0u);
    for (const Effect* effect : wrapped) {
        EXPECT_EQ(effect->age, 0u);
        EXPECT_EQ(effect->lifetime, 0u);
    }
    EXPECT_EQ(text->text, "+50");
    EXPECT_FLOAT_EQ(text->size, 0.00065f);
}

TEST(MoveEffectStep, AddsTheVelocityEachTick)
{
    // With velocity (0, 0.002), 100 updates leave x unchanged and move y from 0.5 to 0.5 + 100 ×
    // 0.002 = 0.7; each update also adds one to the age.
    MoveEffect move({2.0f / 3, 0.5f}, {0, 0.002f}, nullptr);
    for (int tick = 0; tick < 100; ++tick)
        move.update();
    EXPECT_FLOAT_EQ(move.pos.x, 2.0f / 3);
    EXPECT_NEAR(move.pos.y, 0.7f, 1e-5);
    EXPECT_EQ(move.age, 100u);
}

struct GrowCase {
    float scale;
    float rate;
    int steps;
    float expected;
};

class GrowEffectStep : public ::testing::TestWithParam<GrowCase> {};

TEST_P(GrowEffectStep, ClampsAtZeroWithoutUpperBound)
{
    const GrowCase& c = GetParam();
    GrowEffect grow(c.scale, c.rate, nullptr);
    for (int i = 0; i < c.steps; ++i) {
        grow.step();
        // The scale is checked after every step, not just at the end, so a dip below zero that is
        // later corrected would still fail.
        ASSERT_GE(grow.scale, 0.0f);
    }
    EXPECT_NEAR(grow.scale, c.expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, GrowEffectStep,
                         ::testing::Values(
                             // The vanishing ball: gone in 10 ticks and stays gone.
                             GrowCase{0.05f, -0.005f, 10, 0.0f}, GrowCase{0.05f, -0.005f, 30, 0.0f},
                             // A step past zero lands on zero, not below.
                             GrowCase{0.05f, -0.03f, 2, 0.0f},
                             // The planet burst: from nothing to 0.1 in 100 ticks.
                             GrowCase{0, 0.001f, 100, 0.1f}, GrowCase{1, 1, 1000, 1001.0f}));

TEST(ColorEffectStep, ChannelsHeldWithinZeroAndOne)
{
    // After five steps r would be 0.95 + 0.5 = 1.45 and is held at 1, b and a would be 0.02 − 0.05
    // and are held at 0, and g has no delta.
    ColorEffect color({0.95f, 0.5f, 0.02f, 0.02f}, {0.1f, 0, -0.01f, -0.01f}, nullptr);
    for (int i = 0; i < 5; ++i)
        color.step();
    EXPECT_FLOAT_EQ(color.color.r, 1);
    EXPECT_FLOAT_EQ(color.color.g, 0.5f);
    EXPECT_FLOAT_EQ(color.color.b, 0);
    EXPECT_FLOAT_EQ(color.color.a, 0);
}

TEST(ColorEffectStep, ZeroDeltaKeepsTheColour)
{
    ColorEffect color({0.1f, 0.2f, 0.3f, 0.4f}, {0, 0, 0, 0}, nullptr);
    for (int i = 0; i < 50; ++i)
        color.step();
    EXPECT_FLOAT_EQ(color.color.r, 0.1f);
    EXPECT_FLOAT_EQ(color.color.g, 0.2f);
    EXPECT_FLOAT_EQ(color.color.b, 0.3f);
    EXPECT_FLOAT_EQ(color.color.a, 0.4f);
}

TEST(RandomBrightColor, EntryOfTheStandardGeneratorModuloSix)
{
    const Color table[6] = {{0.1f, 0.2f, 1, 1}, {0.2f, 1, 0.1f, 1}, {1, 0.2f, 0.1f, 1},
                            {0.1f, 1, 1, 1},    {1, 0.2f, 1, 1},    {1, 1, 0.2f, 1}};
    std::vector<bool> seen(6, false);
    // The seed is set again before the call, so the colour must be table entry rand() % 6 for the
    // same first value; forty seeds are enough to reach all six entries.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::srand(seed);
        int k = std::rand() % 6;
        std::srand(seed);
        Color c = random_bright_color();
        EXPECT_EQ(c.r, table[k].r) << "seed " << seed;
        EXPECT_EQ(c.g, table[k].g) << "seed " << seed;
        EXPECT_EQ(c.b, table[k].b) << "seed " << seed;
        EXPECT_EQ(c.a, table[k].a) << "seed " << seed;
        seen[size_t(k)] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(6, true));
}

TEST(RandomBrightColor, DrawsOneValueOfTheGeneratorPerCall)
{
    // After one call, the next rand() must equal the second value of the same seed, so the
    // function consumes exactly one value.
    std::srand(7);
    random_bright_color();
    int after_one = std::rand();
    std::srand(7);
    std::rand();
    EXPECT_EQ(after_one, std::rand());
}

}  // namespace
