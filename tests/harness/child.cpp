/*
 * Runs a callback in a forked child with its standard output sent to a temporary file, and returns
 * the exit status along with that output. It also checks whether this process holds a given file
 * open only on descriptors marked close-on-exec.
 */
#include "harness/child.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "harness/temp_dir.h"

ChildResult run_in_child(const std::function<void()>& body)
{
    TempDir dir;
    std::string out = dir.file("stdout.txt");
    // Without this flush, output still buffered in the parent would be copied into the child and
    // written twice.
    std::fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        // 125 sets a failed redirect apart from any status the body exits with.
        if (!std::freopen(out.c_str(), "w", stdout))
            _exit(125);
        body();
        std::fflush(stdout);
        std::exit(0);
    }
    int raw = 0;
    waitpid(pid, &raw, 0);
    ChildResult result;
    // A child killed by a signal reports 128 plus the signal number; SIGKILL gives 137.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    result.output = read_file(out);
    return result;
}

bool open_until_exec(const std::string& path)
{
    char real_path[PATH_MAX];
    if (!realpath(path.c_str(), real_path))
        return false;
    std::vector<int> descriptors;
    // Each entry is a link to an open file, compared with the resolved path; the listing's own
    // descriptor never matches.
    if (DIR* listing = opendir("/proc/self/fd")) {
        while (dirent* entry = readdir(listing)) {
            char target[PATH_MAX];
            std::string link = std::string("/proc/self/fd/") + entry->d_name;
            ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
            if (length > 0 && std::string(target, size_t(length)) == real_path)
                descriptors.push_back(std::atoi(entry->d_name));
        }
        closedir(listing);
    }
    for (int fd : descriptors)
        if (!(fcntl(fd, F_GETFD) & FD_CLOEXEC))
            return false;
    // A file that no descriptor holds gives false.
    return !descriptors.empty();
}
