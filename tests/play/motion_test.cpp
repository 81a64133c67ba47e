// Chain motion on a straight track of length 1 along y = 0.5.
#include <gtest/gtest.h>

#include "play/play_world.h"

namespace {

// Exercises the per-tick steps of Shooter on a hand-built board: a straight track of 101 points
// from x 0.1 to 1.1 at y 0.5. Its length is therefore 1, and a chain's pos equals the arc length
// of its rear ball. SetUp empties the shared g_shooter_state and puts the shooter in play at tick
// 300 with base speed 0.04. add_chain appends balls as a contiguous range [first, end) of
// board.balls, listed from rear to front. Each test then calls move_chains, update_shots,
// update_explosions or update_ball_sizes directly and reads the board. Balls have radius 0.04, and
// one tick moves a chain by its speed times 0.02.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShooterState& board = g_shooter_state;
        // g_shooter_state is a global that outlives each test, so it is emptied first.
        board.clear();
        board.score = 0;
        board.speed = 0.04f;
        board.path = Path();
        for (int i = 0; i <= 100; ++i)
            board.path.points.push_back(PathPoint{0.1f + i / 100.0f, 0.5f, 0});
        // update_lengths sets path.length, which add_chain divides by.
        board.path.update_lengths();
        shooter().mode = SHOOTER_PLAYING;
        // Tick 300 lies past the rush-in that ends at tick 200, so chains move at their own speed.
        shooter().tick = 300;
        shooter().mode_tick = 100;
        shooter().level = 1;
    }

    Shooter& shooter() { return *world.shooter; }
    ShooterState& board() { return g_shooter_state; }

    // Appends a chain of the colours, its rear ball at arc length rear.
    void add_chain(const std::vector<unsigned>& colors, float rear, float speed)
    {
        Chain chain;
        chain.first = unsigned(board().balls.size());
        for (unsigned color : colors) {
            Ball ball;
            ball.color = color;
            ball.state = BALL_NORMAL;
            board().balls.push_back(ball);
        }
        chain.end = unsigned(board().balls.size());
        // pos is a fraction of the track length; with length 1 it is the arc length itself.
        chain.pos = rear / board().path.length;
        chain.speed = speed;
        board().chains.push_back(chain);
    }

    PlayWorld world;
};

TEST_F(MotionTest, BallStatesFollowTheirDistance)
{
    // Ball distances step 0.08 (two radii) from the rear: -0.1, -0.02, 0.06 and 0.14. A speed of 0
    // keeps them there.
    add_chain({0, 1, 2, 0}, -0.1f, 0);
    shooter().move_chains();
    shooter().update_ball_sizes();
    const std::vector<Ball>& balls = board().balls;
    EXPECT_EQ(balls[0].state, BALL_HIDDEN);    // -0.1
    EXPECT_EQ(balls[1].state, BALL_EMERGING);  // -0.02
    // A ball centred 0.02 behind the start is drawn at three quarters of the radius.
    EXPECT_NEAR(balls[1].size, 0.75f * 0.04f, 1e-6);
    EXPECT_EQ(balls[2].state, BALL_NORMAL);  // 0.06
    EXPECT_EQ(balls[3].state, BALL_NORMAL);
    EXPECT_NEAR(balls[3].distance, 0.14f, 1e-6);
    // Distance 0.14 on a track starting at x 0.1 gives x 0.24, heading along +x.
    EXPECT_NEAR(balls[3].pos.x, 0.24f, 1e-6);
    EXPECT_NEAR(balls[3].dir.x, 1, 1e-6);
}

