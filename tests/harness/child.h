// Runs code in a child process, for paths that end the process.
#pragma once

#include <functional>
#include <string>

struct ChildResult {
    int status = -1;     // exit status, or 128 + signal
    std::string output;  // what the child wrote to standard output
};

// Forks; the child runs body and exits 0 when body returns.
ChildResult run_in_child(const std::function<void()>& body);

// True when this process holds the file open and closes every descriptor of
// it on exec, so that no program it starts inherits the file.
bool open_until_exec(const std::string& path);
