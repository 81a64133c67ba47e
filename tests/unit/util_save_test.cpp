#include "util_save.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "harness/child.h"
#include "harness/temp_dir.h"
#include "high_scores.h"

namespace {

std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

auto writing(const std::string& text)
{
    return [text](std::ostream& out) { out << text; };
}

TEST(SaveByRename, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary)
{
    TempDir dir;
    const std::string path = dir.file("options.dat");
    EXPECT_TRUE(save_by_rename(path, writing("1\n6\n")));
    EXPECT_EQ(read_file(path), "1\n6\n");
    EXPECT_TRUE(save_by_rename(path, writing("0\n")));
    EXPECT_EQ(read_file(path), "0\n");
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"options.dat"});
}

TEST(SaveByRename, WhatCannotBeWrittenLeavesEverythingAsItWas)
{
    TempDir dir;
    EXPECT_FALSE(save_by_rename("", writing("x\n")));
    EXPECT_FALSE(save_by_rename(dir.file("missing/options.dat"), writing("x\n")));

    // A folder in the file's place stays a folder.
    make_dir(dir.file("taken"));
    EXPECT_FALSE(save_by_rename(dir.file("taken"), writing("x\n")));
    EXPECT_TRUE(dir_exists(dir.file("taken")));

    // A write that fails keeps the previous file.
    write_file(dir.file("players.dat"), "0\nAnna\n");
    EXPECT_FALSE(save_by_rename(dir.file("players.dat"), [](std::ostream& out) {
        out << "0\nBe";
        out.setstate(std::ios::badbit);
    }));
    EXPECT_EQ(read_file(dir.file("players.dat")), "0\nAnna\n");
    EXPECT_EQ(folder_names(dir.path()).size(), 2u);
}

TEST(SaveByRename, AFileThatMayNotBeWrittenIsNotReplaced)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("high_scores_easy.dat");
    write_file(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ChildResult child = run_in_child([&] {
        // Root may write any file: save as somebody else.
        if (geteuid() == 0 && setuid(65534) != 0)
            std::exit(2);
        std::exit(save_by_rename(path, writing("new\n")) ? 3 : 0);
    });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(read_file(path), "old\n");
}

// The file of a table whose every name is long, so that a save takes a while
// and a kill lands inside it.
const std::size_t k_long_name = 200000;

HighScores long_table(const std::string& path, char letter)
{
    HighScores table;
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
        table.entries[i] = HighScoreEntry{std::string(k_long_name, letter), i};
    table.path = path;
    return table;
}

std::string long_table_file(char letter)
{
    std::string text;
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
        text += std::to_string(i) + "\t" + std::string(k_long_name, letter) + "\n";
    return text;
}

TEST(SaveByRename, AProcessKilledWhileSavingLeavesTheOldFileOrTheNewOne)
{
    TempDir dir;
    const std::string path = dir.file("high_scores_normal.dat");
    const HighScores tables[2] = {long_table(path, 'a'), long_table(path, 'b')};
    tables[0].save();
    const std::string old_text = long_table_file('a');
    const std::string new_text = long_table_file('b');
    ASSERT_EQ(read_file(path), old_text);

    std::mt19937 random(5);
    for (int kill_number = 0; kill_number < 30; ++kill_number) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (unsigned n = 1;; ++n)
                tables[n % 2].save();
        }
        usleep(std::uniform_int_distribution<unsigned>(1000, 20000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string text = read_file(path);
        ASSERT_TRUE(text == old_text || text == new_text)
            << "kill " << kill_number << ": " << text.size() << " bytes";
    }
}

}  // namespace
