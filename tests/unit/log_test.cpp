/*
 * Tests the log that g_log points to. Each entry is a level code, the unit and line, and the
 * message. Error levels end the process with status 1, but only after the whole entry is written.
 * Opening the file truncates it and the file is closed on exec. If the file cannot be opened,
 * entries are dropped. The fixture gives each test a fresh Log on log.txt in a temporary
 * directory, and TearDown resets g_log to null.
 */
#include "log.h"

#include <gtest/gtest.h>

#include "harness/child.h"
#include "harness/temp_dir.h"

namespace {

// The fatal test expects its entry to name "src/log_test", the unit this constant holds.
static const char k_log_unit[] = "src/log_test";

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = new Log(dir.file("log.txt")); }
    void TearDown() override
    {
        delete g_log;
        g_log = nullptr;
    }
    std::string log_text() { return read_file(dir.file("log.txt")); }

    TempDir dir;
};

TEST_F(LogTest, EntriesHaveLevelUnitLineAndMessage)
{
    log_report(LOG_INFO, "src/game", 3, "first");
    log_report(LOG_WARNING, "src/options", 15, "Options file x does not exist");
    EXPECT_EQ(log_text(),
              "II: src/game:3 first\nWW: src/options:15 Options file x does not exist\n");
}

TEST_F(LogTest, EntryCodeForEveryLevel)
{
    struct Case {
        int level;
        const char* code;
    };
    // Only levels 0 and 1 have codes of their own; 2, 3 and -1 all write "EE: ".
    for (Case c :
         {Case{0, "II: "}, Case{1, "WW: "}, Case{2, "EE: "}, Case{3, "EE: "}, Case{-1, "EE: "}}) {
        // The flush pushes the code to the file before it is read back.
        g_log->entry(c.level) << std::flush;
        EXPECT_EQ(log_text(), c.code) << c.level;
        delete g_log;
        // Reopening truncates the file, so the next case sees only its own code.
        g_log = new Log(dir.file("log.txt"));
    }
}

TEST_F(LogTest, ErrorEndsTheProcessAfterAWholeEntry)
{
    for (int level : {2, 5}) {
        delete g_log;
        g_log = new Log(dir.file("log.txt"));
        // Runs in a child because levels 2 and 5 both end the process.
        ChildResult child = run_in_child([&] { log_report(level, "src/util", 80, "boom"); });
        EXPECT_EQ(child.status, 1);
        EXPECT_EQ(log_text(), "EE: src/util:80 boom\n") << level;
    }
}

TEST_F(LogTest, FatalMacroNamesTheUnitAndTheRealLine)
{
    ChildResult child = run_in_child([] { LOG_FATAL("Can't set font size"); });
    // This is the line of the LOG_FATAL call just above, which the entry must carry.
    const int fatal_line = __LINE__ - 1;
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(log_text(),
              "EE: src/log_test:" + std::to_string(fatal_line) + " Can't set font size\n");
}

TEST_F(LogTest, IsClosedOnExecSoThatNoProgramTheGameStartsKeepsItOpen)
{
    EXPECT_TRUE(open_until_exec(dir.file("log.txt")));
}

TEST_F(LogTest, ReopeningTruncates)
{
    log_report(LOG_WARNING, "src/a", 1, "old run");
    delete g_log;
    g_log = new Log(dir.file("log.txt"));
    EXPECT_EQ(log_text(), "");
}

TEST(LogWithoutFile, UnopenableLogDropsEntriesSilently)
{
    TempDir dir;
    g_log = new Log(dir.file("missing/log.txt"));
    EXPECT_TRUE(g_log->stream.fail());
    log_report(LOG_WARNING, "src/a", 1, "dropped");
    EXPECT_FALSE(file_exists(dir.file("missing/log.txt")));
    delete g_log;
    g_log = nullptr;
}

}  // namespace