TEST_F(MotionTest, ChainsRushInUntilTick200)
{
    add_chain({0, 1, 2}, 0.2f, 0.1f);
    shooter().tick = 199;
    shooter().move_chains();
    // Before tick 200 a chain moves at three times its speed: 0.2 + 3 × 0.1 × 0.02 = 0.206. The
    // tick-200 move adds only 0.002, giving 0.208.
    EXPECT_NEAR(board().chains[0].pos, 0.2f + 3 * 0.1f * 0.02f, 1e-6);
    shooter().tick = 200;
    shooter().move_chains();
    EXPECT_NEAR(board().chains[0].pos, 0.2f + 4 * 0.1f * 0.02f, 1e-6);
}

TEST_F(MotionTest, AChainPulledBackBehindTheStartRegainsTheBaseSpeed)
{
    add_chain({0, 1, 2}, -0.2f, -0.2f);
    shooter().move_chains();
    // A chain behind the start with a negative speed is reset to the base 0.04 and moves 0.0008
    // forward in the same tick.
    EXPECT_FLOAT_EQ(board().chains[0].speed, 0.04f);
    EXPECT_NEAR(board().chains[0].pos, -0.2f + 0.04f * 0.02f, 1e-6);
}

TEST_F(MotionTest, BallsRollByTheirTravelOverTheRadius)
{
    add_chain({0, 1, 2}, 0.2f, 0.5f);
    shooter().move_chains();
    float roll = board().balls[0].roll;
    shooter().move_chains();
    // Roll grows by travel over radius: 0.5 × 0.02 / 0.04 = 0.25 per tick. The first move sets the
    // starting roll.
    EXPECT_NEAR(board().balls[0].roll - roll, 0.5f * 0.02f / 0.04f, 1e-4);
}

TEST_F(MotionTest, TouchingChainsOfDifferentColoursMergeWithoutABurst)
{
    add_chain({0, 1}, 0.2f, 0.1f);
    // The second chain starts 0.01 past the first chain's front ball at 0.28, so the two meet
    // within two ticks.
    add_chain({2, 2, 0}, 0.2f + 0.08f + 0.01f, 0);
    shooter().move_chains();
    shooter().move_chains();
    ASSERT_EQ(board().chains.size(), 1u);
    EXPECT_EQ(board().chains[0].end, 5u);
    EXPECT_FLOAT_EQ(board().chains[0].speed, 0.04f);
    // Colour 1 meets colour 2 at the joint, so nothing bursts and no points are scored.
    EXPECT_TRUE(board().explosions.empty());
    EXPECT_EQ(board().score, 0);
    // The merged balls stand 2r apart behind each other.
    EXPECT_NEAR(board().balls[2].distance - board().balls[1].distance, 0.08f, 1e-5);
}

TEST_F(MotionTest, AJointOfOneColourExplodesAndScoresFiftyPerBall)
{
    // Balls sit at 0.2, 0.28 and 0.36; the next chain's rear sits at 0.44, one ball spacing ahead.
    add_chain({1, 2, 2}, 0.2f, 0.1f);
    add_chain({2, 1, 0}, 0.2f + 0.24f, 0);  // touches once the rear chain moves
    add_chain({3, 3, 3}, 0.8f, 0.1f);
    float far_before = board().chains[2].pos;
    shooter().move_chains();
    shooter().move_chains();
    EXPECT_EQ(board().explosions.size(), 3u);
    // The joint lines up colours 2, 2 and 2: three bursts at 50 points each.
    EXPECT_EQ(board().score, 150);
    // The parts either side of the gap share colour 1: they roll together.
    ASSERT_EQ(board().chains.size(), 3u);
    EXPECT_FLOAT_EQ(board().chains[0].speed, 0.2f);
    EXPECT_FLOAT_EQ(board().chains[1].speed, -0.2f);
    // The chain after the merged one moved in the same ticks.
    EXPECT_NEAR(board().chains[2].pos, far_before + 2 * 0.1f * 0.02f, 1e-5);
}

