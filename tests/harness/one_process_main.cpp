// The main of a drawing test binary. Its tests share one process, so one X
// server and one window, while ctest still shows every test on its own:
//
//   binary --results-to=DIR
//       runs the tests (as --gtest_filter selects them) and keeps, for each,
//       DIR/<test>.out with what it printed (its failures among it) and
//       DIR/<test>.result. A test that ends the process is kept as failed
//       with what it printed, and the tests after it run in a new process.
//       Exits 0 once every test has a result, whether it passed or not.
//   binary --result-from=DIR --gtest_filter=<test>
//       runs nothing: prints what the test printed and its verdict, and
//       exits 0 when it passed.
//
// Without either it is the plain test main.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "harness/gl_window.h"
#include "harness/temp_dir.h"

namespace {

// A file name for a test's full name: parameterised names hold slashes.
std::string file_stem(const std::string& dir, const std::string& full_name)
{
    std::string name = full_name;
    for (char& c : name)
        if (c == '/')
            c = '%';
    return dir + "/" + name;
}

std::string full_name(const ::testing::TestInfo& test)
{
    return std::string(test.test_suite_name()) + "." + test.name();
}

// The value of --name=value among the arguments, removed from them.
bool take_option(int* argc, char** argv, const std::string& name, std::string* value)
{
    const std::string prefix = "--" + name + "=";
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            *value = argv[i] + prefix.size();
            for (int j = i; j < *argc; ++j)
                argv[j] = argv[j + 1];
            --*argc;
            return true;
        }
    return false;
}

void flush_all()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}

// Whatever an earlier test left drawn or set, each test starts alike, in
// every way the binary is run.
class WindowReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { GlWindow::reset_open_window(); }
};

// Sends each test's output to its own file and keeps its verdict; the
// run's own output gets a copy of each.
class ResultRecorder : public ::testing::EmptyTestEventListener {
public:
    explicit ResultRecorder(std::string dir) : dir_(std::move(dir)) {}

    void OnTestStart(const ::testing::TestInfo& test) override
    {
        flush_all();
        stem_ = file_stem(dir_, full_name(test));
        const int out = open((stem_ + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        saved_out_ = dup(1);
        saved_err_ = dup(2);
        dup2(out, 1);
        dup2(out, 2);
        close(out);
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        flush_all();
        dup2(saved_out_, 1);
        dup2(saved_err_, 2);
        close(saved_out_);
        close(saved_err_);
        const ::testing::TestResult& result = *test.result();
        const char* verdict = result.Skipped() ? "skipped" : result.Passed() ? "passed" : "failed";
        write_file(stem_ + ".result",
                   std::string(verdict) + " " + std::to_string(result.elapsed_time()) + "\n");
        std::cout << read_file(stem_ + ".out");
        std::cout.flush();
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        write_file(dir_ + "/finished", "");
    }

private:
    std::string dir_;
    std::string stem_;
    int saved_out_ = -1;
    int saved_err_ = -1;
};

// Every test of the binary that the filter selects, in run order, learnt
// from a listing child so that this process stays free of any window.
std::vector<std::string> selected_tests()
{
    std::vector<std::string> names;
    int fds[2];
    if (pipe(fds) != 0)
        return names;
    flush_all();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        ::testing::GTEST_FLAG(list_tests) = true;
        std::exit(RUN_ALL_TESTS());
    }
    close(fds[1]);
    std::string listing;
    char buffer[4096];
    ssize_t got;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        listing.append(buffer, size_t(got));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    // "Suite." lines, then "  test" lines; comments after "#".
    std::string suite;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos)
            end = listing.size();
        std::string line = listing.substr(start, end - start);
        start = end + 1;
        const size_t comment = line.find("  #");
        if (comment != std::string::npos)
            line = line.substr(0, comment);
        if (line.empty())
            continue;
        if (line[0] != ' ')
            suite = line;
        else
            names.push_back(suite + line.substr(line.find_first_not_of(' ')));
    }
    return names;
}

