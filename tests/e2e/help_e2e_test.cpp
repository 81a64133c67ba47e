// The instructions through the real game: opened from the main menu's
// "Help" button, unmoved by keys and stray clicks, left with its "Exit"
// button back into the menu.
#include <gtest/gtest.h>

#include "e2e/menu_road.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

// Inside the instructions' button, and its box.
const Vec2 k_button_lo{0.86f, 0.13f}, k_button_hi{1.12f, 0.17f};

TEST(HelpRoad, FromTheMenuIntoTheInstructionsAndBack)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    write_saved_options(home.path(), "0\n6\n6\n0\n");  // windowed
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane"));

    ASSERT_TRUE(enter_the_menu(x));
    const Image menu = x.last_screenshot();
    keep_screenshot(menu, "help_road_1_menu");
    ASSERT_FALSE(instructions_shown(x, menu));

    x.click_world(k_menu_help, 1);
    ASSERT_TRUE(x.wait_for_screen(
        "the instructions", [&](const Image& image) { return instructions_shown(x, image); }));
    const Image help = x.last_screenshot();
    keep_screenshot(help, "help_road_2_instructions");
    EXPECT_GT(x.count(help, k_button_lo, k_button_hi, white), 200);

    // Keys and clicks beside the button leave the screen as it is. The
    // game handles its input in order, so once the button lights under the
    // pointer that comes after them, they have all been handled.
    x.press_key("Escape");
    x.press_key("Return");
    x.press_key("a");
    x.click_world(Vec2{0.3f, 0.15f}, 1);
    x.click_world(Vec2{1.2f, 0.25f}, 3);
    x.click_world(Vec2{k_help_button.x, 0.23f}, 1);
    ASSERT_TRUE(x.hover_until("the button to light under the pointer", k_help_button,
                              [&](const Image& image) {
                                  return x.count(image, k_button_lo, k_button_hi, yellow) > 200;
                              }));
    const Image still = x.last_screenshot();
    keep_screenshot(still, "help_road_3_after_keys_and_stray_clicks");
    EXPECT_TRUE(instructions_shown(x, still));

    x.click(1);
    ASSERT_TRUE(menu_takes_input(x)) << "back in the menu";
    const Image again = x.last_screenshot();
    keep_screenshot(again, "help_road_4_back_in_the_menu");
    EXPECT_FALSE(instructions_shown(x, again));
    EXPECT_TRUE(game.running());

    // The menu works as before: its "Exit" ends the game.
    x.click_world(k_menu_exit, 1);
    int status = -1;
    ASSERT_TRUE(game.wait_exit(k_patience, &status));
    EXPECT_EQ(status, 0);
}

}  // namespace
