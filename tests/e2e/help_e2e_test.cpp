// The instructions through the real game: opened from the main menu's
// "Help" button, unmoved by keys and stray clicks, left with its "Exit"
// button back into the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

// Inside the main menu's "Help" and "Exit" buttons, whose upper-right
// corners stand at (4/3 - 0.01, 0.89) and (4/3 - 0.01, 0.99).
const Vec2 k_menu_help{1.28f, 0.87f};
const Vec2 k_menu_exit{1.29f, 0.97f};
// The instructions' button at the lower-right cell's centre, and corners of
// three cells that their illustrations never reach.
const Vec2 k_help_button{0.9925f, 0.15f};
const Vec2 k_button_lo{0.86f, 0.13f}, k_button_hi{1.12f, 0.17f};
const Vec2 k_empty_panels[] = {{0.05f, 0.86f}, {0.7f, 0.86f}, {0.05f, 0.56f}};

void wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

Rgb pixel(XClient& x, const Image& image, const Vec2& world)
{
    int px = 0, py = 0;
    x.world_to_screen(world, &px, &py);
    return image.at(px, py);
}

// The dark blue panels of the cells, faded in, over whatever the menu shows.
bool instructions_shown(XClient& x, const Image& image)
{
    for (const Vec2& point : k_empty_panels) {
        Rgb c = pixel(x, image, point);
        if (std::abs(c.r - 4) > 12 || std::abs(c.g - 38) > 12 || std::abs(c.b - 73) > 12)
            return false;
    }
    return true;
}

template <typename Test>
int count(XClient& x, const Image& image, const Vec2& lo, const Vec2& hi, Test test)
{
    return count_pixels(image, x.screen_box(lo, hi), test);
}

bool white(const Rgb& c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool yellow(const Rgb& c)
{
    return c.r > 200 && c.g > 200 && c.b < 90;
}

TEST(HelpRoad, FromTheMenuIntoTheInstructionsAndBack)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    write_saved_options(home.path(), "0\n6\n6\n0\n");  // windowed
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane", 60));

    wait(1);
    x.click_world(Vec2{0.2f, 0.5f}, 1);  // past the title
    // The menu takes clicks once it has faded in: its "Help" fully white.
    const Vec2 help_lo{1.24f, 0.85f}, help_hi{1.32f, 0.885f};
    bool faded_in = false;
    x.wait_for_screen([&](const Image& i) { return count(x, i, help_lo, help_hi, white) > 100; },
                      30, &faded_in);
    ASSERT_TRUE(faded_in);
    wait(0.5);
    const Image menu = x.screenshot();
    keep_screenshot(menu, "help_road_1_menu");
    ASSERT_FALSE(instructions_shown(x, menu));

    x.click_world(k_menu_help, 1);
    bool shown = false;
    Image help =
        x.wait_for_screen([&](const Image& i) { return instructions_shown(x, i); }, 10, &shown);
    keep_screenshot(help, "help_road_2_instructions");
    ASSERT_TRUE(shown);
    EXPECT_GT(count(x, help, k_button_lo, k_button_hi, white), 200);

    // Keys and clicks beside the button leave the screen as it is.
    x.press_key("Escape");
    x.press_key("Return");
    x.press_key("a");
    x.click_world(Vec2{0.3f, 0.15f}, 1);
    x.click_world(Vec2{1.2f, 0.25f}, 3);
    x.click_world(Vec2{k_help_button.x, 0.23f}, 1);
    wait(1);
    Image still = x.screenshot();
    keep_screenshot(still, "help_road_3_after_keys_and_stray_clicks");
    EXPECT_TRUE(instructions_shown(x, still));

    // The pointer lights the button.
    x.move_to_world(k_help_button);
    bool lit = false;
    Image hovered = x.wait_for_screen(
        [&](const Image& i) { return count(x, i, k_button_lo, k_button_hi, yellow) > 200; }, 5,
        &lit);
    keep_screenshot(hovered, "help_road_4_button_lit");
    EXPECT_TRUE(lit);

    x.click_world(k_help_button, 1);
    bool back = false;
    Image again =
        x.wait_for_screen([&](const Image& i) { return !instructions_shown(x, i); }, 10, &back);
    wait(0.5);
    again = x.screenshot();
    keep_screenshot(again, "help_road_5_back_in_the_menu");
    EXPECT_TRUE(back);
    EXPECT_FALSE(instructions_shown(x, again));
    EXPECT_TRUE(game.running());

    // The menu works as before: its "Exit" ends the game.
    x.click_world(k_menu_exit, 1);
    int status = -1;
    ASSERT_TRUE(game.wait_exit(20, &status));
    EXPECT_EQ(status, 0);
}

}  // namespace
