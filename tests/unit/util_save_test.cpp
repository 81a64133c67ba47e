/*
 * Tests save_by_rename and SavedFileStream on real folders. The link-time wrappers below record
 * each fsync and rename, and can make one chosen fsync fail. Most saves run in a forked child,
 * sometimes as an unprivileged user, and report through the exit status: 0 saved, 3 refused, 2
 * could not drop root. The parent then checks file contents, permission bits and the sorted tree
 * of the folder. That shows what was replaced, rewritten in place or left over.
 */
#include "util_save.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "harness/child.h"
#include "harness/temp_dir.h"
#include "high_scores.h"
#include "options.h"
#include "players.h"
#include "saved_data_fixture.h"

// Every fsync and rename that the code under test makes, as "fsync <path>"
// (marked " (kept on exec)" when the descriptor is not closed on exec) and
// "rename <from> <to>", while calls are recorded: this test binary links
// with --wrap for both.
static std::vector<std::string>* g_file_calls = nullptr;
// The sync that fails with an I/O error (counted from 1), as on a disk that
// cannot write the file back; 0 for none.
static int g_failing_fsync = 0;

// readlink does not NUL-terminate, so the returned length builds the string. A failed lookup gives
// "?".
static std::string open_file_path(int fd)
{
    char target[4096];
    ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target);
    return length > 0 ? std::string(target, size_t(length)) : "?";
}

extern "C" int __real_fsync(int fd);
extern "C" int __real_rename(const char* from, const char* to);

// Records the call before it is made, so a sync that is made to fail is still listed.
extern "C" int __wrap_fsync(int fd)
{
    if (g_file_calls)
        g_file_calls->push_back("fsync " + open_file_path(fd) +
                                (fcntl(fd, F_GETFD) & FD_CLOEXEC ? "" : " (kept on exec)"));
    // The counter drops on each sync. With 2, the first sync passes and the second fails. After
    // reaching 0, no later sync fails.
    if (g_failing_fsync > 0 && --g_failing_fsync == 0) {
        errno = EIO;
        return -1;
    }
    return __real_fsync(fd);
}

extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (g_file_calls)
        g_file_calls->push_back("rename " + std::string(from) + " " + to);
    return __real_rename(from, to);
}

