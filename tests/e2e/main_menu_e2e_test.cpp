// The main menu in the real game with real X input: the menu after the
// title, a planet that zooms into a game, the high-score panel, a new
// player typed on the keyboard, the options panel with a volume and both
// display modes, and "Exit".
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/menu_road.h"
#include "game_web_site.h"
#include "harness/browser_stand_in.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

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
        ASSERT_TRUE(x->wait_for_window("Quorvane"));
    }
    std::string folder() const { return home.file("Documents/Quorvane"); }

    // Past the title into a menu that takes input; its picture is kept.
    Image to_the_menu(const std::string& name)
    {
        EXPECT_TRUE(enter_the_menu(*x));
        keep_screenshot(x->last_screenshot(), name);
        return x->last_screenshot();
    }

    // Points the pointer at a world point until the picture passes the
    // test, so that the next click lands where the game reacts to it.
    void point_at(const std::string& what, const Vec2& world,
                  const std::function<bool(const Image&)>& lit_up)
    {
        ASSERT_TRUE(x->hover_until(what, world, lit_up));
    }

    Xvfb xvfb{1280, 1024};
    TempDir home, work;
    std::unique_ptr<GameProcess> game;
    std::unique_ptr<XClient> x;
};

// A frame of the zoom, with how long after the click it was seen at most.
struct ZoomFrame {
    double seconds_after_click;
    ZoomFit fit;
};

TEST_F(MenuRoad, APlanetZoomsIntoAGameWithTheInstructionsFirstOnAFreshStart)
{
    start("");  // no user folder: full screen, instructions before a game
    EXPECT_EQ(x->window().width, 1280);
    to_the_menu("menu_e2e_fresh_start");
    // The pointer over the Normal planet lights its label; that picture is
    // what the zoom magnifies, the pointer staying where it is.
    const Vec2 normal_label_lo{0.17f, 0.71f}, normal_label_hi{0.33f, 0.76f};
    point_at("the Normal label to light", k_normal_planet, [&](const Image& image) {
        return x->count(image, normal_label_lo, normal_label_hi, yellow) > 50;
    });
    const Image home_lit = x->last_screenshot();
    const auto clicked = std::chrono::steady_clock::now();
    x->click(1);

    // Every frame until the instructions show is the home view magnified
    // along the zoom: the zoom grows evenly, the centre eases out onto the
    // planet, and no frame is farther on than the time since the click.
    // Only after the zoom's second can the instructions fade in over it.
    std::vector<ZoomFrame> frames;
    ASSERT_TRUE(x->wait_for_screen("the instructions over the planet", [&](const Image& image) {
        const double since =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - clicked).count();
        if (instructions_shown(*x, image))
            return true;
        const ZoomFit fit = fit_planet_zoom(*x, home_lit, image, k_normal_planet);
        frames.push_back(ZoomFrame{since, fit});
        if (fit.progress > 0.2f && fit.progress < 0.8f && fit.match > 0.85)
            keep_screenshot(image, "menu_e2e_zooming_to_normal");
        return false;
    }));
    keep_screenshot(x->last_screenshot(), "menu_e2e_instructions");
    float reached = 0;
    int in_flight = 0;
    for (const ZoomFrame& frame : frames) {
        SCOPED_TRACE(testing::Message() << "a frame seen " << frame.seconds_after_click
                                        << " s after the click fits progress " << frame.fit.progress
                                        << " by " << frame.fit.match);
        if (frame.fit.match < 0.85) {
            EXPECT_GE(frame.seconds_after_click, 1.0) << "a frame off the zoom's curve";
            continue;
        }
        EXPECT_GE(frame.fit.progress, reached - 0.02f);
        EXPECT_LE(frame.fit.progress, frame.seconds_after_click / 1.0 + 0.02);
        reached = std::max(reached, frame.fit.progress);
        in_flight += frame.fit.progress > 0.05f && frame.fit.progress < 0.95f ? 1 : 0;
    }
    if (in_flight == 0)
        std::printf("No frame of the zoom in flight was seen: only their order is checked.\n");
    ASSERT_TRUE(file_becomes(folder() + "/options.dat", "1\n6\n6\n0\n"))
        << "the instructions were shown once and the option saved off";

    point_at("the instructions' button to light", k_help_button, [&](const Image& image) {
        return x->count(image, Vec2{0.86f, 0.13f}, Vec2{1.12f, 0.17f}, yellow) > 200;
    });
    x->click(1);
    // The play state draws its score in magenta at the lower left.
    ASSERT_TRUE(x->wait_for_screen("the game's score", [&](const Image& image) {
        return x->count(image, Vec2{0.015f, 0.015f}, Vec2{0.1f, 0.09f}, magenta) > 0;
    }));
    const Image game_view = x->last_screenshot();
    keep_screenshot(game_view, "menu_e2e_game");
    // Behind the game the menu stands on the planet.
    EXPECT_GT(x->share(game_view, Vec2{0.1f, 0.2f}, Vec2{1.2f, 0.85f}, earthy), 0.4);
    EXPECT_TRUE(game->running());
}

