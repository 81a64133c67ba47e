// A game drawn with the real data: pixels read back from the frame and the
// frames kept as test artefacts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "effects.h"
#include "harness/gl_window.h"
#include "harness/x_client.h"
#include "play/play_world.h"
#include "util_draw.h"

namespace {

// The backdrop the main menu lays behind a game: here a planet picture
// stretched over the field, bright enough to see the dimming on.
class PlanetBackdrop : public State {
public:
    void draw() override { draw_texture(g_textures[TEX_EARTH], 0, 0, 4.0f / 3, 1, 1, 0); }
};

class GameDrawTest : public ::testing::Test {
protected:
    GameDrawTest() : window(GlWindow::shared()), world(true)
    {
        world.states.states[STATE_MENU] = &backdrop;
    }
    ~GameDrawTest() override { world.states.states[STATE_MENU] = nullptr; }

    Shooter& shooter() { return *world.shooter; }

    // Starts a game and runs it to the tick.
    void start(int difficulty, unsigned tick)
    {
        std::srand(unsigned(17 + difficulty));  // the same track on every run
        shooter().init(difficulty + 1);
        world.run_until_tick(tick);
    }
    // Without the texts that float over the field.
    void drop_effects()
    {
        for (Effect* effect : shooter().effects)
            delete effect;
        shooter().effects.clear();
    }

    // One frame of the game as it stands: the clock is held ahead, so that
    // drawing runs no further ticks however long the frame takes.
    Image frame(const std::string& name)
    {
        shooter().clock = 1e9f;
        window.clear();
        shooter().draw();
        window.screen().draw_bars();
        Image image = window.read_pixels();
        keep_screenshot(image, "game_" + name);
        return image;
    }
    // The effect chains alone, as the game draws them last over the field.
    Image effects_only()
    {
        window.clear();
        GlWindow::reset_drawing_state();
        for (Effect* effect : shooter().effects)
            effect->draw();
        return window.read_pixels();
    }
    Image backdrop_only()
    {
        window.clear();
        backdrop.draw();
        return window.read_pixels();
    }
    Rgb at(const Image& image, const Vec2& world_point)
    {
        int x = 0, y = 0;
        window.world_to_pixel(world_point, &x, &y);
        return image.at(x, y);
    }
    // Pixels of the region that differ from the backdrop.
    int changed(const Image& image, const Image& base, const Vec2& lo, const Vec2& hi)
    {
        return count_differing(image, base, window.pixel_box(lo, hi), 24);
    }
    bool has_magenta(const Image& image, const Vec2& lo, const Vec2& hi)
    {
        return count_pixels(image, window.pixel_box(lo, hi),
                            [](const Rgb& c) { return c.r > 200 && c.b > 200 && c.g < 60; }) > 0;
    }

    GlWindow& window;
    PlayWorld world;
    PlanetBackdrop backdrop;
};

TEST_F(GameDrawTest, TheTrackUnrollsDuringTheIntroAtEveryDifficulty)
{
    const Image base = backdrop_only();
    // Above the ship and below the head-up band.
    const Vec2 field_lo{0, 0.2f}, field_hi{4.0f / 3, 0.88f};
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        start(difficulty, 1);
        const std::string name = std::to_string(difficulty);
        frame("intro_tick_1_difficulty_" + name);
        drop_effects();
        Image first = frame("intro_tick_1_difficulty_" + name + "_without_texts");
        world.run_until_tick(100);
        drop_effects();
        Image whole = frame("intro_tick_100_difficulty_" + name);
        // At tick 1 only the first samples of the track show; at tick 100
        // the whole track and both holes (half size 0.08).
        const int first_changed = changed(first, base, field_lo, field_hi);
        const int whole_changed = changed(whole, base, field_lo, field_hi);
        EXPECT_LT(first_changed * 5, whole_changed);
        EXPECT_GT(whole_changed, 8000);
        const Vec2 end = g_shooter_state.path.point_at(g_shooter_state.path.length);
        EXPECT_GT(changed(whole, base, end - Vec2{0.06f, 0.06f}, end + Vec2{0.06f, 0.06f}), 300);
        // The score, magenta, at the bottom left, and the home planet.
        EXPECT_TRUE(has_magenta(whole, Vec2{0.02f, 0.015f}, Vec2{0.1f, 0.09f}));
        EXPECT_GT(changed(whole, base, Vec2{1.13f, 0.92f}, Vec2{1.19f, 0.98f}), 100);
    }
}

