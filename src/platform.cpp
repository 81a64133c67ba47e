#include "platform.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace {

std::string home_dir()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()))
        if (entry->pw_dir && *entry->pw_dir)
            return entry->pw_dir;
    return "";
}

bool is_dir(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder and any missing parents.
bool make_dirs(const std::string& path)
{
    if (path.empty())
        return false;
    if (is_dir(path))
        return true;
    std::string::size_type slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !make_dirs(path.substr(0, slash)))
        return false;
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST ? is_dir(path) : false;
}

// The value of XDG_DOCUMENTS_DIR in a user-dirs.dirs file: a quoted path,
// absolute or starting with $HOME. Empty when the file does not name one.
std::string xdg_documents_dir(const std::string& home)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string config_dir = config && *config == '/' ? config : home + "/.config";
    std::ifstream file(config_dir + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string found;
    while (std::getline(file, line)) {
        std::string::size_type start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        std::string value = line.substr(start + key.size());
        if (value.size() < 2 || value.front() != '"')
            continue;
        std::string::size_type close = value.find('"', 1);
        if (close == std::string::npos)
            continue;
        value = value.substr(1, close - 1);
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            found = home + value.substr(5);
        else if (!value.empty() && value.front() == '/')
            found = value;
    }
    return found;
}

// Leaves standard input, output and error open and closes everything else,
// above all what libraries opened without close-on-exec (the sound device,
// the X connection). Only calls that are safe between fork and exec.
void close_all_but_standard_files()
{
    if (close_range(3, ~0u, 0) == 0)
        return;
    // Kernels before 5.9 have no close_range.
    rlimit limit;
    int end = 65536;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < rlim_t(end))
        end = int(limit.rlim_cur);
    for (int fd = 3; fd < end; ++fd)
        close(fd);
}

}  // namespace

bool documents_dir(std::string& out)
{
    std::string home = home_dir();
    if (home.empty())
        return false;
    std::string documents = xdg_documents_dir(home);
    if (documents.empty())
        documents = home + "/Documents";
    while (documents.size() > 1 && documents.back() == '/')
        documents.pop_back();
    if (!make_dirs(documents))
        return false;
    out = documents;
    return true;
}

std::string user_dir()
{
    std::string documents;
    if (!documents_dir(documents)) {
        std::cout << "Error: could not get the user directory" << std::endl;
        std::exit(1);
    }
    std::string path = documents + "/Quorvane";
    mkdir(path.c_str(), 0755);  // an existing folder is the normal case
    return path;
}

void open_web_address(const std::string& address)
{
    // Fork twice so that the browser's launcher is never left as a zombie and
    // the game never waits for it: the middle process exits at once.
    pid_t middle = fork();
    if (middle < 0)
        return;
    if (middle == 0) {
        close_all_but_standard_files();
        pid_t launcher = fork();
        if (launcher == 0) {
            char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()),
                                  nullptr};
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
}
