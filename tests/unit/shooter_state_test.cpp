/*
 * Exercises the ball-chain board held in the global g_shooter_state: shots joining chains, runs of
 * three or more exploding, the chain-range check, clearing, colour queries and debug printing. The
 * fixture points g_game at a local Game, resets the board to a straight track of length 2 and
 * builds chains from ChainLayout lists, so every case starts from known ball positions. After each
 * change, expect_invariant checks that the chains still tile the balls array in order. Sound tests
 * open an SDL mixer on the dummy driver, and check_chains tests run the call in a child process
 * and read the fatal entry it logs.
 */
#include "shooter_state.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game.h"
#include "harness/child.h"
#include "harness/temp_dir.h"
#include "log.h"

namespace {

// Ball radius for every board here; balls of a chain sit 2r = 0.08 apart along the track.
const float r = 0.04f;

// One chain to lay out: ball colours from rear to front, the rear ball's arc length, and the
// chain's speed.
struct ChainLayout {
    std::vector<unsigned> colors;
    float rear = 0;  // arc length of the rear ball
    float speed = 0.04f;
};

// The board laid out on a straight track along y = 0 of length 2: each
// chain's balls 2r apart from its rear ball on, normal, on their track points.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before reset so that board code reaching the game, such as the explosion sound,
        // finds this fixture's Game.
        g_game = &game;
        reset();
    }
    // Table-driven tests call this between cases, because the board is global state and each case
    // must start from a blank board.
    void reset()
    {
        board.clear();
        board.radius = r;
        board.speed = 0.04f;
        board.score = 0;
        board.path = Path();
        // A track from (0, 0) to (2, 0): length 2, and a ball at arc length d sits at (d, 0).
        board.path.points = {{0, 0, 0}, {2, 0, 0}};
        // Must follow setting the points, since lay_out divides by path.length and places balls
        // with point_at.
        board.path.update_lengths();
    }
    void TearDown() override
    {
        board.clear();
        g_game = nullptr;
    }

    // Appends each chain's balls to the one shared balls array and gives the chain the half-open
    // range [first, end). Chain pos is a fraction of the track length: rear 0.1 gives pos 0.05,
    // and balls at 0.1, 0.18, 0.26 and 0.34.
    void lay_out(const std::vector<ChainLayout>& layouts)
    {
        for (const ChainLayout& layout : layouts) {
            Chain chain;
            chain.first = unsigned(board.balls.size());
            chain.pos = layout.rear / board.path.length;
            chain.speed = layout.speed;
            for (size_t i = 0; i < layout.colors.size(); ++i) {
                Ball ball;
                ball.color = layout.colors[i];
                ball.distance = layout.rear + float(i) * 2 * r;
                ball.pos = board.path.point_at(ball.distance);
                ball.dir = board.path.tangent_at(ball.distance);
                board.balls.push_back(ball);
            }
            chain.end = unsigned(board.balls.size());
            board.chains.push_back(chain);
        }
    }

    // Colours in array order, which is rear to front across all chains.
    std::vector<unsigned> colors() const
    {
        std::vector<unsigned> out;
        for (const Ball& ball : board.balls)
            out.push_back(ball.color);
        return out;
    }

    // The ranges as "first:end" in order, as print_chains writes them.
    std::string ranges() const
    {
        std::string out;
        for (const Chain& chain : board.chains)
            out += " " + std::to_string(chain.first) + ":" + std::to_string(chain.end);
        return out;
    }

    // The chain invariant, and that no chain is left without balls.
    void expect_invariant() const
    {
        // An empty board passes whatever the chain list holds.
        if (board.balls.empty())
            return;
        // ASSERT rather than EXPECT, so front() and back() are never reached on an empty vector.
        ASSERT_FALSE(board.chains.empty());
        EXPECT_EQ(board.chains.front().first, 0u);
        EXPECT_EQ(board.chains.back().end, board.balls.size());
        for (size_t k = 0; k < board.chains.size(); ++k) {
            EXPECT_LT(board.chains[k].first, board.chains[k].end) << k;
            if (k > 0) {
                EXPECT_EQ(board.chains[k].first, board.chains[k - 1].end) << k;
            }
        }
    }

    // Roll and size differ from what lay_out gives its balls, so the tests can see them carried
    // into the inserted ball.
    Ball shot_at(const Vec2& pos, unsigned color) const
    {
        Ball shot;
        shot.pos = pos;
        shot.color = color;
        shot.roll = 1.25f;
        shot.size = r;
        return shot;
    }

    Game game{"", "", ""};
    // A reference to the global state, so whatever the board functions change is seen through it.
    ShooterState& board = g_shooter_state;
};

// --- insert_shot -----------------------------------------------------------

