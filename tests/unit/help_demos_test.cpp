// What the instructions screen's illustrations show at the moments that
// matter: on entry, around the shot, the swap, the explosion and the black
// hole, worked out without a window.
#include "help_demos.h"

#include <gtest/gtest.h>

#include <cmath>

#include "util_texture.h"

namespace {

constexpr float k_eps = 1e-5f;
constexpr float k_pi = 3.14159265f;
// The screen's fade alpha: every alpha below must carry it.
constexpr float k_a = 0.6f;

// The cells of the screen's grid.
const Vec2 k_move_lo{0.03f, 0.6f}, k_move_hi{0.65166664f, 0.88f};
const Vec2 k_shoot_lo{0.6816667f, 0.6f}, k_shoot_hi{1.3033333f, 0.88f};
const Vec2 k_swap_lo{0.03f, 0.3f}, k_swap_hi{0.65166664f, 0.58f};
const Vec2 k_chain_lo{0.6816667f, 0.3f}, k_chain_hi{1.3033333f, 0.58f};
const Vec2 k_hole_lo{0.03f, 0.02f}, k_hole_hi{0.65166664f, 0.28f};
constexpr float k_w = 0.62166664f;

void expect_at(const DemoPicture& picture, const Vec2& pos, float size, float alpha)
{
    EXPECT_NEAR(picture.pos.x, pos.x, k_eps);
    EXPECT_NEAR(picture.pos.y, pos.y, k_eps);
    EXPECT_NEAR(picture.size, size, k_eps);
    EXPECT_NEAR(picture.alpha, alpha, k_eps);
}

TEST(HelpDemoRules, PhaseEdgeFadeAndFrames)
{
    EXPECT_EQ(demo_phase(0, 2), 0);
    EXPECT_NEAR(demo_phase(2.5f, 2), 0.5f, k_eps);
    EXPECT_NEAR(demo_phase(7.25f, 3), 1.25f, k_eps);
    EXPECT_NEAR(demo_phase(13, 6), 1, k_eps);

    struct FadeCase {
        float dx, fade;
    };
    const FadeCase fades[] = {{-0.3f, 0},          {0.0299f, 0}, {0.03f, 0}, {0.06f, 0.5f},
                              {0.0899f, 0.99833f}, {0.09f, 1},   {0.5f, 1}};
    for (const FadeCase& c : fades)
        EXPECT_NEAR(demo_edge_fade(0.68f + c.dx, 0.68f), c.fade, 1e-4f) << c.dx;

    // roll = r0 + 10 u; fifty frames per half turn.
    struct RollCase {
        float r0, u;
        unsigned frame;
    };
    const RollCase rolls[] = {{10, 0, 9},     {20, 0, 18},       {30, 0, 27},   {40, 0, 36},
                              {10, 0.1f, 25}, {0, k_pi / 10, 0}, {0, 0.31f, 49}};
    for (const RollCase& c : rolls)
        EXPECT_EQ(demo_roll_frame(c.r0, c.u), c.frame) << c.r0 << " + 10 * " << c.u;

    // 70 ms per burst frame, the ninth held; the explosion's clock as the
    // chain scene works it out from a float phase reaches it at 0.56 s.
    struct BurstCase {
        float e;
        unsigned frame;
    };
    const BurstCase bursts[] = {{0, 0},      {0.069f, 0},       {0.07f, 1}, {0.139f, 1}, {0.14f, 2},
                                {0.559f, 7}, {2.86f - 2.3f, 8}, {0.56f, 8}, {0.7f, 8},   {5, 8}};
    for (const BurstCase& c : bursts)
        EXPECT_EQ(demo_burst_frame(c.e), c.frame) << c.e;
}

TEST(HelpDemoMove, TheShipSwingsAboutTheMiddleWithTheMouseAbove)
{
    // The cell's middle is 0.34083333 and a third of its width 0.20722221;
    // the mouse rides 0.14 above the ship and bobs by 0.01 at 3.3 rad/s.
    struct Case {
        float t;
        float ship_x;
        float mouse_y;
    };
    const Case cases[] = {
        {0, 0.3408333f, 0.79f},                  // on entry: the middle
        {k_pi / 2, 0.5480555f, 0.7810899f},      // a third of the width right
        {k_pi, 0.3408333f, 0.7819098f},          // back in the middle
        {3 * k_pi / 2, 0.1336111f, 0.7915643f},  // a third left
        {100, 0.2359031f, 0.7886762f},           // no cycle: the clock itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const MoveScene scene = move_scene(k_move_lo, k_move_hi, k_a, c.t);
        EXPECT_EQ(scene.ship.kind, DemoPicture::SPRITE);
        EXPECT_EQ(scene.ship.slot, TEX_SHIP);
        expect_at(scene.ship, Vec2{c.ship_x, 0.65f}, 0.1f, k_a);
        EXPECT_EQ(scene.mouse.slot, TEX_MOUSE);
        expect_at(scene.mouse, Vec2{c.ship_x, c.mouse_y}, 0.03f, k_a);
    }
    // Over a whole swing the ship keeps within a third of the width of the
    // middle and the mouse stays right above it.
    for (float t = 0; t < 7; t += 0.05f) {
        const MoveScene scene = move_scene(k_move_lo, k_move_hi, k_a, t);
        EXPECT_LE(std::abs(scene.ship.pos.x - 0.3408333f), 0.2072223f) << t;
        EXPECT_EQ(scene.mouse.pos.x, scene.ship.pos.x) << t;
        EXPECT_NEAR(scene.mouse.pos.y - scene.ship.pos.y, 0.14f, 0.0100001f) << t;
    }
}

TEST(HelpDemoShoot, TheBallGrowsWaitsFliesAndFades)
{
    const Vec2 ship{k_shoot_lo.x + k_w / 2, 0.65f};
    struct Case {
        float t;
        float rise;  // above the ship's nose
        float size;
        float alpha;  // without the fade
        int mouse;
    };
    const Case cases[] = {
        {0, 0, 0, 0, TEX_MOUSE},  // on entry: nothing of it shows
        {0.25f, 0, 0.015f, 0.5f, TEX_MOUSE},
        {0.75f, 0, 0.03f, 1, TEX_MOUSE},
        {1, 0, 0.03f, 1, TEX_MOUSE_LEFT},  // the shot
        {1.1f, 0.03f, 0.03f, 1, TEX_MOUSE_LEFT},
        {1.2f, 0.06f, 0.03f, 1, TEX_MOUSE_LEFT},
        {1.35f, 0.105f, 0.03f, 0.5f, TEX_MOUSE},
        {1.7f, 0.21f, 0.03f, 0, TEX_MOUSE},  // faded out at 1.5, never below 0
        {1.99f, 0.297f, 0.03f, 0, TEX_MOUSE},
        {3.1f, 0.03f, 0.03f, 1, TEX_MOUSE_LEFT},  // the next cycle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const ShootScene scene = shoot_scene(k_shoot_lo, k_shoot_hi, k_a, c.t);
        EXPECT_EQ(scene.ship.slot, TEX_SHIP);
        expect_at(scene.ship, ship, 0.1f, k_a);
        EXPECT_EQ(scene.ball.kind, DemoPicture::BALL);
        EXPECT_EQ(scene.ball.color, 1u);
        EXPECT_EQ(scene.ball.frame, 0u);
        EXPECT_EQ(scene.ball.angle, 0);
        expect_at(scene.ball, Vec2{ship.x, ship.y + 0.06f + c.rise}, c.size, k_a * c.alpha);
        EXPECT_EQ(scene.mouse.slot, c.mouse);
        expect_at(scene.mouse, Vec2{ship.x + 0.1f, ship.y + 0.1f}, 0.03f, k_a);
    }
}

TEST(HelpDemoSwap, TheTwoBallsChangePlacesAndBack)
{
    const Vec2 ship{k_swap_lo.x + k_w / 2, 0.4f};
    const Vec2 nose{ship.x, ship.y + 0.06f}, inside{ship.x, ship.y - 0.016f};
    const Vec2 middle{ship.x, ship.y + 0.022f};
    const Vec2 a_fifth{ship.x, inside.y + 0.2f * 0.076f};  // a fifth of the way up
    struct Case {
        float t;
        Vec2 a_pos;
        float a_size;
        Vec2 b_pos;
        float b_size;
        int mouse;
    };
    const Case cases[] = {
        {0, nose, 0.03f, inside, 0.015f, TEX_MOUSE_RIGHT},  // on entry: blue loaded
        {0.2f, Vec2{ship.x, nose.y - 0.4f * 0.076f}, 0.024f, Vec2{ship.x, inside.y + 0.4f * 0.076f},
         0.021f, TEX_MOUSE_RIGHT},
        {0.25f, middle, 0.0225f, middle, 0.0225f, TEX_MOUSE},
        {0.75f, inside, 0.015f, nose, 0.03f, TEX_MOUSE},
        {1, inside, 0.015f, nose, 0.03f, TEX_MOUSE_RIGHT},
        {1.1f, a_fifth, 0.018f, Vec2{ship.x, nose.y - 0.2f * 0.076f}, 0.027f, TEX_MOUSE_RIGHT},
        {1.25f, middle, 0.0225f, middle, 0.0225f, TEX_MOUSE},
        {1.75f, nose, 0.03f, inside, 0.015f, TEX_MOUSE},
        {2.25f, middle, 0.0225f, middle, 0.0225f, TEX_MOUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const SwapScene scene = swap_scene(k_swap_lo, k_swap_hi, k_a, c.t);
        EXPECT_EQ(scene.ball_a.color, 0u);
        EXPECT_EQ(scene.ball_b.color, 1u);
        expect_at(scene.ball_a, c.a_pos, c.a_size, k_a);
        expect_at(scene.ball_b, c.b_pos, c.b_size, k_a);
        EXPECT_EQ(scene.ball_a.frame, 0u);
        EXPECT_EQ(scene.ball_b.angle, 0);
        expect_at(scene.ship, ship, 0.1f, k_a);
        EXPECT_EQ(scene.mouse.slot, c.mouse);
        expect_at(scene.mouse, Vec2{ship.x + 0.1f, ship.y + 0.1f}, 0.03f, k_a);
    }
}

TEST(HelpDemoChain, TrackAndShip)
{
    const ChainScene scene = chain_scene(k_chain_lo, k_chain_hi, k_a, 0.5f);
    ASSERT_EQ(scene.track.points.size(), 3u);
    EXPECT_NEAR(scene.track.points[0].x, k_chain_lo.x, k_eps);
    EXPECT_NEAR(scene.track.points[1].x, (k_chain_lo.x + k_chain_hi.x) / 2, k_eps);
    EXPECT_NEAR(scene.track.points[2].x, k_chain_hi.x, k_eps);
    for (const PathPoint& point : scene.track.points)
        EXPECT_NEAR(point.y, 0.5f, k_eps);
    EXPECT_NEAR(scene.track.length, k_w, k_eps);
    ASSERT_EQ(scene.track.tangents.size(), 3u);
    EXPECT_NEAR(scene.track.tangents[1].x, 1, k_eps);
    expect_at(scene.ship, Vec2{k_chain_lo.x + 0.75f * k_w, 0.35f}, 0.1f, k_a);
}

TEST(HelpDemoChain, BallsRollInFromTheEdgeAndTheShotGrowsAndRises)
{
    const Vec2 ship{k_chain_lo.x + 0.75f * k_w, 0.35f};
    // On entry: the chain left of the cell and unseen, the shot not grown.
    ChainScene scene = chain_scene(k_chain_lo, k_chain_hi, k_a, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.chain[i].kind, DemoPicture::BALL);
        expect_at(scene.chain[i], Vec2{k_chain_lo.x - 0.3f + 0.06f * i, 0.5f}, 0.03f, 0);
    }
    expect_at(scene.shot, Vec2{ship.x, ship.y + 0.06f}, 0, k_a);

    // At u = 1 the rear ball is at the edge, the next half faded in; the
    // balls have rolled 10 rad on from 10, 20, 30 and 40.
    scene = chain_scene(k_chain_lo, k_chain_hi, k_a, 1);
    const float fades[4] = {0, 0.5f, 1, 1};
    const unsigned frames_at_1[4] = {18, 27, 36, 45};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expect_at(scene.chain[i], Vec2{k_chain_lo.x + 0.06f * i, 0.5f}, 0.03f, k_a * fades[i]);
        EXPECT_EQ(scene.chain[i].color, 1u);
        EXPECT_NEAR(scene.chain[i].angle, k_pi / 2, k_eps);
        EXPECT_EQ(scene.chain[i].frame, frames_at_1[i]);
    }
    expect_at(scene.shot, Vec2{ship.x, ship.y + 0.06f}, 0.03f, k_a);

