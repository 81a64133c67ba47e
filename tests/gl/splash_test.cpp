/*
 * Tests the splash screen: the fade curve of splash_alpha on its own, then a Splash entered in a
 * PlayWorld's state table, where a click or the first frame after two seconds moves the table to
 * the menu.
 */
#include "splash.h"

#include <gtest/gtest.h>

#include "harness/gl_window.h"
#include "harness/x_client.h"
#include "play/play_world.h"

namespace {

TEST(Splash, FadesInHoldsAndFadesOutOverTwoSeconds)
{
    struct Case {
        float t, alpha;
    };
    // The cases trace a linear rise to 1 over the first half second, a hold until 1.5 s, a fall
    // back to 0 at 2 s, and 0 ever after.
    for (Case c : {Case{0, 0}, Case{0.25f, 0.5f}, Case{0.5f, 1}, Case{1.0f, 1}, Case{1.5f, 1},
                   Case{1.75f, 0.5f}, Case{2.0f, 0}, Case{2.01f, 0}, Case{30, 0}})
        EXPECT_FLOAT_EQ(splash_alpha(c.t), c.alpha) << c.t;
}

class SplashTest : public ::testing::Test {
protected:
    SplashTest() : window(GlWindow::shared()), world(true)
    {
        world.states.states[STATE_SPLASH] = &splash;
        world.states.current = STATE_SPLASH;
        splash.init();
    }
    // The splash member is destroyed before the world, so its slot is cleared first.
    ~SplashTest() override { world.states.states[STATE_SPLASH] = nullptr; }

    GlWindow& window;
    PlayWorld world;
    Splash splash;
};

TEST_F(SplashTest, AnyClickGoesToTheMenuAtOnceAndKeysDoNothing)
{
    splash.key_down(SDL_keysym{0, SDLK_ESCAPE, KMOD_NONE, 27});
    EXPECT_EQ(world.states.current, STATE_SPLASH);
    splash.mouse_down(3, Vec2{0.1f, 0.1f});
    EXPECT_EQ(world.states.current, STATE_MENU);
    EXPECT_EQ(world.menu.inits, 1);
}

TEST_F(SplashTest, TheFrameAfterTwoSecondsGoesToTheMenuAndShowsNothing)
{
    window.clear();
    // One second in lies inside the hold, where the name shows at full brightness.
    splash.start_time = seconds() - 1;
    splash.draw();
    Image shown = window.read_pixels();
    keep_screenshot(shown, "splash_at_one_second");
    EXPECT_EQ(world.states.current, STATE_SPLASH);
    int x, y;
    window.world_to_pixel(Vec2{2.0f / 3, 0.41f}, &x, &y);
    bool lit = false;
    // Any bright pixel within 200 pixels either side of the point on that row counts.
    for (int dx = -200; dx <= 200; ++dx)
        lit = lit || shown.at(x + dx, y).r > 200;
    EXPECT_TRUE(lit) << "the name is drawn in white";

    window.clear();
    Image empty = window.read_pixels();
    // At 2.5 s the draw switches state and draws nothing, so the buffer must equal the freshly
    // cleared one.
    splash.start_time = seconds() - 2.5f;
    splash.draw();
    EXPECT_EQ(world.states.current, STATE_MENU);
    Image last = window.read_pixels();
    EXPECT_EQ(last.rgb, empty.rgb);
}

}  // namespace