TEST_F(BoardTest, ShotGoesBeforeOrAfterTheHitBallBySide)
{
    // hit is the ball the shot lands beside, offset is from that ball's centre, index is where the
    // new ball must end up, and ranges are the chains afterwards.
    struct Case {
        const char* name;
        unsigned hit;
        Vec2 offset;
        unsigned index;
        float distance;  // of the new ball, from the hit ball's
        const char* ranges;
    };
    // Chains at 0.1..0.34 (balls 0..3) and 1.0..1.16 (balls 4..6).
    const Case cases[] = {
        {"ahead of an inner ball", 1, {0.03f, 0.01f}, 2, 2 * r, " 0:5 5:8"},
        {"behind an inner ball", 2, {-0.01f, 0.075f}, 2, 0, " 0:5 5:8"},
        {"behind the rear ball", 0, {-0.05f, 0}, 0, 0, " 0:5 5:8"},
        {"after the front ball of the rear chain", 3, {0.05f, 0}, 4, 2 * r, " 0:5 5:8"},
        {"before the rear ball of the front chain", 4, {-0.05f, 0}, 4, 0, " 0:4 4:8"},
        {"after the front ball of the board", 6, {0.05f, 0.02f}, 7, 2 * r, " 0:4 4:8"},
        {"at right angles to the travel", 5, {0, 0.06f}, 5, 0, " 0:4 4:8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        lay_out({{{0, 1, 0, 1}, 0.1f}, {{2, 3, 2}, 1.0f}});
        // A copy, because the insertion shifts the balls array and a reference would then name
        // another ball.
        const Ball hit = board.balls[c.hit];
        Ball shot = shot_at(hit.pos + c.offset, 4);

        // Example: hit ball 3 at 0.34 with offset +0.05 gives index 4 at 0.34 + 2r = 0.42, added
        // to the rear chain, so the ranges become 0:5 5:8.
        ShotResult result = board.insert_shot(shot);

        EXPECT_TRUE(result.joined);
        EXPECT_EQ(result.match.count, 0u);
        ASSERT_EQ(board.balls.size(), 8u);
        EXPECT_EQ(ranges(), c.ranges);
        const Ball& added = board.balls[c.index];
        EXPECT_EQ(added.color, 4u);
        EXPECT_EQ(added.state, BALL_SLIDING);
        EXPECT_EQ(added.age, 0u);
        // The new ball takes the hit ball's arc length when placed before it, or 2r beyond it when
        // placed after.
        EXPECT_FLOAT_EQ(added.distance, hit.distance + c.distance);
        // Its offset from the track point it slides to.
        Vec2 target = board.path.point_at(added.distance);
        // Origin holds the shot's offset from its target track point, so the sliding ball starts
        // exactly where the shot was.
        EXPECT_FLOAT_EQ(added.origin.x, shot.pos.x - target.x);
        EXPECT_FLOAT_EQ(added.origin.y, shot.pos.y - target.y);
        // Everything else as the shot had it.
        EXPECT_EQ(added.pos.x, shot.pos.x);
        EXPECT_EQ(added.pos.y, shot.pos.y);
        // The shot's own direction is kept, not the track tangent, which runs along x here.
        EXPECT_EQ(added.dir.x, 0);
        EXPECT_EQ(added.dir.y, 1);
        EXPECT_EQ(added.roll, 1.25f);
        EXPECT_EQ(added.size, r);
        expect_invariant();
    }
}

TEST_F(BoardTest, ShotJoinsOnlyANormalBallWithinTwoRadii)
{
    struct Case {
        const char* name;
        BallState near_state;
        float gap;
        bool joins;
    };
    const float two_r = 2 * r;
    // nextafter gives the smallest float above 2r, so the distance limit is pinned to an inclusive
    // 0.08.
    const Case cases[] = {
        {"exactly 2r", BALL_NORMAL, two_r, true},
        {"just beyond 2r", BALL_NORMAL, std::nextafter(two_r, 1.0f), false},
        {"sliding", BALL_SLIDING, 0.01f, false},
        {"emerging", BALL_EMERGING, 0.01f, false},
        {"hidden", BALL_HIDDEN, 0.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        lay_out({{{0, 1, 2}, 0.5f}});
        // Only ball 1 changes state. Balls 0 and 2 lie 2r to either side of it, so at gap 0.01
        // they are sqrt(0.0064 + 0.0001) > 0.08 away and ball 1 is the only candidate.
        board.balls[1].state = c.near_state;
        // Straight above ball 1, which lies on y = 0.
        Ball shot = shot_at({board.balls[1].pos.x, c.gap}, 3);
        ShotResult result = board.insert_shot(shot);
        EXPECT_EQ(result.joined, c.joins);
        EXPECT_EQ(board.balls.size(), c.joins ? 4u : 3u);
        if (c.joins) {
            EXPECT_EQ(board.balls[1].color, 3u);  // at right angles: before it
            EXPECT_EQ(ranges(), " 0:4");
        } else {
            // A shot that does not join leaves the board unchanged and returns an empty match.
            EXPECT_EQ(result.match.count, 0u);
            EXPECT_EQ(result.match.pos.x, 0);
            EXPECT_EQ(result.match.pos.y, 0);
            EXPECT_EQ(colors(), (std::vector<unsigned>{0, 1, 2}));
            EXPECT_EQ(ranges(), " 0:3");
        }
    }
}

TEST_F(BoardTest, ShotPassesOverOtherStatesToTheFirstNormalBall)
{
    // Balls at 0.5, 0.58, 0.66 and 0.74.
    lay_out({{{0, 1, 2, 3}, 0.5f}});
    board.balls[1].state = BALL_SLIDING;
    // Within 2r of balls 1 and 2; ball 1 is passed over.
    Vec2 between = 0.5f * (board.balls[1].pos + board.balls[2].pos);
    // Shot at (0.621, 0.01): about 0.042 from ball 1 and 0.040 from ball 2, both within 2r.
    // Because ball 1 is sliding, ball 2 is the one the shot joins.
    ShotResult result = board.insert_shot(shot_at({between.x + 0.001f, 0.01f}, 4));
    ASSERT_TRUE(result.joined);
    // Behind ball 2 (the shot lies just behind its centre).
    EXPECT_EQ(colors(), (std::vector<unsigned>{0, 1, 4, 2, 3}));
}

TEST_F(BoardTest, SecondShotExplodingBehindTheFirstKeepsItsChainInPlace)
{
    // 0 2 2 1: shot A (1) goes in after the second 2, then shot B (2) after
    // that 2 again; 2 2 2 explodes and A is the rear ball of the front part.
    lay_out({{{0, 2, 2, 1}, 0.5f}});
    // Balls 0 2 2 1 at 0.5, 0.58, 0.66 and 0.74; ball 2 is the second 2.
    const Ball ball2 = board.balls[2];
    ASSERT_TRUE(board.insert_shot(shot_at(ball2.pos + Vec2{0.03f, 0.03f}, 1)).joined);
    ShotResult second = board.insert_shot(shot_at(ball2.pos + Vec2{0.03f, 0.03f}, 2));
    ASSERT_TRUE(second.joined);
    EXPECT_EQ(second.match.count, 3u);
    EXPECT_EQ(colors(), (std::vector<unsigned>{0, 1, 1}));
    ASSERT_EQ(ranges(), " 0:1 1:3");
    // 0.74 / 2 = 0.37: shot A, now the front part's rear ball, keeps the arc length it was given,
    // so that part does not shift.
    EXPECT_FLOAT_EQ(board.chains[1].pos, (ball2.distance + 2 * r) / board.path.length);
}

// --- explode ---------------------------------------------------------------

TEST_F(BoardTest, ShotCompletingARunAtTheFrontOfTheBoard)
{
    // Balls 1 1 2 2 at 0.3 to 0.54, moving at 0.05.
    lay_out({{{1, 1, 2, 2}, 0.3f, 0.05f}});
    const Ball front = board.balls[3];
    ShotResult result = board.insert_shot(shot_at(front.pos + Vec2{0.05f, 0.01f}, 2));
    ASSERT_TRUE(result.joined);
    // The shot joins at index 4 (0.62), making the run 2 2 2 at indices 2 to 4.
    EXPECT_EQ(result.match.count, 3u);
    // The middle ball of the run 2 2 2 is the old front ball.
    EXPECT_EQ(result.match.pos.x, front.pos.x);
    EXPECT_EQ(result.match.pos.y, front.pos.y);
    EXPECT_EQ(colors(), (std::vector<unsigned>{1, 1}));
    ASSERT_EQ(ranges(), " 0:2");
    // With nothing in front of the run, the remaining chain keeps its position (0.3 / 2 = 0.15)
    // and its speed.
    EXPECT_FLOAT_EQ(board.chains[0].pos, 0.3f / 2);
    EXPECT_FLOAT_EQ(board.chains[0].speed, 0.05f);
    ASSERT_EQ(board.explosions.size(), 3u);
    for (const Ball& ball : board.explosions) {
        EXPECT_EQ(ball.state, BALL_EXPLODING);
        EXPECT_EQ(ball.age, 0u);
        // Exploding copies start with age 0 and their origin at the spot where they burst.
        EXPECT_EQ(ball.origin.x, ball.pos.x);
        EXPECT_EQ(ball.origin.y, ball.pos.y);
        EXPECT_EQ(ball.color, 2u);
    }
    // The shot's copy, still where it hit, is the last of the three.
    EXPECT_EQ(board.explosions.back().pos.x, front.pos.x + 0.05f);
}

// One chain expected after an explosion: its range, pos as a fraction of the track, and speed.
struct ChainWant {
    unsigned first;
    unsigned end;
    float pos;
    float speed;
};

// chain and ball are the arguments to explode. ball indexes the whole balls array, not the chain:
// in the fourth case, ball 3 is the second ball of chain 1.
struct ExplodeCase {
    const char* name;
    std::vector<ChainLayout> board;
    unsigned chain;
    unsigned ball;
    unsigned count;
    unsigned middle;  // index of the run's middle ball before the explosion
    std::vector<unsigned> colors;
    std::vector<ChainWant> chains;
    std::vector<std::pair<unsigned, BallState>> states = {};  // balls not normal
};

TEST_F(BoardTest, ExplodeSplitsTheChainAndPullsTheSidesTogether)
{
    // The board speed set by reset. A front part with no chain behind it takes this speed, as does
    // a chain whose target chain is gone.
    const float base = 0.04f;
    // Track length set by reset.
    const float len = 2;
    // clang-format off
    const ExplodeCase cases[] = {
        {"run in the middle, joint colours differ: the front part stops",
         {{{1, 1, 3, 3, 3, 2, 2}, 0.2f, 0.07f}},
         0, 3, 3, 3,
         {1, 1, 2, 2},
         {{0, 2, 0.2f / len, 0.07f}, {2, 4, (0.2f + 10 * r) / len, 0}}},
        {"run in the middle, joint colours match: the sides roll together",
         {{{1, 1, 3, 3, 3, 1, 1}, 0.2f, 0.07f}},
         0, 4, 3, 3,
         {1, 1, 1, 1},
         {{0, 2, 0.2f / len, 0.2f}, {2, 4, (0.2f + 10 * r) / len, -0.2f}}},
        {"run at the rear of the board: the front part rolls on at the base speed",
         {{{3, 3, 3, 1, 1}, 0.2f, 0.07f}},
         0, 0, 3, 1,
         {1, 1},
         {{0, 2, (0.2f + 6 * r) / len, base}}},
        {"run at the rear of a chain: the chain behind is compared",
         {{{0, 1}, 0.1f, 0.07f}, {{3, 3, 3, 1, 1}, 0.6f, 0.06f}},
         1, 3, 3, 3,
         {0, 1, 1, 1},
         {{0, 2, 0.1f / len, 0.2f}, {2, 4, (0.6f + 6 * r) / len, -0.2f}}},
        {"run at the rear of a chain, no match behind",
         {{{0, 2}, 0.1f, 0.07f}, {{3, 3, 3, 1, 1}, 0.6f, 0.06f}},
         1, 2, 3, 3,
         {0, 2, 1, 1},
         {{0, 2, 0.1f / len, 0.07f}, {2, 4, (0.6f + 6 * r) / len, base}}},
        {"run at the front of a chain: the chain in front is compared",
         {{{1, 4, 4, 4}, 0.1f, 0.07f}, {{1, 0}, 0.8f, 0.06f}},
         0, 1, 3, 2,
         {1, 1, 0},
         {{0, 1, 0.1f / len, 0.2f}, {1, 3, 0.8f / len, -0.2f}}},
        {"a whole chain between two: the chains around it are compared",
         {{{0, 2}, 0.1f, 0.07f}, {{3, 3, 3}, 0.5f, 0.06f}, {{2, 4}, 1.2f, 0.05f}},
         1, 4, 3, 3,
         {0, 2, 2, 4},
         {{0, 2, 0.1f / len, 0.2f}, {2, 4, 1.2f / len, -0.2f}}},
        {"a whole chain between two, no match",
         {{{0, 2}, 0.1f, 0.07f}, {{3, 3, 3}, 0.5f, 0.06f}, {{1, 4}, 1.2f, 0.05f}},
         1, 2, 3, 3,
         {0, 2, 1, 4},
         {{0, 2, 0.1f / len, 0.07f}, {2, 4, 1.2f / len, 0.05f}}},
        {"the run ends the board's front chain",
         {{{0, 0}, 0.1f, 0.07f}, {{2, 0, 3, 3, 3, 3}, 0.5f, 0.06f}},
         1, 7, 4, 6,
         {0, 0, 2, 0},
         {{0, 2, 0.1f / len, 0.07f}, {2, 4, 0.5f / len, 0.06f}}},
        {"the board is one run", {{{2, 2, 2}, 0.5f, 0.06f}}, 0, 1, 3, 1, {}, {}},
        {"the chain a closing chain rolls towards goes: it takes the base speed",
         {{{0, 1}, 0.1f, 0.2f}, {{3, 3, 3}, 0.5f, -0.2f}},
         1, 3, 3, 3,
         {0, 1},
         {{0, 2, 0.1f / len, base}}},
        {"a closing chain with a chain still in front keeps closing",
         {{{0, 1}, 0.1f, 0.2f}, {{3, 3, 3, 2}, 0.5f, -0.2f}},
         1, 3, 3, 3,
         {0, 1, 2},
         {{0, 2, 0.1f / len, 0.2f}, {2, 3, (0.5f + 6 * r) / len, base}}},
        {"a stopped chain that becomes the rearmost still waits",
         {{{3, 3, 3}, 0.1f, 0.04f}, {{1, 1}, 0.5f, 0}},
         0, 1, 3, 1,
         {1, 1},
         {{0, 2, 0.5f / len, 0}}},
        {"a chain rolling back whose chain behind goes rolls on back",
         {{{3, 3, 3}, 0.1f, 0.2f}, {{1, 1}, 0.5f, -0.2f}},
         0, 1, 3, 1,
         {1, 1},
         {{0, 2, 0.5f / len, -0.2f}}},
        {"states do not matter inside the run",
         {{{0, 3, 3, 3, 0}, 0.1f, 0.07f}},
         0, 2, 3, 2,
         {0, 0},
         {{0, 1, 0.1f / len, 0.2f}, {1, 2, (0.1f + 8 * r) / len, -0.2f}},
         {{1, BALL_SLIDING}, {3, BALL_EMERGING}}},
    };
    // clang-format on
    for (const ExplodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        lay_out(c.board);
        // Marks the listed balls as not normal. The last case shows that sliding and emerging
        // balls inside the run still explode.
        for (auto [ball, state] : c.states)
            board.balls[ball].state = state;
        // Read before explode, which removes the middle ball from the array.
        const Vec2 middle = board.balls[c.middle].pos;

        MatchResult result = board.explode(c.chain, c.ball);

        EXPECT_EQ(result.count, c.count);
        EXPECT_EQ(result.pos.x, middle.x);
        EXPECT_EQ(result.pos.y, middle.y);
        EXPECT_EQ(board.explosions.size(), c.count);
        EXPECT_EQ(colors(), c.colors);
        // ASSERT so the loop below never indexes past the chains that exist.
        ASSERT_EQ(board.chains.size(), c.chains.size());
        for (size_t k = 0; k < c.chains.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(board.chains[k].first, c.chains[k].first);
            EXPECT_EQ(board.chains[k].end, c.chains[k].end);
            EXPECT_FLOAT_EQ(board.chains[k].pos, c.chains[k].pos);
            EXPECT_FLOAT_EQ(board.chains[k].speed, c.chains[k].speed);
        }
        // Also covers the "board is one run" case, where no balls and no chains are left.
        expect_invariant();
    }
}

TEST_F(BoardTest, AClosingChainWhoseChainInFrontIsShotAwayRollsOnAtTheBaseSpeed)
{
    // The gap's sides share colour 1 and roll towards each other.
    lay_out({{{1, 1, 3, 3, 3, 1, 1}, 0.1f, 0.07f}});
    ASSERT_EQ(board.explode(0, 2).count, 3u);
    ASSERT_EQ(ranges(), " 0:2 2:4");
    ASSERT_FLOAT_EQ(board.chains[0].speed, 0.2f);
    ASSERT_FLOAT_EQ(board.chains[1].speed, -0.2f);

    // A third ball of colour 1 after the front side takes it away whole.
    const Ball front = board.balls[3];
    // The front chain is 1 1 at indices 2 and 3. A third 1 after ball 3 makes the whole chain a
    // run. The rear chain's two 1s do not add to it, because runs do not cross a chain joint.
    ShotResult result = board.insert_shot(shot_at(front.pos + Vec2{0.05f, 0}, 1));
    ASSERT_EQ(result.match.count, 3u);
    ASSERT_EQ(ranges(), " 0:2");
    // The rear chain had been closing on the chain that is now gone, so it drops to the board
    // speed.
    EXPECT_FLOAT_EQ(board.chains[0].speed, 0.04f);
    expect_invariant();
}

TEST_F(BoardTest, HiddenJointBallsAreNotPulledTogether)
{
    // Ball 1 is the rear side's joint ball and ball 5 the front side's; hiding either one stops
    // the sides from pulling together.
    for (unsigned hidden : {1u, 5u}) {
        SCOPED_TRACE(hidden);
        reset();
        lay_out({{{1, 1, 3, 3, 3, 1, 1}, 0.1f, 0.07f}});
        board.balls[hidden].state = BALL_HIDDEN;
        ASSERT_EQ(board.explode(0, 2).count, 3u);
        ASSERT_EQ(ranges(), " 0:2 2:4");
        // Handled as a colour mismatch: the rear keeps 0.07 and the front stops.
        EXPECT_FLOAT_EQ(board.chains[0].speed, 0.07f);
        EXPECT_FLOAT_EQ(board.chains[1].speed, 0);
    }
}

TEST_F(BoardTest, ShortRunChangesNothing)
{
    // A run of two, and a run that would be three only across a chain joint.
    struct Case {
        std::vector<ChainLayout> layouts;
        unsigned chain;
        unsigned ball;
    };
    // The second layout has three 3s only across the joint between chains at 0.26 and 0.34.
    // Exploding from either side must find a run of two.
    const Case cases[] = {
        {{{{1, 3, 3, 1}, 0.1f}}, 0, 1},
        {{{{1, 3, 3}, 0.1f}, {{3, 1}, 0.34f}}, 0, 2},
        {{{{1, 3, 3}, 0.1f}, {{3, 1}, 0.34f}}, 1, 3},
    };
    for (const Case& c : cases) {
        reset();
        lay_out(c.layouts);
        const std::vector<unsigned> before = colors();
        const std::string before_ranges = ranges();
        MatchResult result = board.explode(c.chain, c.ball);
        EXPECT_EQ(result.count, 0u);
        EXPECT_EQ(result.pos.x, 0);
        EXPECT_EQ(result.pos.y, 0);
        EXPECT_EQ(colors(), before);
        EXPECT_EQ(ranges(), before_ranges);
        EXPECT_TRUE(board.explosions.empty());
        // 0.04 is the ChainLayout default, so an unchanged speed shows nothing was pulled.
        EXPECT_FLOAT_EQ(board.chains[0].speed, 0.04f);
    }
}

TEST_F(BoardTest, InvariantHoldsThroughManyShots)
{
    Random random;
    unsigned joined = 0, exploded = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        reset();
        std::vector<ChainLayout> layouts;
        float rear = 0.05f;
        // A random number of chains, with random lengths and colours among three.
        for (unsigned k = 0, n = 1 + random.below(4); k < n; ++k) {
            ChainLayout layout;
            for (unsigned i = 0, length = 1 + random.below(8); i < length; ++i)
                layout.colors.push_back(random.below(3));
            layout.rear = rear;
            // The next rear lies past this chain's front ball by 2r plus at least 0.02, so chains
            // never overlap.
            rear += float(layout.colors.size()) * 2 * r + 0.02f + 0.2f * random.uniform();
            layouts.push_back(layout);
        }
        lay_out(layouts);
        // Stops early once the shots have cleared the board.
        for (int shot = 0; shot < 12 && !board.balls.empty(); ++shot) {
            // Only near.pos is read, and it is read before insert_shot changes the array.
            const Ball& near = board.balls[random.below(unsigned(board.balls.size()))];
            Vec2 offset{0.16f * random.uniform() - 0.08f, 0.16f * random.uniform() - 0.08f};
            const size_t balls = board.balls.size();
            const size_t bursts = board.explosions.size();
            ShotResult result = board.insert_shot(shot_at(near.pos + offset, random.below(3)));
            // A join adds one ball, and a match moves balls from balls into explosions. So the
            // combined count grows by one exactly when the shot joins.
            EXPECT_EQ(board.balls.size() + board.explosions.size(),
                      balls + bursts + (result.joined ? 1 : 0));
            EXPECT_EQ(board.explosions.size(), bursts + result.match.count);
            expect_invariant();
            joined += result.joined;
            exploded += result.match.count > 0;
        }
    }
    // The rounds do reach both outcomes often.
    EXPECT_GT(joined, 100u);
    EXPECT_GT(exploded, 10u);
}

// --- sound -----------------------------------------------------------------

// A mixer on a driver without hardware, and a long silent chunk as the
// explosion, so that a started sound is still playing when asked.
class ExplosionSoundTest : public BoardTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, so g_game is in place before the audio is set up.
        BoardTest::SetUp();
        // Must come before SDL_Init so the dummy driver is chosen and no sound hardware is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096), 0) << Mix_GetError();
        // 22050 frames a second × 4 bytes per 16-bit stereo frame × 10 gives ten seconds of zeros,
        // long enough to still be playing when checked.
        silence.assign(22050 * 4 * 10, 0);
        // silence is a member so its buffer outlives the chunk built over it.
        game.audio.explosion = Mix_QuickLoad_RAW(silence.data(), Uint32(silence.size()));
        ASSERT_NE(game.audio.explosion, nullptr);
    }
    void TearDown() override
    {
        // Halts every channel before the chunk is freed, so nothing plays freed memory.
        Mix_HaltChannel(-1);
        Mix_FreeChunk(game.audio.explosion);
        game.audio.explosion = nullptr;
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        BoardTest::TearDown();
    }

    std::vector<Uint8> silence;
};