TEST_F(MotionTest, ASwallowedBallCostsPointsAndRaisesTheDanger)
{
    board().score = 250;
    // Balls sit at 0.839, 0.919 and 0.999, so one 0.002 move takes the front ball past the end at
    // 1.
    add_chain({0, 1, 2}, 1.0f - 0.16f - 0.001f, 0.1f);
    shooter().move_chains();
    ASSERT_EQ(board().swallowed.size(), 1u);
    const Ball& swallowed = board().swallowed.front();
    EXPECT_EQ(swallowed.state, BALL_SWALLOWED);
    EXPECT_EQ(board().danger, 90u);  // a level 1 ball: 1000 / 11
    EXPECT_EQ(board().swallowed_count, 1);
    // The swallowed ball costs 100 points: 250 becomes 150.
    EXPECT_EQ(board().score, 150);
    EXPECT_EQ(board().balls.size(), 2u);
    // The front ball leaves balls, and the chain shrinks to [0, 2).
    EXPECT_EQ(board().chains[0].end, 2u);
}

TEST_F(MotionTest, ASwallowedBallKeepsItsPlaceFromBeforeTheMove)
{
    // At speed 0.5 the ball moves 0.01 per tick: 0.995 after the first move, past 1 after the
    // second.
    add_chain({0}, 0.985f, 0.5f);
    shooter().move_chains();
    ASSERT_EQ(board().swallowed.size(), 0u);
    Ball before = board().balls[0];
    shooter().move_chains();
    ASSERT_EQ(board().swallowed.size(), 1u);
    const Ball& swallowed = board().swallowed.front();
    EXPECT_FLOAT_EQ(swallowed.pos.x, before.pos.x);
    EXPECT_FLOAT_EQ(swallowed.origin.x, before.pos.x);
    EXPECT_FLOAT_EQ(swallowed.roll, before.roll);
    EXPECT_FLOAT_EQ(swallowed.dir.x, before.dir.x);
    EXPECT_TRUE(board().balls.empty());
    // A chain left without balls is removed.
    EXPECT_TRUE(board().chains.empty());
}

TEST_F(MotionTest, InALostGameSwallowedBallsCostNothingButTheDangerStillGrows)
{
    shooter().mode = SHOOTER_LOST;
    board().score = 250;
    board().danger = 990;
    add_chain({0}, 0.999f, 0.5f);
    shooter().move_chains();
    shooter().move_chains();
    EXPECT_EQ(board().score, 250);
    // 990 plus level 1's step of 90 would pass 1000, but the danger stops at 1000.
    EXPECT_EQ(board().danger, 1000u);
}

TEST_F(MotionTest, ABallOfAChainBehindTheFrontOneReachingTheEndKeepsTheChainsWhole)
{
    // Not made by the game, but must never break the board.
    add_chain({0, 1}, 1.02f, 0.5f);
    add_chain({2, 3}, 1.5f, 0);
    shooter().move_chains();
    shooter().move_chains();
    // check_chains runs over the board left by the two moves.
    board().check_chains();
    EXPECT_FALSE(board().swallowed.empty());
}

TEST_F(MotionTest, AClosingChainWhoseChainInFrontIsSwallowedTakesTheBaseSpeed)
{
    add_chain({0, 1}, 0.3f, 0.2f);
    // The lone front ball moves 0.0008 to 1.0003 and is swallowed in the first move.
    add_chain({1}, 0.9995f, 0.04f);
    shooter().move_chains();
    ASSERT_EQ(board().swallowed.size(), 1u);
    ASSERT_EQ(board().chains.size(), 1u);
    EXPECT_FLOAT_EQ(board().chains[0].speed, 0.04f);
}

TEST_F(MotionTest, ShotsRiseAndLeaveAboveTheField)
{
    Ball shot;
    shot.pos = Vec2{0.5f, 1.07f};
    shot.state = BALL_NORMAL;
    board().shots.push_back(shot);
    shooter().update_shots();
    ASSERT_EQ(board().shots.size(), 1u);
    // A shot rises 0.02 per update. The next update would take it to 1.11, above the field, so it
    // is dropped.
    EXPECT_NEAR(board().shots.front().pos.y, 1.09f, 1e-6);
    shooter().update_shots();
    EXPECT_TRUE(board().shots.empty());
}

