// The main menu in the real game with real X input: the menu after the
// title, a planet that zooms into a game, the high-score panel, a new
// player typed on the keyboard, the options panel with a volume and both
// display modes, and "Exit".
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "game.h"
#include "harness/browser_stand_in.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

void wait(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Waits up to timeout seconds for the file to hold the text.
bool file_becomes(const std::string& path, const std::string& text, double timeout)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < deadline) {
        if (file_exists(path) && read_file(path) == text)
            return true;
        wait(0.05);
    }
    return false;
}

// The share of the pixels of a world rectangle that pass the test.
double share(XClient& x, const Image& image, const Vec2& lo, const Vec2& hi,
             const std::function<bool(const Rgb&)>& wanted)
{
    PixelBox box = x.screen_box(lo, hi);
    int total = (box.x1 - box.x0) * (box.y1 - box.y0);
    return total > 0 ? double(count_pixels(image, box, wanted)) / total : 0;
}

// The earth's seas, land and clouds: more blue and green than red.
bool earthy(const Rgb& c)
{
    return c.b + c.g > 2 * c.r + 40;
}
bool lit(const Rgb& c)
{
    return c.r + c.g + c.b > 150;
}
bool reddish(const Rgb& c)
{
    return c.r > c.b + 40;
}
bool magenta(const Rgb& c)
{
    return c.r > 200 && c.b > 200 && c.g < 60;
}

int differing_pixels(XClient& x, const Image& a, const Image& b, const Vec2& lo, const Vec2& hi)
{
    return count_differing(a, b, x.screen_box(lo, hi), 60);
}

// The home view: the Normal planet bright and the high-score planet red.
bool home_view(XClient& x, const Image& image)
{
    return share(x, image, Vec2{0.2f, 0.5f}, Vec2{0.3f, 0.6f}, lit) > 0.8 &&
           share(x, image, Vec2{1.0f, 0.2f}, Vec2{1.1f, 0.3f}, reddish) > 0.8;
}

// One game with its own X server and folders; the user folder is made
// beforehand when an options file is given.
class MenuRoad : public ::testing::Test {
protected:
    void start(const std::string& options_file, const std::map<std::string, std::string>& env = {})
    {
        ASSERT_TRUE(link_game_data(work.path()));
        if (!options_file.empty())
            write_saved_options(home.path(), options_file);
        game = std::make_unique<GameProcess>(
            GameLaunch{xvfb.display(), home.path(), work.path(), env});
        x = std::make_unique<XClient>(xvfb.display());
        ASSERT_TRUE(x->wait_for_window("Quorvane", 60));
    }
    std::string folder() const { return home.file("Documents/Quorvane"); }

    // A click skips the title; the menu has faded in when the Normal
    // planet shows.
    Image to_the_menu(const std::string& name)
    {
        wait(0.5);
        x->click_world(Vec2{0.7f, 0.45f}, 1);
        bool shown = false;
        Image menu = x->wait_for_screen([&](const Image& image) { return home_view(*x, image); },
                                        20, &shown);
        wait(0.6);  // past the fade-in, so clicks count
        menu = x->screenshot();
        keep_screenshot(menu, name);
        EXPECT_TRUE(shown) << "see " << name;
        return menu;
    }

    Xvfb xvfb{1280, 1024};
    TempDir home, work;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<XClient> x;
};

TEST_F(MenuRoad, APlanetZoomsIntoAGameWithTheInstructionsFirstOnAFreshStart)
{
    start("");  // no user folder: full screen, instructions before a game
    EXPECT_EQ(x->window().width, 1280);
    to_the_menu("menu_e2e_fresh_start");
    x->click_world(Vec2{0.25f, 0.55f}, 1);  // the Normal planet
    wait(0.5);
    Image zooming = x->screenshot();
    keep_screenshot(zooming, "menu_e2e_zooming_to_normal");
    // Half way in, the planet's day side fills much of the view.
    EXPECT_FALSE(home_view(*x, zooming));
    EXPECT_GT(share(*x, zooming, Vec2{0.15f, 0.3f}, Vec2{0.5f, 0.8f}, lit), 0.6);
    ASSERT_TRUE(file_becomes(folder() + "/options.dat", "1\n6\n6\n0\n", 10))
        << "the instructions were shown once and the option saved off";
    wait(0.8);
    keep_screenshot(x->screenshot(), "menu_e2e_instructions");
    x->click_world(Vec2{0.9925f, 0.15f}, 1);
    // The play state draws its score in magenta at the lower left.
    bool playing = false;
    Image game_view = x->wait_for_screen(
        [&](const Image& image) {
            return share(*x, image, Vec2{0.015f, 0.015f}, Vec2{0.1f, 0.09f}, magenta) > 0;
        },
        10, &playing);
    keep_screenshot(game_view, "menu_e2e_game");
    EXPECT_TRUE(playing);
    // Behind the game the menu stands on the planet.
    EXPECT_GT(share(*x, game_view, Vec2{0.1f, 0.2f}, Vec2{1.2f, 0.85f}, earthy), 0.4);
    EXPECT_TRUE(game->running());
}

TEST_F(MenuRoad, TheHighScorePanelOpensAndAnyKeyClosesIt)
{
    start("0\n6\n6\n0\n");
    const Image menu = to_the_menu("menu_e2e_before_high_scores");
    x->click_world(Vec2{1.05f, 0.25f}, 1);
    wait(1.4);
    Image scores = x->screenshot();
    keep_screenshot(scores, "menu_e2e_high_scores");
    // Mars fills the view, the tables stand on it.
    EXPECT_GT(share(*x, scores, Vec2{0.2f, 0.2f}, Vec2{1.1f, 0.8f}, reddish), 0.5);
    EXPECT_FALSE(home_view(*x, scores));
    x->press_key("space");
    wait(1.4);
    Image back = x->screenshot();
    keep_screenshot(back, "menu_e2e_after_high_scores");
    EXPECT_TRUE(home_view(*x, back));
    EXPECT_LT(differing_pixels(*x, menu, back, Vec2{0.9f, 0.15f}, Vec2{1.2f, 0.35f}), 200)
        << "the home view again";
}

