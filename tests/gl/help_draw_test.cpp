// The instructions screen drawn with the real data: pixels read back from
// frames at chosen moments, and the frames kept as test artefacts.
#include "help.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "harness/gl_window.h"
#include "harness/held_clock.h"
#include "harness/x_client.h"
#include "play/play_world.h"
#include "util_draw.h"

namespace {

constexpr float k_pi = 3.14159265f;
constexpr float k_w = 0.62166664f;  // every cell's width

// A flat light grey backdrop in place of the main menu, so that the dimming
// and the panels can be read as numbers.
class GreyBackdrop : public State {
public:
    void draw() override { draw_rect(Vec2{0, 0}, Vec2{4.0f / 3, 1}, Color{0.8f, 0.8f, 0.8f, 1}); }
};

class HelpDrawTest : public ::testing::Test {
protected:
    HelpDrawTest() : window(GlWindow::shared()), world(true)
    {
        world.states.states[STATE_MENU] = &backdrop;
        world.states.states[STATE_HELP] = &help;
        world.states.current = STATE_HELP;
        help.init(0);
    }

    // The frame t seconds after the screen was entered. The screen reads
    // the clock as it draws: held, it shows that moment however long the
    // drawing takes.
    Image frame(float t, const std::string& name = "")
    {
        const HeldClock clock(SDL_GetTicks());
        window.clear();
        help.start_time = seconds() - t;
        help.draw();
        window.screen().draw_bars();
        Image image = window.read_pixels();
        if (!name.empty())
            keep_screenshot(image, "help_" + name);
        return image;
    }
    Rgb at(const Image& image, const Vec2& p)
    {
        int x = 0, y = 0;
        window.world_to_pixel(p, &x, &y);
        return image.at(x, y);
    }
    // The mean colour of a ball's upper half, clear of the track through
    // its centre and of its shine's brightest spot.
    Rgb ball_color(const Image& image, const Vec2& centre)
    {
        const float h = 0.008f;
        const Vec2 p{centre.x, centre.y + 0.018f};
        int x0, y0, x1, y1;
        window.world_to_pixel(Vec2{p.x - h, p.y + h}, &x0, &y0);
        window.world_to_pixel(Vec2{p.x + h, p.y - h}, &x1, &y1);
        return image.mean(x0, y0, x1 - x0, y1 - y0);
    }
    // Pixels of the region lo..hi for which the test holds.
    template <typename Test>
    int count(const Image& image, const Vec2& lo, const Vec2& hi, Test test)
    {
        return count_pixels(image, window.pixel_box(lo, hi), test);
    }
    int changed(const Image& a, const Image& b, const Vec2& lo, const Vec2& hi)
    {
        return count_differing(a, b, window.pixel_box(lo, hi), 40);
    }

