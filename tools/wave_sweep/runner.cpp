#include "runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

struct Running {
    std::size_t index;
    std::string output_file;
    std::chrono::steady_clock::time_point deadline;
};

pid_t start(const std::vector<std::string>& command, const std::string& output_file)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    int fd = open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    std::perror("exec");
    _exit(127);
}

std::string read_whole(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<RunResult> run_all(const std::vector<std::vector<std::string>>& commands, int jobs,
                               int limit_seconds, const std::string& folder)
{
    std::vector<RunResult> results(commands.size());
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    while (next < commands.size() || !running.empty()) {
        while (next < commands.size() && int(running.size()) < jobs) {
            const std::string output = folder + "/run-" + std::to_string(next) + ".txt";
            pid_t pid = start(commands[next], output);
            if (pid < 0) {
                // Out of processes: tried again once one has ended.
                if (running.empty())
                    results[next++].output = "could not fork";
                break;
            }
            running[pid] = {next, output,
                            std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds)};
            ++next;
        }
        int status = 0;
        pid_t done = waitpid(-1, &status, WNOHANG);
        if (done <= 0) {
            const auto now = std::chrono::steady_clock::now();
            for (auto& [pid, child] : running) {
                if (pid > 0 && now > child.deadline && !results[child.index].timed_out) {
                    results[child.index].timed_out = true;
                    kill(pid, SIGKILL);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        auto found = running.find(done);
        if (found == running.end())
            continue;
        RunResult& result = results[found->second.index];
        if (WIFEXITED(status))
            result.exit_status = WEXITSTATUS(status);
        else if (WIFSIGNALED(status) && !result.timed_out)
            result.signal = WTERMSIG(status);
        result.output = read_whole(found->second.output_file);
        std::remove(found->second.output_file.c_str());
        running.erase(found);
    }
    return results;
}