TEST_F(ExplosionSoundTest, RunOfThreePlaysTheExplosion)
{
    lay_out({{{1, 3, 3, 3}, 0.1f}});
    ASSERT_EQ(Mix_Playing(-1), 0);
    ASSERT_EQ(board.explode(0, 2).count, 3u);
    // Mix_Playing(-1) counts the busy channels; the explosion starts exactly one, on channel 0.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_GetChunk(0), game.audio.explosion);
}

TEST_F(ExplosionSoundTest, RunOfTwoIsSilent)
{
    lay_out({{{1, 3, 3, 1}, 0.1f}});
    ASSERT_EQ(board.explode(0, 2).count, 0u);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// --- check_chains ----------------------------------------------------------

class CheckChainsTest : public BoardTest {
protected:
    void SetUp() override
    {
        BoardTest::SetUp();
        // The fatal check writes its entry here, and the tests read it back from the temp
        // directory.
        g_log = new Log(dir.file("log.txt"));
    }
    void TearDown() override
    {
        delete g_log;
        g_log = nullptr;
        BoardTest::TearDown();
    }

    // The balls and the chain ranges of a board.
    void make(unsigned balls, const std::vector<std::pair<unsigned, unsigned>>& chains)
    {
        // Only the ranges matter to check_chains, so the balls are default ones and each chain's
        // pos and speed are zero.
        board.balls.assign(balls, Ball{});
        board.chains.clear();
        for (auto [first, end] : chains)
            board.chains.push_back(Chain{first, end, 0, 0});
    }

    TempDir dir;
};

TEST_F(CheckChainsTest, BreachesAreFatalWithTheirNumbers)
{
    struct Case {
        unsigned balls;
        std::vector<std::pair<unsigned, unsigned>> chains;
        std::string message;
    };
    // A coverage message gives the ball count, the first chain's first and the last chain's end:
    // {0,2},{3,4} gives "5 0:4". An adjacency message gives the index of the later chain at the
    // first gap and both ranges: "2 2:4 5:6".
    const Case cases[] = {
        {3, {}, "No chains"},
        {3, {{1, 3}}, "Chains do not cover everything: 3 1:3"},
        {3, {{0, 2}}, "Chains do not cover everything: 3 0:2"},
        // Coverage is tested before adjacency.
        {5, {{0, 2}, {3, 4}}, "Chains do not cover everything: 5 0:4"},
        {5, {{0, 2}, {3, 5}}, "Chains not adjacent: 1 0:2 3:5"},
        {6, {{0, 2}, {2, 4}, {5, 6}}, "Chains not adjacent: 2 2:4 5:6"},
        {6, {{0, 3}, {2, 6}}, "Chains not adjacent: 1 0:3 2:6"},
    };
    const std::string prefix = "EE: src/shooter_state:";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        make(c.balls, c.chains);
        // A fresh Log for each case, because the check below expects this case's entry at the very
        // start of the file.
        delete g_log;
        g_log = new Log(dir.file("log.txt"));
        // A breach ends the process, so the check runs in a child, and exit status 1 marks the
        // breach.
        ChildResult child = run_in_child([&] { board.check_chains(); });
        EXPECT_EQ(child.status, 1);
        // The one entry: unit, its line, the message.
        std::string log = read_file(dir.file("log.txt"));
        ASSERT_EQ(log.compare(0, prefix.size(), prefix), 0) << log;
        // After the prefix comes the line number's digits. digits > prefix.size() requires at
        // least one digit before the space and the message.
        size_t digits = log.find_first_not_of("0123456789", prefix.size());
        ASSERT_NE(digits, std::string::npos);
        EXPECT_GT(digits, prefix.size()) << log;
        EXPECT_EQ(log.substr(digits), " " + c.message + "\n");
    }
}

