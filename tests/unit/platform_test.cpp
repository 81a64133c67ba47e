/*
 * Tests user_dir, which finds the documents folder from HOME and the XDG user-dirs file and
 * creates a folder inside it, and open_web_address, which starts xdg-open. Each call runs in a
 * child from run_in_child, so changes to the environment, the global log or an exit leave the test
 * process alone. The child's exit status and printed output come back in ChildResult. A
 * BrowserStandIn put first on PATH records what the launched program received.
 */
#include "platform.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "harness/browser_stand_in.h"
#include "harness/child.h"
#include "harness/temp_dir.h"
#include "log.h"

namespace {

// Runs user_dir in a child with the given HOME and XDG_CONFIG_HOME, so the
// test process keeps its own environment.
ChildResult user_dir_with(const std::string& home, const std::string& config_home = "")
{
    // The path is printed without a newline so it compares exactly. With XDG_CONFIG_HOME unset,
    // user_dir looks in HOME/.config.
    return run_in_child([&] {
        setenv("HOME", home.c_str(), 1);
        if (config_home.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
        std::string path = user_dir();
        std::printf("%s", path.c_str());
    });
}

TEST(UserDir, DefaultsToDocumentsInHomeAndCreatesBothFolders)
{
    TempDir home;
    ChildResult child = user_dir_with(home.path());
    EXPECT_EQ(child.status, 0);
    // With no user-dirs file the documents folder is HOME/Documents, and both it and the folder
    // below it get created.
    EXPECT_EQ(child.output, home.path() + "/Documents/Quorvane");
    EXPECT_TRUE(dir_exists(home.path() + "/Documents/Quorvane"));
}

TEST(UserDir, ExistingFolderIsTheNormalCase)
{
    TempDir home;
    make_dir(home.file("Documents"));
    make_dir(home.file("Documents/Quorvane"));
    write_file(home.file("Documents/Quorvane/options.dat"), "0\n");
    ChildResult child = user_dir_with(home.path());
    EXPECT_EQ(child.output, home.path() + "/Documents/Quorvane");
    EXPECT_EQ(read_file(home.file("Documents/Quorvane/options.dat")), "0\n");
}

TEST(UserDir, FollowsTheUserDirsFile)
{
    struct Case {
        std::string line;
        std::string documents_in_home;  // the expected folder below HOME
    };
    // Only an uncommented XDG_DOCUMENTS_DIR with a quoted value counts, and leading spaces are
    // allowed. $HOME is expanded and a trailing slash dropped. Any other line leaves Documents.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"", "/Dokumente"},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/My Documents/\"", "/My Documents"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Commented\"", "/Documents"},
        {"XDG_DOCUMENTS_DIR=unquoted", "/Documents"},
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", "/Documents"},
    };
    for (const Case& c : cases) {
        TempDir home;
        make_dir(home.file(".config"));
        write_file(home.file(".config/user-dirs.dirs"),
                   "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n" + c.line + "\n");
        std::string expected = home.path() + c.documents_in_home + "/Quorvane";
        ChildResult child = user_dir_with(home.path());
        EXPECT_EQ(child.status, 0) << c.line;
        EXPECT_EQ(child.output, expected) << c.line;
        EXPECT_TRUE(dir_exists(expected)) << c.line;
    }
}

TEST(UserDir, TakesAnAbsoluteDocumentsFolder)
{
    TempDir home, elsewhere;
    make_dir(home.file(".config"));
    write_file(home.file(".config/user-dirs.dirs"),
               "XDG_DOCUMENTS_DIR=\"" + elsewhere.path() + "/docs\"\n");
    ChildResult child = user_dir_with(home.path());
    EXPECT_EQ(child.output, elsewhere.path() + "/docs/Quorvane");
    EXPECT_TRUE(dir_exists(elsewhere.path() + "/docs/Quorvane"));
}

TEST(UserDir, ReadsTheUserDirsFileFromXdgConfigHome)
{
    TempDir home, config;
    write_file(config.file("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    ChildResult child = user_dir_with(home.path(), config.path());
    EXPECT_EQ(child.output, home.path() + "/Papers/Quorvane");
}

TEST(UserDir, NoUsableDocumentsFolderPrintsTheMessageAndExits)
{
    TempDir dir;
    // A home that is a plain file: no documents folder can be made in it.
    write_file(dir.file("home"), "");
    ChildResult child = user_dir_with(dir.file("home"));
    EXPECT_EQ(child.status, 1);
    EXPECT_EQ(child.output, "Error: could not get the user directory\n");
}

TEST(UserDir, AQuorvaneFolderThatCannotBeMadeIsNotReported)
{
    TempDir home;
    make_dir(home.file("Documents"));
    // A file sits where the final folder belongs, yet the path comes back with status 0.
    write_file(home.file("Documents/Quorvane"), "in the way");
    ChildResult child = user_dir_with(home.path());
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(child.output, home.path() + "/Documents/Quorvane");
}

TEST(WebAddress, OpensWithXdgOpenGivenTheAddressAsOneArgumentWithoutAShell)
{
    BrowserStandIn browser;
    const std::string address =
        "https://example.invalid/a b;touch " + browser.folder() + "/shell_ran'\"$(x)";
    ChildResult child = run_in_child([&] {
        setenv("PATH", (browser.folder() + ":/usr/bin:/bin").c_str(), 1);
        open_web_address(address);
    });
    EXPECT_EQ(child.status, 0);
    ASSERT_TRUE(browser.wait_until_run());
    EXPECT_EQ(browser.arguments(), address + "\n");
    EXPECT_FALSE(file_exists(browser.folder() + "/shell_ran"));
}

TEST(WebAddress, TheBrowserSeesOnlyStandardInputOutputAndError)
{
    BrowserStandIn browser;
    TempDir dir;
    ChildResult child = run_in_child([&] {
        // Standard input may be closed where the tests run.
        if (!std::freopen("/dev/null", "r", stdin))
            std::exit(2);
        // What a running game holds open: its log, and a file and a pipe that
        // a library opened without close-on-exec.
        g_log = new Log(dir.file("log.txt"));
        int ends[2];
        if (open(dir.file("log.txt").c_str(), O_RDONLY) < 0 || pipe(ends) != 0)
            std::exit(2);
        setenv("PATH", (browser.folder() + ":/usr/bin:/bin").c_str(), 1);
        open_web_address("https://example.invalid/");
    });
    EXPECT_EQ(child.status, 0);
    ASSERT_TRUE(browser.wait_until_run());
    // Only descriptors 0, 1 and 2 may reach the launched program. The log, the extra open file and
    // both pipe ends must be closed.
    EXPECT_EQ(browser.descriptors(), "0 1 2\n");
}

TEST(WebAddress, AMissingBrowserLauncherIsIgnored)
{
    TempDir empty;
    ChildResult child = run_in_child([&] {
        // With an empty folder as PATH no launcher is found, and the child must still exit with 0.
        setenv("PATH", empty.path().c_str(), 1);
        open_web_address("https://example.invalid/");
    });
    EXPECT_EQ(child.status, 0);
}

}  // namespace
