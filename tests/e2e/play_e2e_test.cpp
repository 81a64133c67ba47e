// A player's road through the real game: the title, the menu, the
// instructions before the first game, a game with the mouse and the keys,
// the pause menu, back to the menu and out.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>

#include "e2e/menu_road.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

bool sound_was_heard(const std::string& path)
{
    std::string raw = read_file(path);
    const int16_t* samples = reinterpret_cast<const int16_t*>(raw.data());
    for (std::size_t i = 0; i < raw.size() / 2; ++i)
        if (samples[i] > 1000 || samples[i] < -1000)
            return true;
    return false;
}

// The bottom strip where the ship stands, around a ship position.
struct ShipPlace {
    float x;
    Vec2 lo() const { return Vec2{x - 0.08f, 0.0f}; }
    Vec2 hi() const { return Vec2{x + 0.08f, 0.04f}; }
    // Inside the ship's cradle, which the loaded ball fills.
    Vec2 cradle_lo() const { return Vec2{x - 0.02f, 0.115f}; }
    Vec2 cradle_hi() const { return Vec2{x + 0.02f, 0.145f}; }
};

TEST(PlayerRoad, FromTheTitleThroughAGameAndOut)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    // A windowed start; the instructions come before the first game.
    const std::string options = write_saved_options(home.path(), "0\n6\n6\n1\n");
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane"));
    EXPECT_EQ(x.window().width, 800);
    EXPECT_EQ(x.window().height, 600);

    ASSERT_TRUE(enter_the_menu(x));  // a click skips the title
    keep_screenshot(x.last_screenshot(), "road_1_menu");
    x.click_world(k_normal_planet, 1);  // the Normal planet: a one-second zoom
    ASSERT_TRUE(x.wait_for_screen(
        "the instructions", [&](const Image& image) { return instructions_shown(x, image); }));
    keep_screenshot(x.last_screenshot(), "road_2_instructions");
    EXPECT_TRUE(file_becomes(options, "0\n6\n6\n0\n"));  // shown once, then saved off
    x.click_world(k_help_button, 1);                     // the instructions' button

    // The ship follows the mouse: from the button's x to 0.5 and to 1.0.
    ASSERT_TRUE(x.wait_for_screen("the game's score", [&](const Image& image) {
        return x.count(image, Vec2{0.015f, 0.015f}, Vec2{0.1f, 0.09f}, magenta) > 0;
    }));
    const ShipPlace left{0.5f}, right{1.0f};
    const Image at_button = x.last_screenshot();
    x.move_to_world(Vec2{left.x, 0.5f});
    ASSERT_TRUE(x.wait_for_screen("the ship to come to the left", [&](const Image& image) {
        return x.differing_pixels(at_button, image, left.lo(), left.hi(), 40) > 100;
    }));
    const Image ship_left = x.last_screenshot();
    keep_screenshot(ship_left, "road_3_playing");
    x.move_to_world(Vec2{right.x, 0.5f});
    ASSERT_TRUE(x.wait_for_screen("the ship to go to the right", [&](const Image& image) {
        return x.differing_pixels(ship_left, image, left.lo(), left.hi(), 40) > 100 &&
               x.differing_pixels(ship_left, image, right.lo(), right.hi(), 40) > 100;
    }));
    const Image ship_right = x.last_screenshot();
    keep_screenshot(ship_right, "road_4_ship_moved");

    // The first ball loads 4 s into the level and fills the cradle, where
    // the picture with the ship on the left shows what lies behind it. A
    // click fires it once it is loaded (clicks before are not remembered):
    // clicking until the cradle is empty again sees the shot leave.
    auto cradle_filled = [&](const Image& image) {
        return x.differing_pixels(ship_left, image, right.cradle_lo(), right.cradle_hi(), 60) > 100;
    };
    ASSERT_TRUE(x.wait_for_screen("a ball in the ship's cradle", cradle_filled));
    ASSERT_TRUE(x.wait_for_screen("the shot to leave the cradle", [&](const Image& image) {
        if (!cradle_filled(image))
            return true;
        x.click(1);
        return false;
    }));
    const Vec2 field_lo{0.05f, 0.2f}, field_hi{1.28f, 0.85f};
    const double playing = x.brightness(x.last_screenshot(), field_lo, field_hi);
    x.press_key("Escape");
    // The pause menu dims the field and stops it; its "Exit", white, turns
    // yellow under the pointer (a yellow-green ball behind it stays as it
    // was).
    ASSERT_TRUE(x.wait_for_screen("the field dimmed by the pause", [&](const Image& image) {
        return x.brightness(image, field_lo, field_hi) < 0.8 * playing;
    }));
    const Image paused = x.last_screenshot();
    keep_screenshot(paused, "road_5_paused");
    EXPECT_GT(x.brightness(paused, field_lo, field_hi), 0.4 * playing);
    const Vec2 pause_exit{2.0f / 3, 0.4f};
    const PixelBox exit_box = x.screen_box(Vec2{0.6f, 0.38f}, Vec2{0.73f, 0.43f});
    ASSERT_TRUE(
        x.hover_until("the pause menu's \"Exit\" to light", pause_exit, [&](const Image& image) {
            int turned = 0;
            for (int py = exit_box.y0; py < exit_box.y1; ++py)
                for (int px = exit_box.x0; px < exit_box.x1; ++px)
                    turned += white(paused.at(px, py)) && yellow(image.at(px, py));
            return turned > 30;
        }));

    x.click(1);  // "Exit" of the pause menu: the zoom back out of the planet
    ASSERT_TRUE(menu_takes_input(x));
    keep_screenshot(x.last_screenshot(), "road_6_back_in_the_menu");
    EXPECT_TRUE(game.running());
    x.click_world(k_menu_exit, 1);
    int status = -1;
    ASSERT_TRUE(game.wait_exit(k_patience, &status));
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
        ASSERT_TRUE(x.wait_for_window("Quorvane"));
        game.send_signal(number);
        int status = -1;
        ASSERT_TRUE(game.wait_exit(k_patience, &status));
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
    ASSERT_TRUE(x.wait_for_window("Quorvane"));
    x.close_window();
    // The game handles its events in order: once the menu that comes after
    // the close request takes input, the request has been handled.
    ASSERT_TRUE(enter_the_menu(x));
    EXPECT_TRUE(game.running());
}

}  // namespace