TEST_F(MotionTest, AShotJoinsAChainAndARunOfThreeScores)
{
    add_chain({0, 2, 2}, 0.3f, 0);
    // move_chains places the balls at x 0.4, 0.48 and 0.56 before the shot is tested against them.
    shooter().move_chains();
    Ball shot;
    shot.color = 2;
    // The shot sits 0.04 ahead of the front ball and 0.07 below the track.
    shot.pos = Vec2{0.1f + 0.3f + 0.16f + 0.04f, 0.5f - 0.07f};
    board().shots.push_back(shot);
    shooter().update_shots();
    EXPECT_TRUE(board().shots.empty());
    EXPECT_EQ(board().explosions.size(), 3u);
    // Shot colour 2 plus the two 2s makes a run of three: 150 points.
    EXPECT_EQ(board().score, 150);
}

TEST_F(MotionTest, BurstsDriftUpAndSwallowedBallsExpire)
{
    Ball burst;
    burst.origin = Vec2{0.5f, 0.5f};
    board().explosions.push_back(burst);
    board().swallowed.push_back(burst);
    for (int i = 0; i < 10; ++i)
        shooter().update_explosions();
    // Ten updates lift a burst 0.075 above its origin, 0.0075 each.
    EXPECT_NEAR(board().explosions.front().pos.y, 0.575f, 1e-6);
    for (int i = 0; i < 9; ++i)
        shooter().update_explosions();
    EXPECT_EQ(board().explosions.size(), 1u);
    shooter().update_explosions();
    // A burst is removed on its 20th update, and a swallowed ball on its 30th.
    EXPECT_TRUE(board().explosions.empty());
    for (int i = 0; i < 29; ++i)
        shooter().age_swallowed_balls();
    EXPECT_EQ(board().swallowed.size(), 1u);
    shooter().age_swallowed_balls();
    EXPECT_TRUE(board().swallowed.empty());
}

TEST_F(MotionTest, TheShipsBallsGrowAsTheyLoad)
{
    struct Case {
        ShooterMode mode;
        unsigned q;
        unsigned since_load;
        SwapState swap;
        float current, next;
    };
    // Sizes are fractions of the radius and depend on mode, swap state and ticks since the load.
    // The row at q 50 in play and the lost row both give 0.
    const Case cases[] = {
        {SHOOTER_PLAYING, 50, 0, SWAP_NONE, 0, 0},
        {SHOOTER_PLAYING, 110, 10, SWAP_NONE, 0.5f, 0.25f},
        {SHOOTER_PLAYING, 130, 5, SWAP_NONE, 0.625f, 0.125f},
        {SHOOTER_PLAYING, 130, 5, SWAP_SWAPPED, 0.625f, 0.875f},
        {SHOOTER_PLAYING, 130, 40, SWAP_REPLACED, 1, 0.5f},
        {SHOOTER_LEVEL_DONE, 10, 0, SWAP_NONE, 0.5f, 0.25f},
        {SHOOTER_LOST, 30, 0, SWAP_NONE, 0, 0},
    };
    for (const Case& c : cases) {
        shooter().mode = c.mode;
        shooter().mode_tick = 1000;
        shooter().tick = 1000 + c.q;
        // q is the number of ticks since the mode began, and since_load the number of ticks since
        // the last load.
        shooter().load_tick = shooter().tick - c.since_load;
        board().swap_state = c.swap;
        shooter().update_ball_sizes();
        EXPECT_NEAR(board().current.size, c.current * 0.04f, 1e-6) << c.q;
        EXPECT_NEAR(board().next.size, c.next * 0.04f, 1e-6) << c.q;
    }
}

}  // namespace
