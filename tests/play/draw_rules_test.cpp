// The arithmetic of a game's picture, without drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "play/play_world.h"

namespace {

constexpr float k_pi = 3.14159265358979f;

TEST(DrawRules, RollingFrameIsFiftyPicturesPerHalfTurnAndNeverLeavesTheColour)
{
    struct Case {
        float roll;
        unsigned frame;
    };
    // The cases show 50 frames per half turn, rounded down and wrapped: 0.1 rad is 0.1 * 50 / π ≈
    // 1.59, frame 1; -0.1 gives -1.59, wrapped to 48.4, frame 48; π and 3π + 0.07 wrap as 0 and
    // 0.07; NaN and infinity fall to frame 0.
    for (Case c : {Case{0, 0}, Case{k_pi, 0}, Case{-0.1f, 48}, Case{0.1f, 1}, Case{k_pi / 2, 25},
                   Case{3 * k_pi + 0.07f, 1}, Case{-1e-9f, 49}, Case{-k_pi, 49},
                   Case{std::nanf(""), 0}, Case{INFINITY, 0}})
        EXPECT_EQ(ball_frame(c.roll), c.frame) << c.roll;
    // A sweep over about ±24.6 radians, both signs, never goes past frame 49.
    for (int i = -2000; i < 2000; ++i)
        EXPECT_LE(ball_frame(float(i) * 0.0123f), 49u);
}

TEST(DrawRules, ThePicturePointsAlongTheMotion)
{
    // The picture's top turns clockwise from straight up towards the motion.
    EXPECT_NEAR(ball_picture_angle(Vec2{0, 1}), 0, 1e-6);
    EXPECT_NEAR(ball_picture_angle(Vec2{1, 0}), k_pi / 2, 1e-6);
    EXPECT_NEAR(ball_picture_angle(Vec2{-1, 0}), -k_pi / 2, 1e-6);
    EXPECT_NEAR(ball_picture_angle(Vec2{0, -1}), k_pi, 1e-6);
}

TEST(DrawRules, AfterALossTheRocketAndPlanetFadeIntoARockUnderAGrowingBand)
{
    struct Case {
        unsigned q;
        float rocket, planet, glow, rock, band;
    };
    // The expected values fit planet 1 - q/250, rock its complement, glow 0.8 of the planet,
    // rocket (150 - q)/150 and band 0.9 - q/250, each held at 0 below: q 100 gives 1/3, 0.6, 0.48,
    // 0.4, 0.5.
    for (Case c :
         {Case{0, 1, 1, 0.8f, 0, 0.9f}, Case{100, 1.0f / 3, 0.6f, 0.48f, 0.4f, 0.5f},
          Case{150, 0, 0.4f, 0.32f, 0.6f, 0.3f}, Case{224, 0, 0.104f, 0.0832f, 0.896f, 0.004f},
          Case{250, 0, 0, 0, 1, 0}, Case{1000, 0, 0, 0, 1, 0}}) {
        AfterLossLook look = after_loss_look(c.q);
        EXPECT_NEAR(look.rocket_alpha, c.rocket, 1e-5) << c.q;
        EXPECT_NEAR(look.planet_alpha, c.planet, 1e-5) << c.q;
        EXPECT_NEAR(look.glow_alpha, c.glow, 1e-5) << c.q;
        EXPECT_NEAR(look.rock_alpha, c.rock, 1e-5) << c.q;
        EXPECT_NEAR(look.band_bottom, c.band, 1e-5) << c.q;
    }
}

TEST(DrawRules, ABurstOnTheBoardStepsThroughItsPicturesInWholeTicks)
{
    // Ages 6 to 19, the last age a burst is drawn at: (age - 6) * 5 / 7.
    const unsigned frames[] = {0, 0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 7, 8, 8};
    // Age 13, for instance: (13 - 6) * 5 / 7 = 5, entry 7.
    for (unsigned age = k_burst_fade_ticks; age < 20; ++age)
        EXPECT_EQ(burst_frame(age), frames[age - k_burst_fade_ticks]) << age;
}

TEST(DrawRules, TheShipsBallsRiseAsTheyLoadAndSinkAfterASwap)
{
    PlayWorld world;
    Shooter& shooter = *world.shooter;
    shooter.init(1);
    world.run_until_tick(201);  // one tick after the first load at 200
    shooter.place_ship_balls(0.4f);
    EXPECT_NEAR(g_shooter_state.current.pos.y, 0.035f, 1e-6);
    EXPECT_NEAR(g_shooter_state.current.pos.x, 0.4f, 1e-6);
    EXPECT_NEAR(g_shooter_state.next.pos.y, 0.03f, 1e-6);
    world.run_until_tick(230);
    shooter.place_ship_balls(0.4f);
    EXPECT_NEAR(g_shooter_state.current.pos.y, 0.13f, 1e-6);
    // One tick after this swap the next ball stands at 0.125 and the current one is back at the
    // start of its rise, 0.035.
    shooter.mouse_down(3, Vec2{0.4f, 0.5f});
    shooter.step();
    shooter.place_ship_balls(0.4f);
    EXPECT_NEAR(g_shooter_state.next.pos.y, 0.03f + 0.1f * 0.95f, 1e-6);
    EXPECT_NEAR(g_shooter_state.current.pos.y, 0.035f, 1e-6);
}

}  // namespace
