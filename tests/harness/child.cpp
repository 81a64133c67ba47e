#include "harness/child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "harness/temp_dir.h"

ChildResult run_in_child(const std::function<void()>& body)
{
    TempDir dir;
    std::string out = dir.file("stdout.txt");
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(out.c_str(), "w", stdout))
            _exit(125);
        body();
        std::fflush(stdout);
        std::exit(0);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    ChildResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    result.output = read_file(out);
    return result;
}