TEST_F(CheckChainsTest, SoundBoardsAndEmptyBoardsPass)
{
    struct Case {
        unsigned balls;
        std::vector<std::pair<unsigned, unsigned>> chains;
    };
    const Case cases[] = {
        {0, {}},
        {0, {{1, 4}, {7, 2}}},  // no balls: the chains are not looked at
        {4, {{0, 4}}},
        {6, {{0, 1}, {1, 5}, {5, 6}}},
    };
    for (const Case& c : cases) {
        make(c.balls, c.chains);
        ChildResult child = run_in_child([&] { board.check_chains(); });
        EXPECT_EQ(child.status, 0) << c.balls;
    }
    // Passing boards log nothing at all.
    EXPECT_EQ(read_file(dir.file("log.txt")), "");
}

TEST_F(CheckChainsTest, ExplodeChecksTheBoardFirst)
{
    lay_out({{{3, 3, 3}, 0.1f}});
    // The chain stops one short of the three balls, and explode must refuse before removing
    // anything.
    board.chains[0].end = 2;
    ChildResult child = run_in_child([&] { board.explode(0, 0); });
    EXPECT_EQ(child.status, 1);
    EXPECT_NE(read_file(dir.file("log.txt")).find("Chains do not cover everything: 3 0:2"),
              std::string::npos);
}

