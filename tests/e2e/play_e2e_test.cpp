// A player's road through the real game: the title, the menu, the
// instructions before the first game, a game with the mouse and the keys,
// the pause menu, back to the menu and out.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <thread>

#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

void wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The mean brightness of a window region given in world units.
double brightness(XClient& x, const Image& image, const Vec2& lo, const Vec2& hi)
{
    Rgb mean = mean_of(image, x.screen_box(lo, hi));
    return (mean.r + mean.g + mean.b) / 3.0;
}

bool has_magenta(XClient& x, const Image& image, const Vec2& lo, const Vec2& hi)
{
    return count_pixels(image, x.screen_box(lo, hi),
                        [](const Rgb& c) { return c.r > 200 && c.b > 200 && c.g < 60; }) > 0;
}

int differing_pixels(XClient& x, const Image& a, const Image& b, const Vec2& lo, const Vec2& hi)
{
    return count_differing(a, b, x.screen_box(lo, hi), 40);
}

bool sound_was_heard(const std::string& path)
{
    std::string raw = read_file(path);
    const int16_t* samples = reinterpret_cast<const int16_t*>(raw.data());
    for (std::size_t i = 0; i < raw.size() / 2; ++i)
        if (samples[i] > 1000 || samples[i] < -1000)
            return true;
    return false;
}

TEST(PlayerRoad, FromTheTitleThroughAGameAndOut)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    // A windowed start; the instructions come before the first game.
    const std::string options = write_saved_options(home.path(), "0\n6\n6\n1\n");
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane", 60));
    EXPECT_EQ(x.window().width, 800);
    EXPECT_EQ(x.window().height, 600);

    wait(1);
    keep_screenshot(x.screenshot(), "road_1_title");
    x.click_world(Vec2{0.2f, 0.5f}, 1);  // a click skips the title
    // The menu ignores clicks until it has faded in: wait for its planets
    // (the Normal one bright, the high-score one red), then half a second.
    auto menu_shown = [&x](const Image& image) {
        int lit = 0, red = 0, total = 0;
        for (float dx = -0.05f; dx < 0.05f; dx += 0.01f)
            for (float dy = -0.05f; dy < 0.05f; dy += 0.01f, ++total) {
                int px, py;
                x.world_to_screen(Vec2{0.25f + dx, 0.55f + dy}, &px, &py);
                Rgb earth = image.at(px, py);
                lit += earth.r + earth.g + earth.b > 150;
                x.world_to_screen(Vec2{1.05f + dx, 0.25f + dy}, &px, &py);
                Rgb mars = image.at(px, py);
                red += mars.r > mars.b + 40;
            }
        return lit > total * 8 / 10 && red > total * 8 / 10;
    };
    bool shown = false;
    x.wait_for_screen(menu_shown, 30, &shown);
    EXPECT_TRUE(shown);
    wait(0.6);
    keep_screenshot(x.screenshot(), "road_2_menu");
    x.click_world(Vec2{0.25f, 0.55f}, 1);  // the Normal planet: a one-second zoom
    wait(1.8);
    keep_screenshot(x.screenshot(), "road_3_instructions");
    EXPECT_EQ(read_file(options), "0\n6\n6\n0\n");  // shown once, then saved off
    x.click_world(Vec2{0.9925f, 0.15f}, 1);         // the instructions' button

    // The first ball is loaded 4 s into the level; then the ship follows the
    // mouse with its ball in the cradle.
    x.move_to_world(Vec2{0.5f, 0.5f});
    wait(5);
    Image left = x.screenshot();
    keep_screenshot(left, "road_4_playing");
    x.move_to_world(Vec2{1.0f, 0.5f});
    wait(0.5);
    Image right = x.screenshot();
    keep_screenshot(right, "road_5_ship_moved");
    EXPECT_GT(differing_pixels(x, left, right, Vec2{0.42f, 0.0f}, Vec2{0.58f, 0.04f}), 100);
    EXPECT_GT(differing_pixels(x, left, right, Vec2{0.92f, 0.0f}, Vec2{1.08f, 0.04f}), 100);
    EXPECT_TRUE(has_magenta(x, right, Vec2{0.015f, 0.015f}, Vec2{0.1f, 0.09f}));

    x.click(1);  // a shot
    wait(0.5);
    const Vec2 field_lo{0.05f, 0.2f}, field_hi{1.28f, 0.85f};
    const double playing = brightness(x, x.screenshot(), field_lo, field_hi);
    x.press_key("Escape");
    wait(0.7);
    Image paused = x.screenshot();
    keep_screenshot(paused, "road_6_paused");
    const double dimmed = brightness(x, paused, field_lo, field_hi);
    EXPECT_LT(dimmed, 0.8 * playing);
    EXPECT_GT(dimmed, 0.4 * playing);

    x.click_world(Vec2{2.0f / 3, 0.4f}, 1);  // "Exit" of the pause menu
    wait(1.5);                               // the zoom back out of the planet
    keep_screenshot(x.screenshot(), "road_7_back_in_the_menu");
    EXPECT_TRUE(game.running());
    x.click_world(Vec2{1.29f, 0.965f}, 1);  // "Exit" of the main menu, top right
    int status = -1;
    ASSERT_TRUE(game.wait_exit(20, &status));
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(sound_was_heard(game.audio_path()));
}

TEST(PlayerRoad, InterruptAndTerminateEndTheGameLikeExitAndKeepItsFiles)
{
    Xvfb xvfb(1280, 1024);
    TempDir work;
    ASSERT_TRUE(link_game_data(work.path()));
    for (int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        TempDir home;
        // Every saved file there, so that a whole run writes nothing to the log.
        const std::string options = write_saved_options(home.path(), "0\n7\n3\n0\n");
        const std::string folder = home.path() + "/Documents/Quorvane";
        const std::string table = "120\tAda\n0\t---------------\n0\t---------------\n"
                                  "0\t---------------\n0\t---------------\n";
        for (const char* name : {"easy", "normal", "hard"})
            write_file(folder + "/high_scores_" + name + ".dat", table);
        write_file(folder + "/players.dat", "0\nAda\n");
        GameProcess game({xvfb.display(), home.path(), work.path(), {}});
        XClient x(xvfb.display());
        ASSERT_TRUE(x.wait_for_window("Quorvane", 60));
        game.send_signal(number);
        int status = -1;
        ASSERT_TRUE(game.wait_exit(30, &status));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(read_file(options), "0\n7\n3\n0\n");
        for (const char* name : {"easy", "normal", "hard"})
            EXPECT_EQ(read_file(folder + "/high_scores_" + name + ".dat"), table) << name;
        EXPECT_EQ(read_file(folder + "/players.dat"), "0\nAda\n");
        EXPECT_EQ(read_file(game.log_path()), "");
    }
}

TEST(PlayerRoad, ClosingTheWindowDoesNothing)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane", 60));
    x.close_window();
    wait(1.5);
    EXPECT_TRUE(game.running());
}

}  // namespace
