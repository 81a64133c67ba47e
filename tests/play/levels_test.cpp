// Level rules and generation: pure rules, the chains of a level and the
// control polygons.
#include <gtest/gtest.h>

#include <cstdlib>

#include "play/play_world.h"

namespace {

// Checks the level rules: the pure functions against tabulated rows, and the ordering of drawn
// control points. It also checks what build_level leaves in g_shooter_state on a PlayWorld. That
// covers chain lengths and start positions, hidden balls of valid colours, and ship balls taken
// from the front chain. It covers identical output under a fixed std::srand seed and a morphed
// track that stays within the field bounds. Finally it checks the next-ball picker, which avoids
// repeating its last colour while another colour is still in play.
TEST(LevelRules, PerLevelAndDifficulty)
{
    // One row per level and difficulty pair; colors, speed and repeat depend on both, balls on the
    // level alone.
    struct Case {
        unsigned level;
        int difficulty;
        unsigned colors;
        float speed;
        float repeat;
        unsigned balls;
    };
    // Ball counts in these rows are the level plus 20, so level 1 gives 21 and level 100 gives
    // 120. Repeat reaches 0.0 by level 90, and the row with difficulty 5 still yields 5 colours.
    const Case cases[] = {
        {1, 0, 3, 0.04f, 0.29667f, 21},  {1, 1, 4, 0.04f, 0.24667f, 21},
        {1, 2, 5, 0.045f, 0.19667f, 21}, {3, 1, 4, 0.048f, 0.24f, 23},
        {3, 2, 5, 0.054f, 0.19f, 23},    {5, 0, 3, 0.04f, 0.28333f, 25},
        {6, 0, 4, 0.048f, 0.28f, 26},    {6, 1, 5, 0.048f, 0.23f, 26},
        {10, 0, 4, 0.04f, 0.26667f, 30}, {11, 0, 5, 0.04f, 0.26333f, 31},
        {12, 2, 5, 0.054f, 0.16f, 32},   {90, 0, 5, 0.048f, 0.0f, 110},
        {100, 1, 5, 0.04f, 0.0f, 120},   {7, 5, 5, 0.045f, 0.17667f, 27},
    };
    for (const Case& c : cases) {
        // The trace names the row in every failure message, since all rows share one test.
        SCOPED_TRACE("level " + std::to_string(c.level) + " difficulty " +
                     std::to_string(c.difficulty));
        EXPECT_EQ(ball_color_count(c.level, c.difficulty), c.colors);
        EXPECT_NEAR(chain_speed(c.level, c.difficulty), c.speed, 1e-6);
        // Repeat values are written to five decimals (0.29667), so they are matched to 1e-5 while
        // speeds get 1e-6.
        EXPECT_NEAR(repeat_probability(c.level, c.difficulty), c.repeat, 1e-5);
        EXPECT_EQ(ball_count(c.level), c.balls);
    }
}

TEST(LevelRules, DangerStepsBonusesAndLabels)
{
    // Steps shrink from 90 at level 1 to 50 at level 10 and stay at 50 for levels 11 and 12.
    const unsigned steps[] = {90, 83, 76, 71, 66, 62, 58, 55, 52, 50, 50, 50};
    for (unsigned level = 1; level <= 12; ++level)
        EXPECT_EQ(danger_step(level), steps[level - 1]) << level;

    struct Band {
        int swallowed;
        int bonus;
        const char* text;
    };
    // Bands by swallowed count: 0 gives 800, 1 to 2 give 400, 3 to 5 give 200, 6 and up give 100.
    // The labels are compared exactly.
    for (Band band : {Band{0, 800, "Perfect!!!"}, Band{1, 400, "Awsome!!"},
                      Band{2, 400, "Awsome!!"}, Band{3, 200, "Nice!"}, Band{5, 200, "Nice!"},
                      Band{6, 100, "Level finished"}, Band{40, 100, "Level finished"}}) {
        EXPECT_EQ(level_bonus(band.swallowed), band.bonus) << band.swallowed;
        EXPECT_EQ(level_rating_text(band.swallowed), band.text) << band.swallowed;
    }
}

TEST(ControlPoints, ZigzagTakesTheMostPerpendicularPointAndTheEarlierOnATie)
{
    // After (0,0)-(1,0), both (1,1) and (1,-1) lie at right angles: the
    // earlier drawn one wins; (3,0) lies straight ahead and comes last.
    std::vector<PathPoint> drawn = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {1, -1, 0}, {1, 1, 0}};
    // The first two drawn points keep their places, so index 2 holds the first point chosen by
    // angle.
    std::vector<PathPoint> ordered = order_control_points(drawn);
    ASSERT_EQ(ordered.size(), 5u);
    EXPECT_EQ(ordered[2].y, -1);
    EXPECT_EQ(ordered[2].x, 1);
    // Every point is used exactly once, also when two lie on top of each other.
    std::vector<PathPoint> doubled = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0.5f, 0.5f, 0}};
    // Duplicates are not merged: four points go in and four come out.
    EXPECT_EQ(order_control_points(doubled).size(), 4u);
}

class LevelTest : public ::testing::Test {
protected:
    PlayWorld world;
};

