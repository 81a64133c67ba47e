/*
 * Tests that Options keeps four settings, reads them from a file of one value per line and writes
 * them back, using the temporary folder and log from SavedDataTest. load records the path even
 * when the file is missing, and save writes to that recorded path, so each test loads before it
 * saves.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "saved_data_fixture.h"

namespace {

using Values = std::array<int, 4>;  // fullscreen, music, effects, show help

// Packs the settings in file order, so one EXPECT_EQ compares them all and prints all four on
// failure.
Values values_of(const Options& options)
{
    return {options.fullscreen, options.music_volume, options.effect_volume, options.show_help};
}

class OptionsTest : public SavedDataTest {};

TEST_F(OptionsTest, DefaultsAreFullScreenVolumesSixAndHelp)
{
    Options options;
    EXPECT_EQ(values_of(options), (Values{1, 6, 6, 1}));
    EXPECT_EQ(options.path, "");
}

TEST_F(OptionsTest, SavedFileHasOneValuePerLineAndReadsBackWhole)
{
    Options saved;
    saved.load(file_with("0\n-3\n25\n0\n", "options.dat"));
    saved.save();
    EXPECT_EQ(read_file(dir.file("options.dat")), "0\n-3\n25\n0\n");

    // The last value too, since every value is followed by a line end.
    saved.music_volume = 10;
    saved.show_help = 7;
    saved.save();
    Options loaded;
    loaded.load(dir.file("options.dat"));
    EXPECT_EQ(values_of(loaded), (Values{0, 10, 25, 7}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(OptionsTest, MissingFileWarnsKeepsValuesAndIsCreatedByTheFirstSave)
{
    Options options;
    options.music_volume = 2;
    const std::string path = dir.file("options.dat");
    // The failed load still records the path, and the music_volume set before it is kept.
    options.load(path);
    expect_one_warning("src/options", "Options file " + path + " does not exist");
    EXPECT_EQ(values_of(options), (Values{1, 2, 6, 1}));
    EXPECT_EQ(options.path, path);

    options.save();
    EXPECT_EQ(read_file(path), "1\n2\n6\n1\n");
}

TEST_F(OptionsTest, ReadingStopsAtTheFirstValueThatDoesNotCount)
{
    struct Case {
        const char* content;
        Values expected;
    };
    // A value counts when it parses and any character follows it, so "0x" keeps 0. A last value
    // with nothing after it is dropped, and so is one outside int range. The first failed read
    // leaves that setting and every later one at its default: in "0\n3\n4" the 0 and 3 are taken,
    // while effects and help stay 6 and 1.
    const Case cases[] = {
        {"", {1, 6, 6, 1}},
        // A last value without a line end is not taken.
        {"1\n6\n6\n0", {1, 6, 6, 1}},
        {"0\n3\n4", {0, 3, 6, 1}},
        {"0\nloud\n4\n0\n", {0, 6, 6, 1}},
        // The read stops at the letter with the stream still good.
        {"0x\n3\n4\n0\n", {0, 6, 6, 1}},
        {"0\n3x4\n0\n0\n", {0, 3, 6, 1}},
        {"0\n2147483648\n4\n0\n", {0, 6, 6, 1}},
        {"0\n-2147483649\n4\n0\n", {0, 6, 6, 1}},
        {"0\n2147483647\n-2147483648\n0\n", {0, 2147483647, -2147483648, 0}},
        {"0\n25\n-3\n5\n", {0, 25, -3, 5}},
        {"  0 \t\n\n 7\r\n8\r\n0\r\n", {0, 7, 8, 0}},
        {"0 7 8 0\nmore\n", {0, 7, 8, 0}},
        {"0\n+7\n- 8\n0\n", {0, 7, 6, 1}},
    };
    for (const Case& c : cases) {
        Options options;
        options.load(file_with(c.content));
        EXPECT_EQ(values_of(options), c.expected) << '"' << c.content << '"';
    }
    EXPECT_EQ(log_text(), "");
}

TEST_F(OptionsTest, SaveWithoutPathOrFolderWritesNothing)
{
    namespace fs = std::filesystem;
    // The save with an empty path runs inside the temporary folder, so a file written under the
    // empty name would show in the listing below. The old working directory is restored before any
    // assertion.
    const fs::path cwd = fs::current_path();
    fs::current_path(dir.path());
    Options().save();
    fs::current_path(cwd);

    Options options;
    options.load(dir.file("missing/options.dat"));
    options.save();
    EXPECT_FALSE(file_exists(dir.file("missing")));
    // Only the log is in the folder: no stray file from the empty path.
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"log.txt"});
}

}  // namespace