namespace {

// Lists only the top level, in the order the directory gives, so callers compare a single name or
// a count.
std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

// Captures the text by value, so the writer stays valid after the argument is gone.
auto writing(const std::string& text)
{
    return [text](std::ostream& out) { out << text; };
}

// Everything under the folder, sorted: "name/" for a folder, "name -> target"
// for a symbolic link (the folder itself written as "$DIR"), "name" for
// anything else.
std::vector<std::string> tree(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = entry.path().lexically_relative(folder);
        if (entry.is_symlink()) {
            std::string target = fs::read_symlink(entry.path());
            // Only absolute targets inside the folder are rewritten. With folder "/t/x",
            // "/t/x/kept/a" becomes "$DIR/kept/a". The trailing "/" keeps a sibling such as
            // "/t/xy" from matching. Relative targets such as "link" stay as written.
            if (target.compare(0, folder.size() + 1, folder + "/") == 0)
                target.replace(0, folder.size(), "$DIR");
            name += " -> " + target;
        } else if (entry.is_directory())
            name += "/";
        names.push_back(name);
    }
    // Iteration order is unspecified, so the list is sorted before it is compared.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permission_bits(const std::string& path)
{
    struct stat info;
    // Keeps the permission and special bits and drops the file type. Gives 0 when the path cannot
    // be stat'ed.
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

mode_t default_file_bits()
{
    // umask can only be read by setting it, so it is set and restored at once. A mask of 022 gives
    // 0644.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Runs the body as a user who has no rights beyond the permission bits:
// root may write into any folder, so a child of root becomes nobody. Exit
// status 2 when that fails, so the case is never passed silently.
ChildResult run_unprivileged(const std::function<void()>& body)
{
    return run_in_child([&] {
        // Only a root child changes its user. A run without root keeps its own user, who already
        // lacks the extra rights.
        if (geteuid() == 0 && setuid(65534) != 0)
            std::exit(2);
        body();
    });
}

TEST(SaveByRename, WritesANewFileAndReplacesAnOldOneLeavingNoTemporary)
{
    TempDir dir;
    const std::string path = dir.file("options.dat");
    EXPECT_TRUE(save_by_rename(path, writing("1\n6\n")));
    EXPECT_EQ(read_file(path), "1\n6\n");
    EXPECT_TRUE(save_by_rename(path, writing("0\n")));
    EXPECT_EQ(read_file(path), "0\n");
    // A single entry means the temporary file was renamed away or removed.
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"options.dat"});
}

TEST(SaveByRename, WhatCannotBeWrittenLeavesEverythingAsItWas)
{
    TempDir dir;
    // An empty path and a path in a missing folder both fail.
    EXPECT_FALSE(save_by_rename("", writing("x\n")));
    EXPECT_FALSE(save_by_rename(dir.file("missing/options.dat"), writing("x\n")));

    // A folder in the file's place stays a folder; a FIFO or a device is
    // neither replaced nor opened (a FIFO would block without a reader).
    make_dir(dir.file("taken"));
    EXPECT_FALSE(save_by_rename(dir.file("taken"), writing("x\n")));
    ASSERT_EQ(mkfifo(dir.file("fifo").c_str(), 0644), 0);
    EXPECT_FALSE(save_by_rename(dir.file("fifo"), writing("x\n")));
    ASSERT_EQ(symlink("/dev/null", dir.file("device").c_str()), 0);
    EXPECT_FALSE(save_by_rename(dir.file("device"), writing("x\n")));
    // All three are left untouched, and no temporary is left beside them.
    EXPECT_EQ(tree(dir.path()),
              (std::vector<std::string>{"device -> /dev/null", "fifo", "taken/"}));

    // A write that fails keeps the previous file.
    write_file(dir.file("players.dat"), "0\nAnna\n");
    // Part of the text is written before the stream goes bad, so the saver must check the stream
    // state after the writer returns.
    EXPECT_FALSE(save_by_rename(dir.file("players.dat"), [](std::ostream& out) {
        out << "0\nBe";
        out.setstate(std::ios::badbit);
    }));
    EXPECT_EQ(read_file(dir.file("players.dat")), "0\nAnna\n");
    // Four entries: device, fifo, taken and players.dat. Nothing temporary is left.
    EXPECT_EQ(folder_names(dir.path()).size(), 4u);
}

TEST(SaveByRename, FileKindsAndFoldersThatThePlainOverwriteWouldHaveSaved)
{
    struct Case {
        const char* name;
        // Makes the files in the folder and returns the path to save.
        std::function<std::string(const TempDir&)> make;
        bool unprivileged;
        std::string saved;  // the file that must hold the new text
        mode_t bits;        // its permission bits; 0: those of a new file
        // The expected sorted tree after the save, with paths relative to the test folder.
        std::vector<std::string> tree;
    };
    const Case cases[] = {
        {"a symbolic link is written through to its target",
         [](const TempDir& dir) {
             make_dir(dir.file("elsewhere"));
             write_file(dir.file("elsewhere/options.dat"), "old\n");
             symlink("elsewhere/options.dat", dir.file("options.dat").c_str());
             return dir.file("options.dat");
         },
         false,
         "elsewhere/options.dat",
         0,
         {"elsewhere/", "elsewhere/options.dat", "options.dat -> elsewhere/options.dat"}},
        {"a chain of links to a file not made yet makes it",
         [](const TempDir& dir) {
             make_dir(dir.file("kept"));
             // The link holds an absolute target, which is why the tree shows "$DIR".
             // kept/players.dat does not exist until the save follows both links and creates it.
             symlink(dir.file("kept/players.dat").c_str(), dir.file("link").c_str());
             symlink("link", dir.file("players.dat").c_str());
             return dir.file("players.dat");
         },
         false,
         "kept/players.dat",
         0,
         {"kept/", "kept/players.dat", "link -> $DIR/kept/players.dat", "players.dat -> link"}},
        {"a leftover of an older save's temporary name blocks nothing",
         [](const TempDir& dir) {
             write_file(dir.file("options.dat"), "old\n");
             // A folder with a temporary-looking name sits beside the file. The save still
             // succeeds and leaves the folder in place.
             make_dir(dir.file("options.dat.tmp"));
             return dir.file("options.dat");
         },
         false,
         "options.dat",
         0,
         {"options.dat", "options.dat.tmp/"}},
        {"the old file's permission bits are kept",
         [](const TempDir& dir) {
             write_file(dir.file("high_scores_hard.dat"), "old\n");
             chmod(dir.file("high_scores_hard.dat").c_str(), 0600);
             return dir.file("high_scores_hard.dat");
         },
         false,
         "high_scores_hard.dat",
         0600,
         {"high_scores_hard.dat"}},
        {"a folder that may not be written, with a file that may, is rewritten in place",
         [](const TempDir& dir) {
             make_dir(dir.file("shared"));
             write_file(dir.file("shared/options.dat"), "the old text, longer\n");
             chmod(dir.file("shared/options.dat").c_str(), 0666);
             // In a 0555 folder, an unprivileged user can neither create a temporary nor rename.
             // The 0666 file itself may be written, so it is rewritten in place. Its old text is
             // longer than "new\n", so it must also be cut to length.
             chmod(dir.file("shared").c_str(), 0555);
             return dir.file("shared/options.dat");
         },
         true,
         "shared/options.dat",
         0666,
         {"shared/", "shared/options.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // TempDir belongs to the test's user, so it is opened to all for a child that has become
        // unprivileged.
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        const std::string path = c.make(dir);
        auto save = [&] { std::exit(save_by_rename(path, writing("new\n")) ? 0 : 3); };
        ChildResult child = c.unprivileged ? run_unprivileged(save) : run_in_child(save);
        ASSERT_NE(child.status, 2) << "could not save as an unprivileged user";
        EXPECT_EQ(child.status, 0);
        EXPECT_EQ(read_file(dir.file(c.saved)), "new\n");
        // Expected bits of 0 stand for a newly made file, which gets 0666 minus the current umask.
        EXPECT_EQ(permission_bits(dir.file(c.saved)), c.bits ? c.bits : default_file_bits());
        EXPECT_EQ(tree(dir.path()), c.tree);
    }
}

// The folder is writable, so a rename could replace this 0444 file. The save must refuse anyway
// and keep the old text. The exit codes are inverted here, so 0 means refused.
TEST(SaveByRename, AFileThatMayNotBeWrittenIsNotReplaced)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string path = dir.file("high_scores_easy.dat");
    write_file(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ChildResult child =
        run_unprivileged([&] { std::exit(save_by_rename(path, writing("new\n")) ? 3 : 0); });
    EXPECT_EQ(child.status, 0);
    EXPECT_EQ(read_file(path), "old\n");
}

// Every case is rewritten in place in a 0555 folder. The 0222 file is write-only, so its old text
// cannot be read back to undo a failed rewrite.
TEST(SaveByRename, ARewriteInPlaceThatCannotBeWrittenWholeLeavesTheOldFile)
{
    struct Case {
        const char* name;
        mode_t bits;
        std::string new_text;
        bool saved;
    };
    // The file may grow to 4096 bytes at most while it is saved.
    const Case cases[] = {
        {"a new text longer than the file may grow is undone", 0666, std::string(6000, 'n'), false},
        {"a new text shorter than the old one is saved", 0666, "new\n", true},
        {"a new text longer than the old one, within the limit, is saved", 0666,
         std::string(4000, 'n'), true},
        {"a file that cannot be read back is not rewritten", 0222, "new\n", false},
    };
    // 10 bytes, longer than "new\n" and shorter than the 4000- and 6000-byte texts.
    const std::string old_text = "0\n1\n6\n200\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
        make_dir(dir.file("shared"));
        const std::string path = dir.file("shared/options.dat");
        write_file(path, old_text);
        ASSERT_EQ(chmod(path.c_str(), c.bits), 0);
        ASSERT_EQ(chmod(dir.file("shared").c_str(), 0555), 0);
        ChildResult child = run_unprivileged([&] {
            // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
            // the child.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                std::exit(4);
            std::exit(save_by_rename(path, writing(c.new_text)) ? 0 : 3);
        });
        ASSERT_NE(child.status, 2) << "could not save as an unprivileged user";
        ASSERT_NE(child.status, 4) << "could not limit the file size";
        EXPECT_EQ(child.status, c.saved ? 0 : 3);
        // The 0222 case would otherwise be unreadable for a test run without root.
        chmod(path.c_str(), 0644);  // so that a test run without root can read it
        const std::string text = read_file(path);
        EXPECT_TRUE(text == (c.saved ? c.new_text : old_text))
            << text.size() << " bytes: " << text.substr(0, 16) << "...";
        // Nothing was created beside the file while it was rewritten in place.
        EXPECT_EQ(folder_names(dir.file("shared")), std::vector<std::string>{"options.dat"});
    }
}

TEST(SaveByRename, ARewriteInPlaceWhoseSyncFailsPutsTheOldTextBack)
{
    const std::string old_text = "0\n1\n6\n200\n";
    // The sync after the new text is written, and the one after the cut.
    for (int failing : {1, 2}) {
        // One text is shorter than the old text and needs a cut. The other, at 3000 bytes, is
        // longer.
        for (const std::string& new_text : {std::string("new\n"), std::string(3000, 'n')}) {
            SCOPED_TRACE("sync " + std::to_string(failing) + " fails, " +
                         std::to_string(new_text.size()) + " bytes");
            TempDir dir;
            ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
            make_dir(dir.file("shared"));
            const std::string path = dir.file("shared/options.dat");
            write_file(path, old_text);
            ASSERT_EQ(chmod(path.c_str(), 0666), 0);
            ASSERT_EQ(chmod(dir.file("shared").c_str(), 0555), 0);
            ChildResult child = run_unprivileged([&] {
                // Set in the child only, so the parent's syncs never fail.
                g_failing_fsync = failing;
                std::exit(save_by_rename(path, writing(new_text)) ? 0 : 3);
            });
            ASSERT_NE(child.status, 2) << "could not save as an unprivileged user";
            EXPECT_EQ(child.status, 3);
            EXPECT_EQ(read_file(path), old_text);
        }
    }
}

// The file of a table whose every name is long, so that a save takes a while
// and a kill lands inside it.
const std::size_t k_long_name = 200000;

// Each row gets a name of k_long_name copies of the letter and the score of its row number.
HighScores long_table(const std::string& path, char letter)
{
    HighScores table;
    for (int i = 0; i < HIGH_SCORE_ROWS; ++i)
        table.entries[i] = HighScoreEntry{std::string(k_long_name, letter), i};
    table.path = path;
    return table;
}

// The text that a save of long_table is expected to write: one "score<TAB>name" line per row.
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

    // A fixed seed repeats the same kill delays on every run.
    std::mt19937 random(5);
    for (int kill_number = 0; kill_number < 30; ++kill_number) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child saves forever, alternating the 'b' table and the 'a' table starting with
            // 'b', until it is killed. It never leaves the loop.
            for (unsigned n = 1;; ++n)
                tables[n % 2].save();
        }
        // Between 1 and 20 ms, so kills land at different points of a save.
        usleep(std::uniform_int_distribution<unsigned>(1000, 20000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string text = read_file(path);
        // A truncated file or a mix of both texts fails here.
        ASSERT_TRUE(text == old_text || text == new_text)
            << "kill " << kill_number << ": " << text.size() << " bytes";
    }
}

TEST(SaveByRename, TheFileIsSyncedAndAfterTheRenameItsFolder)
{
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    make_dir(dir.file("own"));
    chmod(dir.file("own").c_str(), 0777);
    make_dir(dir.file("shared"));
    write_file(dir.file("shared/options.dat"), "old\n");
    chmod(dir.file("shared/options.dat").c_str(), 0666);
    chmod(dir.file("shared").c_str(), 0555);
    // The calls of one save, one per line.
    auto calls_of_saving = [](const std::string& path) {
        return run_unprivileged([&] {
            g_file_calls = new std::vector<std::string>;
            bool saved = save_by_rename(path, writing("new\n"));
            for (const std::string& call : *g_file_calls)
                std::printf("%s\n", call.c_str());
            std::exit(saved ? 0 : 3);
        });
    };

    const std::string folder = dir.file("own");
    ChildResult renamed = calls_of_saving(folder + "/options.dat");
    ASSERT_EQ(renamed.status, 0);
    std::vector<std::string> calls;
    std::istringstream lines(renamed.output);
    for (std::string line; std::getline(lines, line);)
        calls.push_back(line);
    // Expected: a sync of the temporary, a rename onto the file, then a sync of the folder.
    ASSERT_EQ(calls.size(), 3u) << renamed.output;
    // The temporary name is not fixed, so it is taken from the first call and then checked to sit
    // directly in the folder.
    const std::string temporary = calls[0].substr(std::string("fsync ").size());
    EXPECT_EQ(calls[0], "fsync " + temporary);
    EXPECT_EQ(temporary.compare(0, folder.size() + 1, folder + "/"), 0) << "beside the file";
    // No further "/" after the folder's prefix means the temporary is not in a subfolder.
    EXPECT_EQ(temporary.find('/', folder.size() + 1), std::string::npos) << "beside the file";
    // The rename must start from the synced path. A descriptor left open on exec would add its
    // suffix to that path, and the comparison would fail.
    EXPECT_EQ(calls[1], "rename " + temporary + " " + folder + "/options.dat");
    EXPECT_EQ(calls[2], "fsync " + folder);

    // Rewritten in place: the file itself is synced, before and after it is
    // cut to length; nothing is renamed.
    ChildResult in_place = calls_of_saving(dir.file("shared/options.dat"));
    EXPECT_EQ(in_place.status, 0);
    const std::string file_synced = "fsync " + dir.file("shared/options.dat") + "\n";
    // Two syncs of the file, neither kept on exec, and no rename.
    EXPECT_EQ(in_place.output, file_synced + file_synced);
    EXPECT_EQ(read_file(dir.file("shared/options.dat")), "new\n");
}

TEST(SaveByRename, TwoCopiesSavingOneFileAtOnceLeaveItWholeEveryTime)
{
    TempDir dir;
    const std::string path = dir.file("players.dat");
    // Of different lengths, so that any mix of the two shows.
    const std::string texts[2] = {"0\n" + std::string(60000, 'a') + "\n", "1\nBert\nCarl\n"};
    write_file(path, texts[0]);
    std::vector<pid_t> writers;
    for (const std::string& text : texts) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool all_saved = true;
            for (int n = 0; n < 300; ++n)
                all_saved = save_by_rename(path, writing(text)) && all_saved;
            // _exit skips atexit handlers and stdio flushing, which belong to the parent's copy.
            _exit(all_saved ? 0 : 1);
        }
        writers.push_back(pid);
    }
    int checks = 0, mixed = 0;
    std::vector<int> statuses;
    // The parent keeps reading the file until both writers are reaped. WNOHANG keeps the reads
    // going while they run.
    while (statuses.size() < writers.size()) {
        const std::string text = read_file(path);
        ++checks;
        if (text != texts[0] && text != texts[1])
            ++mixed;
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                // A writer ended by a signal counts as 128, which fails the comparison below.
                statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128);
                // 0 marks a writer as reaped, so it is not waited on again.
                pid = 0;
            }
        }
    }
    EXPECT_EQ(mixed, 0) << "of " << checks << " checks";
    EXPECT_EQ(statuses, (std::vector<int>{0, 0})) << "every save succeeded";
    const std::string last = read_file(path);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    // No temporary from either writer is left.
    EXPECT_EQ(folder_names(dir.path()), std::vector<std::string>{"players.dat"});
}