TEST_F(LevelTest, ChainsAreCutAndPlacedByTheBallCount)
{
    struct Case {
        unsigned level;
        std::vector<unsigned> lengths;
        std::vector<float> positions;
    };
    // Each row's lengths sum to that level's ball count: 10+7+4 = 21 for level 1 and 10+10+7+3 =
    // 30 for level 10. No chain exceeds 10, and successive chains start 0.4 apart in pos, mostly
    // behind the track start.
    const Case cases[] = {
        {1, {10, 7, 4}, {-0.87f, -0.47f, -0.07f}},
        {3, {10, 10, 3}, {-0.91f, -0.51f, -0.11f}},
        {9, {10, 10, 9}, {-1.03f, -0.63f, -0.23f}},
        {10, {10, 10, 7, 3}, {-1.05f, -0.65f, -0.25f, 0.15f}},
        {11, {10, 10, 7, 4}, {-1.27f, -0.87f, -0.47f, -0.07f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The same world is rebuilt for each row, so build_level must replace the previous board,
        // as the size assertion confirms.
        world.shooter->level = c.level;
        world.shooter->difficulty = 1;
        world.shooter->build_level();
        const ShooterState& board = g_shooter_state;
        ASSERT_EQ(board.chains.size(), c.lengths.size());
        for (std::size_t k = 0; k < c.lengths.size(); ++k) {
            EXPECT_EQ(board.chains[k].end - board.chains[k].first, c.lengths[k]);
            EXPECT_NEAR(board.chains[k].pos, c.positions[k], 1e-5);
            // Every chain starts at the board's level speed.
            EXPECT_FLOAT_EQ(board.chains[k].speed, board.speed);
        }
        unsigned balls = 0;
        for (unsigned length : c.lengths)
            balls += length;
        EXPECT_EQ(board.balls.size(), balls);
        for (const Ball& ball : board.balls) {
            // All balls begin hidden, with colours below the level's colour count.
            EXPECT_EQ(ball.state, BALL_HIDDEN);
            EXPECT_LT(ball.color, board.colors);
        }
        // Both ship balls come from the front chain's colours.
        std::vector<int> front = colors_of_front_chain();
        EXPECT_TRUE(contains(front, int(board.current.color)));
        EXPECT_TRUE(contains(front, int(board.next.color)));
    }
}

TEST_F(LevelTest, TheSameSeedGivesTheSameLevel)
{
    // Reseeding std::srand before each build makes the two runs comparable.
    auto snapshot = [&] {
        std::srand(1234);
        world.shooter->level = 4;
        world.shooter->build_level();
        std::vector<float> numbers;
        for (const Path& control : world.shooter->control_paths)
            for (const PathPoint& p : control.points) {
                numbers.push_back(p.x);
                numbers.push_back(p.y);
            }
        for (const Ball& ball : g_shooter_state.balls) {
            numbers.push_back(float(ball.color));
            numbers.push_back(ball.roll);
        }
        numbers.push_back(float(g_shooter_state.current.color));
        numbers.push_back(float(g_shooter_state.next.color));
        numbers.push_back(float(world.shooter->rng.state));
        return numbers;
    };
    std::vector<float> first = snapshot();
    // The snapshot holds 56 floats of control points (x and y of 28 points) and a colour and roll
    // for each of level 4's 24 balls. The last three are the two ship colours and the rng state.
    EXPECT_EQ(first.size(), 56u + 2 * 24u + 3u);
    EXPECT_EQ(snapshot(), first);
}

TEST_F(LevelTest, TheTrackMorphsBetweenItsPolygonsInsideTheField)
{
    world.shooter->level = 1;
    world.shooter->build_level();
    // At each sampled tick the track is recomputed from its polygons, and every one of its points
    // must lie inside the field.
    for (unsigned tick : {0u, 523u, 1047u}) {
        world.shooter->tick = tick;
        world.shooter->update_path();
        const Path& path = g_shooter_state.path;
        ASSERT_EQ(path.points.size(), 110u);
        for (const PathPoint& p : path.points) {
            EXPECT_GE(p.x, -0.1f);
            EXPECT_LT(p.x, 1.4333334f);
            EXPECT_GE(p.y, 0.1f);
            EXPECT_LT(p.y, 1.1f);
        }
        EXPECT_GT(path.length, 1.0f);
    }
}

TEST_F(LevelTest, TheNextBallNeverRepeatsThePickWhileAnotherColourIsInPlay)
{
    world.shooter->level = 1;
    world.shooter->build_level();
    // Marking every ball normal puts every colour of the level in play.
    for (Ball& ball : g_shooter_state.balls)
        ball.state = BALL_NORMAL;
    // 99 matches no colour, so the first pick is unconstrained.
    unsigned previous = 99;
    for (int i = 0; i < 200; ++i) {
        world.shooter->load_next_ball();
        EXPECT_NE(g_shooter_state.next.color, previous);
        previous = g_shooter_state.next.color;
        // Loading a ball never marks a swap.
        EXPECT_EQ(g_shooter_state.swap_state, SWAP_NONE);
    }
    // With one colour left in play that colour comes, the last pick or not.
    for (Ball& ball : g_shooter_state.balls)
        ball.color = 2;
    // With colour 2 the only colour in play, each load must give 2, even right after a 2.
    for (int i = 0; i < 5; ++i) {
        world.shooter->load_next_ball();
        EXPECT_EQ(g_shooter_state.next.color, 2u);
    }
}

}  // namespace