TEST_F(MenuRoad, TheHighScorePanelOpensAndAnyKeyClosesIt)
{
    start("0\n6\n6\n0\n");
    const Image menu = to_the_menu("menu_e2e_before_high_scores");
    x->click_world(k_high_score_planet, 1);
    // Mars fills the view and the panel's "Exit" lights under the pointer:
    // the zoom is over and the panel takes input.
    point_at("the high-score panel's \"Exit\" to light", Vec2{1.2667f, 0.975f},
             [&](const Image& image) {
                 return x->count(image, Vec2{1.2f, 0.95f}, Vec2{1.33f, 1.0f}, yellow) > 30;
             });
    x->move_to_world(k_menu_rest);
    ASSERT_TRUE(x->wait_for_screen(
        "the high scores with the panel's \"Exit\" plain", [&](const Image& image) {
            return x->count(image, Vec2{1.2f, 0.95f}, Vec2{1.33f, 1.0f}, yellow) == 0;
        }));
    const Image scores = x->last_screenshot();
    keep_screenshot(scores, "menu_e2e_high_scores");
    EXPECT_GT(x->share(scores, Vec2{0.2f, 0.2f}, Vec2{1.1f, 0.8f}, reddish), 0.5);
    EXPECT_FALSE(home_view(*x, scores));
    x->press_key("space");
    ASSERT_TRUE(menu_takes_input(*x)) << "the home view again";
    const Image back = x->last_screenshot();
    keep_screenshot(back, "menu_e2e_after_high_scores");
    EXPECT_LT(x->differing_pixels(menu, back, Vec2{0.9f, 0.15f}, Vec2{1.2f, 0.35f}, 60), 200)
        << "the home view again";
}

TEST_F(MenuRoad, ANewPlayerTypedOnTheKeyboard)
{
    start("0\n6\n6\n0\n");
    const Image before = to_the_menu("menu_e2e_before_new_player");
    x->click_world(Vec2{0.45f, 0.1775f}, 1);  // "Change"
    // "New Player", the top row of the list, through the zoom of 2, lights
    // once the panel takes input. The list acts on what its last frame
    // showed under the pointer, so the click waits for that frame.
    const Vec2 new_player{0.92667f, 0.53333f};
    point_at("the list's \"New Player\" to light", new_player, [&](const Image& image) {
        return x->count(image, Vec2{0.8f, 0.5f}, Vec2{1.05f, 0.57f}, yellow) > 50;
    });
    keep_screenshot(x->last_screenshot(), "menu_e2e_change_player");
    x->click(1);
    for (const char* key : {"z", "o", "e", "space", "b"})
        x->press_key(key);
    x->press_key("Return");
    EXPECT_TRUE(file_becomes(folder() + "/players.dat", "0\nzoe_b\nPlayer1\n"));
    keep_screenshot(x->screenshot(), "menu_e2e_typed");
    x->press_key("Escape");
    ASSERT_TRUE(menu_takes_input(*x));
    const Image after = x->last_screenshot();
    keep_screenshot(after, "menu_e2e_after_new_player");
    // The label above the alien's face shows the new name.
    EXPECT_GT(x->differing_pixels(before, after, Vec2{0.37f, 0.215f}, Vec2{0.53f, 0.26f}, 60), 30);
    EXPECT_LT(x->differing_pixels(before, after, Vec2{0.15f, 0.45f}, Vec2{0.35f, 0.65f}, 60), 200);
}