// --- clear, colour queries, debugging output ---------------------------------

TEST_F(BoardTest, ClearEmptiesTheBoardButKeepsTheGameAround)
{
    lay_out({{{0, 1}, 0.1f}});
    board.shots.push_back(Ball{});
    board.explosions.push_back(Ball{});
    board.swallowed.push_back(Ball{});
    board.current.color = 3;
    board.next.color = 2;
    board.swap_state = SWAP_SWAPPED;
    board.colors = 4;
    board.danger = 500;
    board.shown_danger = 400;
    board.score = 1234;
    board.swallowed_count = 7;
    board.speed = 0.045f;

    // Clears the ball lists and resets danger, swallowed count and swap state. Score, current,
    // next, colours, radius, speed and path are kept.
    board.clear();

    EXPECT_TRUE(board.balls.empty());
    EXPECT_TRUE(board.chains.empty());
    EXPECT_TRUE(board.shots.empty());
    EXPECT_TRUE(board.explosions.empty());
    EXPECT_TRUE(board.swallowed.empty());
    EXPECT_EQ(board.danger, 0u);
    EXPECT_EQ(board.shown_danger, 0u);
    EXPECT_EQ(board.swallowed_count, 0);
    EXPECT_EQ(board.swap_state, SWAP_NONE);
    EXPECT_EQ(board.score, 1234);
    EXPECT_EQ(board.current.color, 3u);
    EXPECT_EQ(board.next.color, 2u);
    EXPECT_EQ(board.colors, 4u);
    EXPECT_EQ(board.radius, r);
    EXPECT_EQ(board.speed, 0.045f);
    EXPECT_EQ(board.path.points.size(), 2u);
}