TEST(SavedFileStream, ReadsAFileOrALinkToOneAndClosesItOnExec)
{
    TempDir dir;
    write_file(dir.file("options.dat"), "0\n7\n");
    ASSERT_EQ(symlink("options.dat", dir.file("link").c_str()), 0);
    // The same file is read directly and through a relative link.
    for (const char* name : {"options.dat", "link"}) {
        SavedFileStream in(dir.file(name));
        int first = -1, second = -1;
        in >> first >> second;
        EXPECT_TRUE(in.good()) << name;
        EXPECT_EQ(first, 0) << name;
        EXPECT_EQ(second, 7) << name;
        // Checked while the stream is still open.
        EXPECT_TRUE(open_until_exec(dir.file("options.dat"))) << name;
    }
}

class SavedFileKinds : public SavedDataTest {};

// Each loader, given a FIFO, a folder or a link to a device, must return as it does for a missing
// file and log exactly one warning.
TEST_F(SavedFileKinds, AFifoAFolderOrADeviceCountsAsAFileThatCannotBeOpened)
{
    struct Reader {
        std::string unit;
        // Loads the file and shows what the record then holds.
        std::function<std::string(const std::string&)> load;
        std::function<std::string(const std::string&)> warning;
    };
    const Reader readers[] = {
        {"src/options",
         [](const std::string& path) {
             Options options;
             options.load(path);
             return std::to_string(options.fullscreen) + " " +
                    std::to_string(options.music_volume) + " " +
                    std::to_string(options.effect_volume) + " " + std::to_string(options.show_help);
         },
         [](const std::string& path) { return "Options file " + path + " does not exist"; }},
        {"src/players",
         [](const std::string& path) {
             Players players;
             players.load(path);
             return std::to_string(players.names.size()) + " " + *players.current;
         },
         [](const std::string&) { return std::string("Could not read player file"); }},
        {"src/high_scores",
         [](const std::string& path) {
             HighScores table;
             table.load(path);
             std::string rows;
             for (const HighScoreEntry& entry : table.entries)
                 rows += std::to_string(entry.score) + " " + entry.name + " ";
             return rows;
         },
         [](const std::string& path) { return "High score file " + path + " does not exist"; }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.unit);
        // Computed in the parent from a missing file, which gives the values that each other kind
        // must match.
        const std::string defaults = reader.load(dir.file("missing.dat"));
        make_dir(dir.file("folder"));
        mkfifo(dir.file("fifo").c_str(), 0644);
        // Return values are ignored: for the second and third loader these already exist.
        symlink("/dev/null", dir.file("device").c_str());
        for (const char* kind : {"fifo", "folder", "device"}) {
            SCOPED_TRACE(kind);
            // A fresh log per kind, so expect_one_warning sees only this kind's entry.
            delete g_log;
            g_log = new Log(dir.file("log.txt"));
            const std::string path = dir.file(kind);
            ChildResult child = run_in_child([&] {
                alarm(30);  // a load that blocks ends the child instead of the test
                std::printf("%s", reader.load(path).c_str());
            });
            EXPECT_EQ(child.status, 0) << "the load came back";
            EXPECT_EQ(child.output, defaults);
            expect_one_warning(reader.unit, reader.warning(path));
        }
    }
    struct stat info;
    // After all loads the FIFO is still a FIFO, so no save or load replaced it.
    EXPECT_TRUE(lstat(dir.file("fifo").c_str(), &info) == 0 && S_ISFIFO(info.st_mode));
}

}  // namespace