TEST_F(MenuRoad, ANewPlayerTypedOnTheKeyboard)
{
    start("0\n6\n6\n0\n");
    const Image before = to_the_menu("menu_e2e_before_new_player");
    x->click_world(Vec2{0.45f, 0.1775f}, 1);  // "Change"
    wait(0.8);
    keep_screenshot(x->screenshot(), "menu_e2e_change_player");
    // "New Player", the top row of the list, through the zoom of 2. The
    // list acts on what its last frame showed under the pointer, so a frame
    // comes between the move and the click.
    x->move_to_world(Vec2{0.92667f, 0.53333f});
    wait(0.3);
    x->click(1);
    wait(0.2);
    for (const char* key : {"z", "o", "e", "space", "b"})
        x->press_key(key);
    wait(0.3);
    keep_screenshot(x->screenshot(), "menu_e2e_typing");
    x->press_key("Return");
    EXPECT_TRUE(file_becomes(folder() + "/players.dat", "0\nzoe_b\nPlayer1\n", 10));
    x->press_key("Escape");
    wait(0.8);
    Image after = x->screenshot();
    keep_screenshot(after, "menu_e2e_after_new_player");
    // The label above the alien's face shows the new name.
    EXPECT_GT(differing_pixels(*x, before, after, Vec2{0.37f, 0.215f}, Vec2{0.53f, 0.26f}), 30);
    EXPECT_LT(differing_pixels(*x, before, after, Vec2{0.15f, 0.45f}, Vec2{0.35f, 0.65f}), 200);
}

TEST_F(MenuRoad, TheOptionsPanelRaisesAVolumeAndSwitchesTheDisplayMode)
{
    start("1\n6\n6\n0\n");
    ASSERT_EQ(x->window().width, 1280);
    ASSERT_EQ(x->window().height, 1024);
    to_the_menu("menu_e2e_before_options");
    x->click_world(Vec2{0.45f, 0.08f}, 1);  // "Options"
    wait(0.8);
    keep_screenshot(x->screenshot(), "menu_e2e_options");
    // The panel's points through the zoom of 2 on (0.6, 0.23).
    x->click_world(Vec2{1.26667f, 0.52f}, 1);  // the music volume's raise button
    EXPECT_TRUE(file_becomes(folder() + "/options.dat", "1\n7\n6\n0\n", 10));

    x->click_world(Vec2{1.0567f, 0.352f}, 1);  // "<Windowed>"
    EXPECT_TRUE(file_becomes(folder() + "/options.dat", "0\n7\n6\n0\n", 10));
    wait(1);
    ASSERT_TRUE(x->wait_for_window("Quorvane", 10));
    EXPECT_EQ(x->window().width, 800);
    EXPECT_EQ(x->window().height, 600);
    // Still the options panel, drawn with the reloaded images: the green
    // alien beside it.
    auto alien_shown = [&](const Image& image) {
        return share(*x, image, Vec2{0.1f, 0.4f}, Vec2{0.5f, 0.8f},
                     [](const Rgb& c) { return c.g > c.r + 60 && c.g > c.b + 60; }) > 0.2;
    };
    bool shown = false;
    keep_screenshot(x->wait_for_screen(alien_shown, 10, &shown), "menu_e2e_options_windowed");
    EXPECT_TRUE(shown);

    x->click_world(Vec2{0.7627f, 0.352f}, 1);  // "<Fullscreen>"
    EXPECT_TRUE(file_becomes(folder() + "/options.dat", "1\n7\n6\n0\n", 10));
    wait(1);
    ASSERT_TRUE(x->wait_for_window("Quorvane", 10));
    EXPECT_EQ(x->window().width, 1280);
    EXPECT_EQ(x->window().height, 1024);
    keep_screenshot(x->wait_for_screen(alien_shown, 10, &shown), "menu_e2e_options_full_screen");
    EXPECT_TRUE(shown);
    x->press_key("Escape");
    wait(0.8);
    Image closed = x->screenshot();
    keep_screenshot(closed, "menu_e2e_after_options");
    EXPECT_TRUE(home_view(*x, closed));
    EXPECT_TRUE(game->running());
}

TEST_F(MenuRoad, TheWebLinkStartsTheBrowserWithNoneOfTheGamesFilesOpen)
{
    BrowserStandIn browser;
    start("0\n6\n6\n0\n", {{"PATH", browser.folder() + ":/usr/bin:/bin"}});
    to_the_menu("menu_e2e_before_web_link");
    x->click_world(Vec2{1.2f, 0.03f}, 1);  // "<Get More Games!>", bottom right
    ASSERT_TRUE(browser.wait_until_run(20));
    EXPECT_EQ(browser.arguments(), std::string(k_web_site_address) + "\n");
    // Not the log, the sound output, the music file or the X connection.
    EXPECT_EQ(browser.descriptors(), "0 1 2\n");
    EXPECT_TRUE(game->running());
}

TEST_F(MenuRoad, ExitEndsTheProgramWithStatusZero)
{
    start("0\n6\n6\n0\n");
    to_the_menu("menu_e2e_before_exit");
    x->click_world(Vec2{1.29f, 0.965f}, 1);  // "Exit", top right
    int status = -1;
    ASSERT_TRUE(game->wait_exit(20, &status));
    EXPECT_EQ(status, 0);
}

}  // namespace