int run_and_keep_results(const std::string& dir)
{
    std::string command = "rm -rf '" + dir + "' && mkdir -p '" + dir + "'";
    if (std::system(command.c_str()) != 0) {
        std::cerr << "cannot make " << dir << "\n";
        return 2;
    }
    const std::string base_filter = ::testing::GTEST_FLAG(filter);
    const std::vector<std::string> tests = selected_tests();
    std::vector<std::string> done;
    for (;;) {
        std::string filter = base_filter;
        if (!done.empty()) {
            filter += filter.find('-') == std::string::npos ? "-" : ":";
            for (size_t i = 0; i < done.size(); ++i)
                filter += (i ? ":" : "") + done[i];
        }
        flush_all();
        pid_t pid = fork();
        if (pid == 0) {
            ::testing::GTEST_FLAG(filter) = filter;
            ::testing::UnitTest::GetInstance()->listeners().Append(new ResultRecorder(dir));
            // The verdicts are kept: the run itself went through.
            const int failed = RUN_ALL_TESTS();
            (void)failed;
            flush_all();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (file_exists(dir + "/finished"))
            return 0;
        // The process ended inside a test: that test failed, the rest run on.
        const std::string ended = WIFSIGNALED(status)
                                      ? "signal " + std::to_string(WTERMSIG(status))
                                      : "exit status " + std::to_string(WEXITSTATUS(status));
        size_t before = done.size();
        for (const std::string& test : tests) {
            const std::string stem = file_stem(dir, test);
            if (file_exists(stem + ".out") && !file_exists(stem + ".result")) {
                write_file(stem + ".out", read_file(stem + ".out") +
                                              "\nThe test process ended during this test (" +
                                              ended + ").\n");
                write_file(stem + ".result", "failed 0\n");
                std::cout << "[  FAILED  ] " << test << ": the test process ended (" << ended
                          << ")\n";
            }
            if (file_exists(stem + ".result") &&
                std::find(done.begin(), done.end(), test) == done.end())
                done.push_back(test);
        }
        if (done.size() == before) {
            std::cerr << "The test process ended outside any test (" << ended << ").\n";
            return 1;
        }
    }
}

int report_result(const std::string& dir)
{
    const std::string test = ::testing::GTEST_FLAG(filter);
    const std::string stem = file_stem(dir, test);
    std::cout << "[ RUN      ] " << test << "\n";
    struct stat result_info, binary_info;
    if (stat((stem + ".result").c_str(), &result_info) != 0) {
        std::cout << read_file(stem + ".out")
                  << "No result: the test did not run in its binary's .run test.\n"
                  << "[  FAILED  ] " << test << "\n";
        return 1;
    }
    if (stat("/proc/self/exe", &binary_info) == 0 && result_info.st_mtime < binary_info.st_mtime) {
        std::cout << "The result is older than the test binary: run its .run test again.\n"
                  << "[  FAILED  ] " << test << "\n";
        return 1;
    }
    std::cout << read_file(stem + ".out");
    const std::string verdict = read_file(stem + ".result");
    const std::string milliseconds = verdict.substr(verdict.find(' ') + 1);
    const std::string time = " (" + milliseconds.substr(0, milliseconds.size() - 1) + " ms)\n";
    if (verdict.rfind("passed", 0) == 0) {
        std::cout << "[       OK ] " << test << time;
        return 0;
    }
    if (verdict.rfind("skipped", 0) == 0) {
        std::cout << "[  SKIPPED ] " << test << time;
        return 0;
    }
    std::cout << "[  FAILED  ] " << test << time;
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string results_to, result_from;
    const bool run = take_option(&argc, argv, "results-to", &results_to);
    const bool report = take_option(&argc, argv, "result-from", &result_from);
    ::testing::InitGoogleTest(&argc, argv);
    if (report)
        return report_result(result_from);
    ::testing::UnitTest::GetInstance()->listeners().Append(new WindowReset);
    if (run)
        return run_and_keep_results(results_to);
    return RUN_ALL_TESTS();
}
