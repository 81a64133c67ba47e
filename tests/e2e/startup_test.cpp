// The real game started as a player starts it: its folder, its log, and how
// it ends when something it needs is missing.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "e2e/menu_road.h"
#include "harness/failed_start.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "harness/wait.h"
#include "harness/x_client.h"
#include "harness/xvfb.h"
#include "wave_layout.h"

namespace {

bool matches(const std::string& text, const std::string& pattern)
{
    return std::regex_match(text, std::regex(pattern));
}

// The game draws its first frame after everything it loads at the start:
// once the title (or, after a very slow start, the menu) shows, every
// warning of the start is in the log.
::testing::AssertionResult started(XClient& x)
{
    ::testing::AssertionResult window = x.wait_for_window("Quorvane");
    if (!window)
        return window;
    return title_or_menu_shown(x);
}

TEST(Startup, WithoutDataItCreatesItsFolderWarnsAndEndsAtTheMusic)
{
    Xvfb xvfb;
    TempDir home, work;
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    int status = 0;
    ASSERT_TRUE(game.wait_exit(k_patience, &status));
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(dir_exists(game.user_folder()));
    std::vector<std::string> log = read_lines(game.log_path());
    ASSERT_EQ(log.size(), 2u) << read_file(game.log_path());
    EXPECT_TRUE(matches(log[0], "WW: src/options:[0-9]+ Options file " + game.user_folder() +
                                    "/options.dat does not exist"))
        << log[0];
    EXPECT_TRUE(matches(log[1], "EE: src/audio:[0-9]+ Could not open file ./data/music.ogg: .*"))
        << log[1];
    EXPECT_EQ(read_file(game.stdout_path()), "");
}

TEST(Startup, WithoutAUsableDisplayItEndsWithAnErrorEntryAndLeavesTheTerminalAlone)
{
    // No display named, and one where no X server listens.
    for (const std::string display : {"", ":32767"}) {
        SCOPED_TRACE(display);
        TempDir home, work;
        ASSERT_TRUE(link_game_data(work.path()));
        GameProcess game({display, home.path(), work.path(), {{"TERM", "xterm"}}});
        EXPECT_TRUE(ends_with_log_line(game, "EE: src/game:[0-9]+ Can't init SDL: .*video.*"));
        EXPECT_EQ(read_file(game.stdout_path()), "");
        EXPECT_EQ(read_file(game.stderr_path()), "");
    }
}

TEST(Startup, WithoutAnyHomeFolderItPrintsTheMessage)
{
    TempDir dir, work;
    write_file(dir.file("home"), "a file, not a folder");
    GameProcess game({"", dir.file("home"), work.path(), {}});
    int status = 0;
    ASSERT_TRUE(game.wait_exit(k_patience, &status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_file(game.stdout_path()), "Error: could not get the user directory\n");
}

// The log of a start that could open none of the five saved files: a warning
// for each, in load order.
void expect_a_warning_for_every_saved_file(const GameProcess& game)
{
    std::vector<std::string> log = read_lines(game.log_path());
    ASSERT_EQ(log.size(), 5u) << read_file(game.log_path());
    const std::string folder = game.user_folder();
    EXPECT_TRUE(matches(log[0], "WW: src/options:[0-9]+ Options file " + folder +
                                    "/options.dat does not exist"));
    const char* tables[] = {"easy", "normal", "hard"};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(matches(log[size_t(i) + 1], "WW: src/high_scores:[0-9]+ High score file " +
                                                    folder + "/high_scores_" + tables[i] +
                                                    ".dat does not exist"))
            << log[size_t(i) + 1];
    EXPECT_TRUE(matches(log[4], "WW: src/players:[0-9]+ Could not read player file"));
}

TEST(Startup, FirstStartWarnsAboutEveryMissingFileInLoadOrder)
{
    Xvfb xvfb;
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    {
        GameProcess game({xvfb.display(), home.path(), work.path(), {}});
        XClient x(xvfb.display());
        ASSERT_TRUE(started(x));
        expect_a_warning_for_every_saved_file(game);
        EXPECT_TRUE(game.running());
    }
    // With all five files present a second start leaves the log empty.
    const std::string folder = home.path() + "/Documents/Quorvane";
    write_file(folder + "/options.dat", "0\n6\n6\n1\n");
    for (const char* table : {"easy", "normal", "hard"})
        write_file(folder + "/high_scores_" + table + ".dat",
                   "0\t---------------\n0\t---------------\n0\t---------------\n"
                   "0\t---------------\n0\t---------------\n");
    write_file(folder + "/players.dat", "0\nPlayer1\n");
    GameProcess again({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(started(x));
    EXPECT_EQ(read_file(again.log_path()), "");
}

TEST(Startup, AFolderThatCannotBeCreatedStillStartsTheGame)
{
    Xvfb xvfb;
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    make_dir(home.file("Documents"));
    write_file(home.file("Documents/Quorvane"), "in the way");
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    EXPECT_TRUE(started(x));
    EXPECT_TRUE(game.running());
    EXPECT_EQ(read_file(home.file("Documents/Quorvane")), "in the way");
}

TEST(Startup, SavedFilesThatAreFifosCountAsMissingAndTheGameStarts)
{
    Xvfb xvfb;
    TempDir home, work;
    ASSERT_TRUE(link_game_data(work.path()));
    const std::string folder = home.file("Documents/Quorvane");
    make_dir(home.file("Documents"));
    make_dir(folder);
    const char* files[] = {"options.dat", "high_scores_easy.dat", "high_scores_normal.dat",
                           "high_scores_hard.dat", "players.dat"};
    for (const char* file : files)
        ASSERT_EQ(mkfifo((folder + "/" + file).c_str(), 0644), 0);
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    XClient x(xvfb.display());
    ASSERT_TRUE(started(x)) << "the start does not wait on a FIFO";
    expect_a_warning_for_every_saved_file(game);
    EXPECT_TRUE(game.running());
    for (const char* file : files) {
        struct stat info;
        EXPECT_TRUE(lstat((folder + "/" + file).c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
            << file;
    }
}

// The generated data, but for one sound of our own.
bool data_with_sound(const std::string& work_dir, const std::string& name, const std::string& sound)
{
    if (!link_game_data_but(work_dir, name))
        return false;
    write_file(work_dir + "/data/" + name, sound);
    return true;
}

TEST(Startup, ASoundOfAnyLayoutTheMixerTakesStartsAndOneThatWouldCrashItIsReported)
{
    Xvfb xvfb;
    {
        // 8-bit mono at 5,512 Hz: far from the device's format, but the
        // mixer converts it.
        TempDir home, work;
        WaveLayout low;
        low.channels = 1;
        low.rate = 5512;
        low.bits = 8;
        ASSERT_TRUE(data_with_sound(work.path(), "fire.wav", wave_bytes(low)));
        GameProcess game({xvfb.display(), home.path(), work.path(), {}});
        XClient x(xvfb.display());
        ASSERT_TRUE(started(x)) << read_file(game.log_path());
        EXPECT_TRUE(game.running());
    }
    // An IMA ADPCM sound with a block alignment of 0, on which the mixer's
    // decoder divides by zero.
    TempDir home, work;
    WaveLayout damaged;
    damaged.encoding = k_encoding_ima_adpcm;
    damaged.bits = 4;
    damaged.block_align = 0;
    ASSERT_TRUE(data_with_sound(work.path(), "explosion.wav", wave_bytes(damaged)));
    GameProcess game({xvfb.display(), home.path(), work.path(), {}});
    EXPECT_TRUE(ends_with_log_line(game, "EE: src/audio:[0-9]+ Could not open file "
                                         "./data/explosion.wav: Unsupported block alignment 0"));
}

}  // namespace
