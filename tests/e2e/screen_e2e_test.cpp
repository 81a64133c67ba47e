// The real game on the generated data: the window it opens in each display
// mode, and how it ends when an image is missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "harness/failed_start.h"
#include "harness/game_process.h"
#include "harness/image.h"
#include "harness/temp_dir.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"

namespace {

const Rgb k_black{0, 0, 0};
// The clear colour (0.02, 0, 0.02) in 8 bits.
const Rgb k_clear{5, 0, 5};

bool is(const Rgb& got, const Rgb& want)
{
    return color_distance(got, want) <= 1;
}

TEST(ScreenStart, FullScreenOnATallDesktopHasBarsAboveAndBelowTheField)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    // No options file: full screen is the default.
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane"));
    // 1280 x 1024 is taller than 4:3: the field is 960 pixels high and each
    // bar 32. The title screen leaves the field's edges clear.
    auto letterboxed = [](const Image& screen) {
        for (int column : {10, 640, 1270})
            for (int row : {0, 31, 992, 1023})
                if (!is(screen.at(column, row), k_black))
                    return false;
        for (int column : {10, 1270})
            for (int row : {32, 512, 991})
                if (!is(screen.at(column, row), k_clear))
                    return false;
        return true;
    };
    EXPECT_TRUE(x.wait_for_screen("bars above and below the field", letterboxed));
    keep_screenshot(x.last_screenshot(), "screen_full_screen_1280x1024");
    EXPECT_EQ(x.window().width, 1280);
    EXPECT_EQ(x.window().height, 1024);
    EXPECT_TRUE(game.running());
}

TEST(ScreenStart, WindowOptionOpensAn800x600WindowWithoutBars)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    write_saved_options(home.path(), "0\n6\n6\n1\n");
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(x.wait_for_window("Quorvane"));
    ASSERT_EQ(x.window().width, 800);
    ASSERT_EQ(x.window().height, 600);
    const WindowBox box = x.window();
    // The clear colour reaches every edge of the window.
    auto unbarred = [&box](const Image& screen) {
        const int points[][2] = {{0, 0},   {799, 0},   {0, 599}, {799, 599},
                                 {400, 0}, {400, 599}, {0, 300}, {799, 300}};
        for (const auto& point : points)
            if (!is(screen.at(box.x + point[0], box.y + point[1]), k_clear))
                return false;
        return true;
    };
    EXPECT_TRUE(x.wait_for_screen("the clear colour at every edge", unbarred));
    keep_screenshot(x.last_screenshot(), "screen_window_800x600");
    EXPECT_TRUE(game.running());
}

TEST(ScreenStart, MissingBallFrameEndsTheStartNamingItsPath)
{
    Xvfb xvfb(1280, 1024);
    TempDir home, work;
    // A copy of the data made of links, without one ball frame.
    ASSERT_TRUE(link_game_data_but(work.path(), "images/flat_green_v_10.png"));

    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    EXPECT_TRUE(ends_with_log_line(game, "EE: src/util:[0-9]+ Could not load texture "
                                         "\\./data/images/flat_green_v_10\\.png: .+"));
}

}  // namespace