    GlWindow& window;
    PlayWorld world;
    GreyBackdrop backdrop;
    Help help;
};

// The two ball colours, bright beside the dark blue panels.
bool green_ball(const Rgb& c)
{
    return c.g > 150 && c.g > c.b + 60;
}
bool blue_ball(const Rgb& c)
{
    return c.b > 180 && c.b > c.r + 60;
}
bool bright(const Rgb& c)
{
    return c.r > 180 && c.g > 180 && c.b > 180;
}
bool yellow(const Rgb& c)
{
    return c.r > 180 && c.g > 180 && c.b < 90;
}

void expect_color(const Rgb& c, int r, int g, int b, int tolerance)
{
    EXPECT_NEAR(c.r, r, tolerance);
    EXPECT_NEAR(c.g, g, tolerance);
    EXPECT_NEAR(c.b, b, tolerance);
}

TEST_F(HelpDrawTest, OnEntryTheMenuShowsUndimmedThenTheScreenFadesIn)
{
    window.clear();
    backdrop.draw();
    const Image base = window.read_pixels();
    const Image entry = frame(0, "entry");
    const Image half = frame(0.1f, "fading_in");
    const Image shown = frame(0.5f, "faded_in");

    // At the moment of entry next to nothing shows (the tracks' arrows take
    // their own half alpha, faint on grey).
    EXPECT_LT(changed(entry, base, Vec2{0, 0}, Vec2{4.0f / 3, 1}), 100);
    // A margin of bare overlay, and a corner of the move cell that nothing
    // of its illustration reaches: 0.8 grey under 0.8 a black, then the
    // panel (0, 0.15, 0.3) at 0.9 a.
    const Vec2 margin{0.015f, 0.5f}, panel{0.05f, 0.86f};
    expect_color(at(entry, margin), 204, 204, 204, 6);
    expect_color(at(half, margin), 122, 122, 122, 8);
    expect_color(at(half, panel), 67, 84, 101, 8);
    expect_color(at(shown, margin), 41, 41, 41, 3);
    expect_color(at(shown, panel), 4, 38, 73, 4);
    // The title, white, above the cells.
    EXPECT_GT(count(shown, Vec2{0.5f, 0.9f}, Vec2{0.84f, 0.97f}, bright), 300);
    EXPECT_EQ(changed(entry, base, Vec2{0.5f, 0.9f}, Vec2{0.84f, 0.97f}), 0);
}

TEST_F(HelpDrawTest, TheShipSwingsAndTheBallsAreShotAndSwapped)
{
    // Move: at t = 2 pi the ship is back at the cell's middle, a quarter
    // turn later at the right, a third of the width further.
    const float middle = 0.03f + k_w / 2, right = middle + k_w / 3;
    const Image centred = frame(2 * k_pi, "move_shoot_swap_at_2pi");
    const Image swung = frame(2.5f * k_pi, "move_shoot_swap_at_2.5pi");
    auto not_panel = [](const Rgb& c) {
        return std::abs(c.b - 73) > 30 || std::abs(c.g - 38) > 30;
    };
    const Vec2 box{0.03f, 0.03f};
    const Vec2 body_middle{middle, 0.68f}, body_right{right, 0.68f};
    EXPECT_GT(count(centred, body_middle - box, body_middle + box, not_panel), 400);
    EXPECT_LT(count(centred, body_right - box, body_right + box, not_panel), 50);
    EXPECT_LT(count(swung, body_middle - box, body_middle + box, not_panel), 50);
    EXPECT_GT(count(swung, body_right - box, body_right + box, not_panel), 400);

    // Shoot: the green ball waits on the ship's nose, then flies off.
    const Vec2 nose{0.9925f, 0.71f};
    const Image waiting = frame(0.75f, "shoot_waiting");
    const Image shot = frame(1.1f, "shoot_fired");
    EXPECT_TRUE(green_ball(ball_color(waiting, nose)));
    EXPECT_TRUE(green_ball(ball_color(shot, Vec2{nose.x, nose.y + 0.03f})));
    // The mouse picture beside the ship lights its left button for the shot.
    const Vec2 mouse{0.9925f + 0.1f, 0.75f};
    EXPECT_GT(changed(waiting, shot, mouse - box, mouse + box), 20);
    const Image gone = frame(1.7f, "shoot_gone");
    const Vec2 high{nose.x, nose.y + 0.21f};
    EXPECT_EQ(changed(gone, waiting, high - box, high + box), 0);

    // Swap: green on the nose after the first swap, blue after the second.
    const Vec2 swap_nose{middle, 0.46f};
    EXPECT_TRUE(green_ball(ball_color(frame(0.75f, "swap_green_loaded"), swap_nose)));
    EXPECT_TRUE(blue_ball(ball_color(frame(1.75f, "swap_blue_loaded"), swap_nose)));
}

TEST_F(HelpDrawTest, TheChainRollsInAndBursts)
{
    const float lo_x = 0.6816667f;
    const Image rolling = frame(2.2f, "chain_rolling");
    const Image burst = frame(2.9f, "chain_burst");
    // At u = 2.2 the chain stands at lo.x + 0.36 + 0.06 i on the track.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vec2 ball{lo_x + 0.36f + 0.06f * i, 0.5f};
        EXPECT_TRUE(green_ball(ball_color(rolling, ball)));
        // Burst and risen by 0.15 e - 0.1 e^2.
        EXPECT_FALSE(green_ball(ball_color(burst, ball)));
        EXPECT_FALSE(green_ball(ball_color(burst, Vec2{ball.x, ball.y + 0.054f})));
    }
    // The track runs through the whole cell under its arrows.
    EXPECT_GT(count(rolling, Vec2{lo_x + 0.01f, 0.49f}, Vec2{lo_x + 0.2f, 0.51f}, bright), 30);
}

TEST_F(HelpDrawTest, TheBlackHoleSwallowsTheChainAndTheRocketReachesThePlanet)
{
    const Image rolling = frame(2.0f, "black_hole_rolling");
    const Image arrived = frame(4.0f, "black_hole_rocket_arrived");
    const Image exploding = frame(4.2f, "black_hole_planet_exploding");
    // At u = 2 the front balls (blue) are near the hole, the rear ones green.
    EXPECT_TRUE(blue_ball(ball_color(rolling, Vec2{0.51f, 0.15f})));
    EXPECT_TRUE(green_ball(ball_color(rolling, Vec2{0.33f, 0.15f})));
    // At u = 4 they are all gone and the rocket has left its start.
    EXPECT_FALSE(blue_ball(ball_color(arrived, Vec2{0.51f, 0.15f})));
    const Vec2 box{0.025f, 0.025f};
    const Vec2 start{0.13f, 0.24f};
    EXPECT_GT(changed(rolling, arrived, start - box, start + box), 100);
    // The explosion grows on the planet's left side.
    const Vec2 blast{0.55f, 0.24f};
    EXPECT_GT(changed(arrived, exploding, blast - box, blast + box), 100);
}

TEST_F(HelpDrawTest, TextsStayInTheirCellsAndTheButtonLightsUnderThePointer)
{
    const Image plain = frame(0.5f, "texts_and_button");
    // The black-hole cell's two lines, and nothing in the gap beside it.
    EXPECT_GT(count(plain, Vec2{0.04f, 0.028f}, Vec2{0.64f, 0.05f}, bright), 200);
    EXPECT_GT(count(plain, Vec2{0.04f, 0.058f}, Vec2{0.64f, 0.08f}, bright), 200);
    EXPECT_EQ(count(plain, Vec2{0.652f, 0.02f}, Vec2{0.681f, 0.88f}, bright), 0);
    EXPECT_EQ(count(plain, Vec2{1.304f, 0.02f}, Vec2{4.0f / 3, 0.88f}, bright), 0);

    const Vec2 lo = help.button.pos, hi = help.button.pos + help.button.size;
    EXPECT_GT(count(plain, lo, hi, bright), 300);
    EXPECT_EQ(count(plain, lo, hi, yellow), 0);
    help.mouse_move(0.5f * (lo + hi));
    const Image lit = frame(0.5f, "button_hovered");
    EXPECT_GT(count(lit, lo, hi, yellow), 300);
}

}  // namespace