TEST_F(GameDrawTest, InPlayTheShipFollowsTheMouseAndShotsFly)
{
    const Image base = backdrop_only();
    start(1, 240);
    world.game->mouse = Vec2{0.95f, 0.5f};
    Ball shot = g_shooter_state.current;
    shot.color = 0;
    shot.pos = Vec2{0.45f, 0.55f};
    shot.size = 0.04f;
    g_shooter_state.shots.push_back(shot);
    Image image = frame("playing_with_a_shot");
    // The ship under the mouse, nothing at the other side of the bottom.
    EXPECT_GT(changed(image, base, Vec2{0.9f, 0.0f}, Vec2{1.0f, 0.06f}), 200);
    EXPECT_EQ(changed(image, base, Vec2{0.4f, 0.0f}, Vec2{0.6f, 0.02f}), 0);
    // The loaded ball stands in the ship's cradle, the shot in the field.
    EXPECT_NEAR(g_shooter_state.current.pos.x, 0.95f, 1e-6);
    Rgb centre = at(image, shot.pos);
    EXPECT_GT(centre.b, centre.r + 60) << centre.r << " " << centre.g << " " << centre.b;
    EXPECT_TRUE(has_magenta(image, Vec2{0.02f, 0.015f}, Vec2{0.1f, 0.09f}));
}

TEST_F(GameDrawTest, PausedTheViewDimsUnderTheMenuAndTheShipIsGone)
{
    const Image base = backdrop_only();
    start(1, 240);
    world.game->mouse = Vec2{0.95f, 0.5f};
    shooter().pause();
    Image image = frame("paused");
    // Where only the backdrop shows, it is darkened to 0.6 of itself.
    const Vec2 probe{0.08f, 0.3f};
    Rgb dim = at(image, probe), bright = at(base, probe);
    EXPECT_NEAR(dim.r, 0.6 * bright.r, 4);
    EXPECT_NEAR(dim.g, 0.6 * bright.g, 4);
    EXPECT_NEAR(dim.b, 0.6 * bright.b, 4);
    // No ship: the bottom right is dimmed backdrop only.
    Rgb under_ship = at(image, Vec2{0.95f, 0.01f}), backdrop_there = at(base, Vec2{0.95f, 0.01f});
    EXPECT_NEAR(under_ship.g, 0.6 * backdrop_there.g, 4);
}

TEST_F(GameDrawTest, AfterALossTheTableAndTheGameOverMenuFadeIn)
{
    const Image base = backdrop_only();
    start(2, 240);
    g_shooter_state.score = 120;
    g_shooter_state.danger = g_shooter_state.shown_danger = 1000;
    shooter().step();
    ASSERT_EQ(shooter().mode, SHOOTER_LOST);
    EXPECT_EQ(shooter().score_rank, 0u);
    world.run_until_tick(shooter().mode_tick + 40);
    Image image = frame("lost");
    // The table's title at the view's centre, scaled 0.3, and "Play Again".
    EXPECT_GT(changed(image, base, Vec2{0.5f, 0.76f}, Vec2{0.84f, 0.82f}), 300);
    EXPECT_GT(changed(image, base, Vec2{0.27f, 0.18f}, Vec2{0.46f, 0.23f}), 200);
    // The band has grown down to 1 - (40 / 250 + 0.1) = 0.74.
    const Vec2 band_probe{0.2f, 0.8f};
    EXPECT_LT(at(image, band_probe).g, at(base, band_probe).g);
}

TEST_F(GameDrawTest, BurstsLeftFromALostGameKeepTheirPictureAcrossAModeChange)
{
    // A game lost and left at once: the effect list steps only in play, so
    // the bursts on the home planet wait for the next game.
    start(1, 240);
    g_shooter_state.danger = g_shooter_state.shown_danger = 1000;
    shooter().step();
    ASSERT_EQ(shooter().mode, SHOOTER_LOST);
    world.run_until_tick(shooter().mode_tick + 40);
    world.states.switch_to(STATE_MENU);
    const Vec2 lo{1.03f, 0.9f}, hi{1.21f, 1.0f};
    window.clear();
    const Image nothing = window.read_pixels();
    const Image before = effects_only();
    keep_screenshot(before, "game_bursts_before_the_mode_change");
    const int burst_pixels = changed(before, nothing, lo, hi);
    ASSERT_GT(burst_pixels, 200);

    // The options panel's mode switch deletes every name and makes new ones.
    const GLuint old_name = g_textures[TEX_EXPLOSION];
    world.game->set_display_mode(800, 600, false);
    ASSERT_NE(g_textures[TEX_EXPLOSION], old_name);

    // The next game: the same bursts, one tick older, in their own picture.
    world.states.switch_to(STATE_SHOOTER, 2);
    const Image after = effects_only();
    keep_screenshot(after, "game_bursts_in_the_next_game");
    EXPECT_LT(changed(after, before, lo, hi) * 5, burst_pixels) << burst_pixels;
}

}  // namespace
