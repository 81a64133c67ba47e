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