    // Just before the shot meets the chain: still five balls, rolled 22.9
    // rad on (the front one past a tenth half turn into its next).
    scene = chain_scene(k_chain_lo, k_chain_hi, k_a, 2.29f);
    EXPECT_FALSE(scene.exploding);
    const unsigned frames_at_2_29[4] = {23, 32, 41, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.chain[i].kind, DemoPicture::BALL);
        EXPECT_EQ(scene.chain[i].frame, frames_at_2_29[i]);
        expect_at(scene.chain[i], Vec2{k_chain_lo.x + 0.387f + 0.06f * i, 0.5f}, 0.03f, k_a);
    }
    EXPECT_EQ(scene.shot.kind, DemoPicture::BALL);
    expect_at(scene.shot, Vec2{ship.x, ship.y + 0.06f + 0.0435f}, 0.03f, k_a);
}

TEST(HelpDemoChain, AllFiveBurstWhereTheShotMeetsTheChainAndRise)
{
    const float ship_x = k_chain_lo.x + 0.75f * k_w;  // lo.x + 0.466
    // The lift 0.15 e - 0.1 e^2 at e = u - 2.3: it rises and slows down.
    struct Case {
        float t;
        unsigned frame;
        float lift;
    };
    const Case cases[] = {{2.3f, 0, 0},         {2.4f, 1, 0.014f},    {2.5f, 2, 0.026f},
                          {2.85f, 7, 0.05225f}, {2.86f, 8, 0.05264f}, {2.999f, 8, 0.0559899f},
                          {5.86f, 8, 0.05264f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const ChainScene scene = chain_scene(k_chain_lo, k_chain_hi, k_a, c.t);
        EXPECT_TRUE(scene.exploding);
        const float lift = c.lift;
        const int slot = broken_slot(1, 1) + int(c.frame);
        // Held where they stood at u = 2.3, without the edge fade.
        const float xs[4] = {0.39f, 0.45f, 0.51f, 0.57f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(scene.chain[i].kind, DemoPicture::SPRITE);
            EXPECT_EQ(scene.chain[i].slot, slot);
            expect_at(scene.chain[i], Vec2{k_chain_lo.x + xs[i], 0.5f + lift}, 0.06f, k_a);
        }
        EXPECT_EQ(scene.shot.kind, DemoPicture::SPRITE);
        EXPECT_EQ(scene.shot.slot, slot);
        expect_at(scene.shot, Vec2{ship_x, 0.35f + 0.06f + 0.045f + lift}, 0.06f, k_a);
    }
    // The next cycle starts over: chain out of sight, a new shot growing.
    const ChainScene again = chain_scene(k_chain_lo, k_chain_hi, k_a, 3.05f);
    EXPECT_FALSE(again.exploding);
    EXPECT_EQ(again.chain[3].alpha, 0);
    EXPECT_NEAR(again.shot.size, 0.0015f, k_eps);
}

TEST(HelpDemoBlackHole, OnEntry)
{
    const BlackHoleScene scene = black_hole_scene(k_hole_lo, k_hole_hi, k_a, 0, 12.5f);
    const Vec2 hole{k_hole_hi.x - 0.05f, 0.15f};
    EXPECT_EQ(scene.hole.kind, DemoPicture::TURNING_SPRITE);
    EXPECT_EQ(scene.hole.slot, TEX_BLACK_HOLE);
    EXPECT_EQ(scene.hole.angle, 12.5f);  // the clock itself, not the phase
    expect_at(scene.hole, hole, 0.05f, k_a);

    ASSERT_EQ(scene.track.points.size(), 21u);
    EXPECT_NEAR(scene.track.points.front().x, k_hole_lo.x, k_eps);
    EXPECT_NEAR(scene.track.points[10].x, (k_hole_lo.x + hole.x) / 2, k_eps);
    EXPECT_NEAR(scene.track.points.back().x, hole.x, k_eps);
    EXPECT_NEAR(scene.track.points[7].y, 0.15f, k_eps);
    EXPECT_NEAR(scene.track.length, 0.57166664f, k_eps);

    const unsigned colors[4] = {1, 1, 0, 0};
    const unsigned frames[4] = {9, 18, 27, 36};  // roll angles 10, 20, 30, 40
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.balls[i].color, colors[i]);
        EXPECT_EQ(scene.balls[i].frame, frames[i]);
        expect_at(scene.balls[i], Vec2{k_hole_lo.x - 0.3f + 0.06f * i, 0.15f}, 0.03f, 0);
    }
    const Vec2 planet{0.58f, 0.24f};
    EXPECT_EQ(scene.rocket.slot, TEX_ROCKET);
    expect_at(scene.rocket, Vec2{0.13f, 0.24f}, 0.03f, k_a);
    EXPECT_EQ(scene.haze.slot, TEX_HAZE);
    expect_at(scene.haze, planet, 0.04f, 0.8f * k_a);
    EXPECT_EQ(scene.planet.slot, TEX_EARTH);
    expect_at(scene.planet, planet, 0.03f, k_a);
    EXPECT_EQ(scene.explosion.slot, TEX_EXPLOSION);
    EXPECT_EQ(scene.explosion.size, 0);
    EXPECT_NEAR(scene.explosion.pos.x, 0.55f, k_eps);
}