TEST_F(MenuRoad, TheOptionsPanelRaisesAVolumeAndSwitchesTheDisplayMode)
{
    start("1\n6\n6\n0\n");
    ASSERT_EQ(x->window().width, 1280);
    ASSERT_EQ(x->window().height, 1024);
    to_the_menu("menu_e2e_before_options");
    x->click_world(Vec2{0.45f, 0.08f}, 1);  // "Options"
    // The panel's points through the zoom of 2 on (0.6, 0.23); its "Exit"
    // lights once the panel takes input.
    const Vec2 exit_lo{1.2f, 0.91f}, exit_hi{1.33f, 0.97f};
    auto exit_lit = [&](const Image& image) {
        return x->count(image, exit_lo, exit_hi, yellow) > 30;
    };
    point_at("the options panel's \"Exit\" to light", Vec2{1.2667f, 0.94f}, exit_lit);
    keep_screenshot(x->last_screenshot(), "menu_e2e_options");
    x->click_world(Vec2{1.26667f, 0.52f}, 1);  // the music volume's raise button
    EXPECT_TRUE(file_becomes(folder() + "/options.dat", "1\n7\n6\n0\n"));

    // Still the options panel after a mode change, drawn with the reloaded
    // images: the green alien beside it.
    auto alien_shown = [&](const Image& image) {
        return x->share(image, Vec2{0.1f, 0.4f}, Vec2{0.5f, 0.8f},
                        [](const Rgb& c) { return c.g > c.r + 60 && c.g > c.b + 60; }) > 0.2;
    };
    auto window_becomes = [&](int width, int height) {
        return wait_until("a window of " + std::to_string(width) + " x " + std::to_string(height),
                          [&] {
                              return x->wait_for_window("Quorvane", 0) &&
                                     x->window().width == width && x->window().height == height;
                          });
    };
    x->click_world(Vec2{1.0567f, 0.352f}, 1);  // "<Windowed>"
    EXPECT_TRUE(file_becomes(folder() + "/options.dat", "0\n7\n6\n0\n"));
    ASSERT_TRUE(window_becomes(800, 600));
    EXPECT_TRUE(x->wait_for_screen("the options panel in the window", alien_shown));
    keep_screenshot(x->last_screenshot(), "menu_e2e_options_windowed");

    x->click_world(Vec2{0.7627f, 0.352f}, 1);  // "<Fullscreen>"
    EXPECT_TRUE(file_becomes(folder() + "/options.dat", "1\n7\n6\n0\n"));
    ASSERT_TRUE(window_becomes(1280, 1024));
    EXPECT_TRUE(x->wait_for_screen("the options panel full screen", alien_shown));
    keep_screenshot(x->last_screenshot(), "menu_e2e_options_full_screen");
    // The panel still takes input after both changes.
    point_at("the options panel's \"Exit\" to light again", Vec2{1.2667f, 0.94f}, exit_lit);
    x->press_key("Escape");
    ASSERT_TRUE(menu_takes_input(*x));
    keep_screenshot(x->last_screenshot(), "menu_e2e_after_options");
    EXPECT_TRUE(game->running());
}

TEST_F(MenuRoad, TheWebLinkStartsTheBrowserWithNoneOfTheGamesFilesOpen)
{
    BrowserStandIn browser;
    start("0\n6\n6\n0\n", {{"PATH", browser.folder() + ":/usr/bin:/bin"}});
    to_the_menu("menu_e2e_before_web_link");
    x->click_world(Vec2{1.2f, 0.03f}, 1);  // "<Get More Games!>", bottom right
    ASSERT_TRUE(browser.wait_until_run());
    EXPECT_EQ(browser.arguments(), std::string(k_web_site_address) + "\n");
    // Not the log, the sound output, the music file or the X connection.
    EXPECT_EQ(browser.descriptors(), "0 1 2\n");
    EXPECT_TRUE(game->running());
}

TEST_F(MenuRoad, ExitEndsTheProgramWithStatusZero)
{
    start("0\n6\n6\n0\n");
    to_the_menu("menu_e2e_before_exit");
    x->click_world(k_menu_exit, 1);
    int status = -1;
    ASSERT_TRUE(game->wait_exit(k_patience, &status));
    EXPECT_EQ(status, 0);
}

}  // namespace
