/*
 * Starts the game binary as a child process with a controlled environment and working folder, with
 * standard input from /dev/null and output and errors sent to files. Once wait_exit reaps the
 * child, the exit status is kept, so running, send_signal and stop all see the ended state after
 * that. The destructor kills a game that is still running. The free helpers prepare a home folder,
 * link or partly link the data folder, and name the test font and artifact folder.
 */
#include "harness/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

extern char** environ;

GameProcess::GameProcess(const GameLaunch& launch) : home_(launch.home)
{
    // A map makes later assignments replace earlier ones and yields a sorted environment.
    std::map<std::string, std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        std::string::size_type eq = text.find('=');
        if (eq != std::string::npos)
            env[text.substr(0, eq)] = text.substr(eq + 1);
    }
    // Nothing of the developer's desktop may leak into the game's run.
    for (const char* name : {"DISPLAY", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XAUTHORITY"})
        env.erase(name);
    if (!launch.display.empty())
        env["DISPLAY"] = launch.display;
    env["HOME"] = launch.home;
    env["SDL_AUDIODRIVER"] = "disk";
    env["SDL_DISKAUDIOFILE"] = audio_path();
    env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    // Many tests draw at once: each game renders on its own thread alone,
    // so it takes one core at most (and, paced, much less).
    env["LP_NUM_THREADS"] = "0";
    if (launch.paced && *QUORVANE_DISPLAY_PACE)
        env["LD_PRELOAD"] = QUORVANE_DISPLAY_PACE;
    // Applied last so that a launch can override anything; an empty value removes the variable.
    for (const auto& [name, value] : launch.env) {
        if (value.empty())
            env.erase(name);
        else
            env[name] = value;
    }
    // envp points into texts, so texts must outlive execve.
    std::vector<std::string> texts;
    for (const auto& [name, value] : env)
        texts.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& text : texts)
        envp.push_back(text.data());
    envp.push_back(nullptr);

    const std::string binary = launch.binary.empty() ? QUORVANE_GAME_BINARY : launch.binary;
    std::string out = stdout_path();
    std::string err = stderr_path();
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // With the parent's death the kernel sends SIGKILL, so no game outlives a crashed test.
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // the game dies with the test
        // As from a terminal, whatever started the tests.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        // 126 for a failed chdir and 127 for a failed execve, as shells report.
        if (chdir(launch.work_dir.c_str()) != 0)
            _exit(126);
        int in = open("/dev/null", O_RDONLY);
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(o, 1);
        dup2(e, 2);
        char* const argv[] = {const_cast<char*>(binary.c_str()), nullptr};
        execve(binary.c_str(), argv, envp.data());
        _exit(127);
    }
}

GameProcess::~GameProcess()
{
    stop();
}

bool GameProcess::wait_exit(double timeout, int* status)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (!ended_) {
        int raw = 0;
        pid_t done = waitpid(pid_, &raw, WNOHANG);
        if (done == pid_) {
            ended_ = true;
            // The same status encoding as run_in_child: 128 plus the signal number when killed.
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        // A timeout of 0 checks once and returns false, which is how running polls without
        // blocking.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status)
        *status = status_;
    return true;
}

bool GameProcess::running()
{
    return !wait_exit(0, nullptr);
}

void GameProcess::send_signal(int number)
{
    // Once the game has been reaped its pid may belong to another process, so no signal is sent.
    if (pid_ > 0 && !ended_)
        kill(pid_, number);
}

void GameProcess::stop()
{
    if (pid_ <= 0 || ended_)
        return;
    // At once: SIGTERM would let the game tear down first.
    kill(pid_, SIGKILL);
    // Reaps the killed child so that it leaves no zombie and its status is recorded.
    wait_exit(5, nullptr);
}

std::string game_data_dir()
{
    return QUORVANE_DATA_DIR;
}

std::string write_saved_options(const std::string& home, const std::string& options)
{
    make_dir(home + "/Documents");
    make_dir(home + "/Documents/Quorvane");
    const std::string path = home + "/Documents/Quorvane/options.dat";
    write_file(path, options);
    return path;
}

bool link_game_data(const std::string& work_dir)
{
    // Fails when work_dir/data already exists.
    return symlink(game_data_dir().c_str(), (work_dir + "/data").c_str()) == 0;
}

bool link_game_data_but(const std::string& work_dir, const std::string& left_out)
{
    namespace fs = std::filesystem;
    const fs::path data = game_data_dir();
    std::error_code error;
    // Any error stops the loop and makes the result false.
    fs::create_directory(fs::path(work_dir) / "data", error);
    for (auto entry = fs::recursive_directory_iterator(data);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path inside = fs::relative(entry->path(), data);
        const fs::path copy = fs::path(work_dir) / "data" / inside;
        const std::string folder = inside.string() + "/";
        if (inside == left_out)
            continue;
        // A folder on the way to the file left out is made, every other
        // entry linked whole.
        if (entry->is_directory() && left_out.compare(0, folder.size(), folder) == 0) {
            fs::create_directory(copy, error);
            continue;
        }
        fs::create_symlink(entry->path(), copy, error);
        if (entry->is_directory())
            entry.disable_recursion_pending();
    }
    return !error;
}

std::string test_font_path()
{
    return game_data_dir() + "/kzw.ttf";
}

std::string artifact_dir()
{
    std::string dir = QUORVANE_ARTIFACT_DIR;
    // An error from mkdir, as when the folder already exists, is ignored.
    mkdir(dir.c_str(), 0755);
    return dir;
}