TEST(HelpDemoBlackHole, TheHoleSwallowsTheBallsOneAfterAnother)
{
    const float hole_x = k_hole_hi.x - 0.05f;
    // The front ball reaches the hole's centre at u = 0.69166664 / 0.3.
    const float reach = (0.57166664f + 0.12f) / 0.3f;
    struct Case {
        float past;  // how far ball 3's centre would be past the hole
        float size;
    };
    const Case cases[] = {{-0.03f, 0.03f}, {0, 0.03f}, {0.015f, 0.015f}, {0.03f, 0}, {0.05f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        const BlackHoleScene scene =
            black_hole_scene(k_hole_lo, k_hole_hi, k_a, reach + c.past / 0.3f, 0);
        const float x = c.past > 0 ? hole_x : hole_x + c.past;
        expect_at(scene.balls[3], Vec2{x, 0.15f}, c.size, k_a);
        // The ball behind is 0.06 farther back and still whole.
        expect_at(scene.balls[2], Vec2{hole_x + c.past - 0.06f, 0.15f}, 0.03f, k_a);
    }
}

TEST(HelpDemoBlackHole, TheRocketFliesToThePlanetWhichExplodes)
{
    struct Case {
        float t;
        float rocket_x;
        int rocket_frame;
        float explosion_size;
        float explosion_alpha;  // without the fade, while it shows
    };
    const Case cases[] = {
        {0.1f, 0.13f, 0, 0, 1},          {0.2f, 0.13f, 1, 0, 1},
        {2.2f, 0.13f, 1, 0, 1},          {3.0f, 0.37f, 0, 0, 1},
        {3.6f, 0.55f, 0, 0, 1},          {3.7f, 0.58f, 1, 0.0058333f, 0.99306f},
        {4.2f, 0.58f, 1, 0.035f, 0.75f}, {4.8f, 0.58f, 0, 0.07f, 0},
        {5.9f, 0.58f, 1, 0.1341667f, 0}, {6.1f, 0.13f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const BlackHoleScene scene = black_hole_scene(k_hole_lo, k_hole_hi, k_a, c.t, 0);
        EXPECT_EQ(scene.rocket.slot, TEX_ROCKET + c.rocket_frame);
        expect_at(scene.rocket, Vec2{c.rocket_x, 0.24f}, 0.03f, k_a);
        EXPECT_NEAR(scene.explosion.size, c.explosion_size, k_eps);
        if (c.explosion_size > 0) {
            EXPECT_NEAR(scene.explosion.alpha, k_a * c.explosion_alpha, 1e-4f);
        }
    }
}

}  // namespace