TEST_F(BoardTest, ColourQueriesInOrderOfFirstAppearance)
{
    // Colours by index: 2 0 2 | 1 3 0 3.
    lay_out({{{2, 0, 2}, 0.1f}, {{1, 3, 0, 3}, 0.8f}});
    board.balls[1].state = BALL_HIDDEN;
    board.balls[3].state = BALL_SLIDING;
    // Leaving out hidden ball 1 and sliding ball 3 gives 2 2 3 0 3, so {2, 3, 0}. The board query
    // counts every ball, and the front-chain query covers balls 3 to 6 whatever their state.
    EXPECT_EQ(colors_in_play(), (std::vector<int>{2, 3, 0}));
    EXPECT_EQ(colors_on_board(), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(colors_of_front_chain(), (std::vector<int>{1, 3, 0}));

    board.clear();
    EXPECT_TRUE(colors_in_play().empty());
    EXPECT_TRUE(colors_on_board().empty());
    EXPECT_TRUE(colors_of_front_chain().empty());
}

TEST_F(BoardTest, PrintsBallsAndChains)
{
    lay_out({{{2, 0, 2}, 0.1f}, {{1, 4}, 0.8f}});
    // Each value is written with a leading space; the child captures what goes to standard output.
    EXPECT_EQ(run_in_child([&] { board.print_balls(); }).output, " 2 0 2 1 4\n");
    EXPECT_EQ(run_in_child([&] { board.print_chains(); }).output, " 0:3 3:5\n");
}

TEST(ShooterStateConstruction, StartsEmpty)
{
    ShooterState fresh;
    EXPECT_TRUE(fresh.path.points.empty());
    EXPECT_EQ(fresh.path.length, 0);
    EXPECT_TRUE(fresh.balls.empty() && fresh.chains.empty() && fresh.shots.empty() &&
                fresh.explosions.empty() && fresh.swallowed.empty());
    // Current and next start with direction (0, 1), while every list is empty and radius and score
    // are zero.
    EXPECT_EQ(fresh.current.dir.y, 1);
    EXPECT_EQ(fresh.next.dir.y, 1);
    EXPECT_EQ(fresh.swap_state, SWAP_NONE);
    EXPECT_EQ(fresh.radius, 0);
    EXPECT_EQ(fresh.score, 0);
}

}  // namespace
