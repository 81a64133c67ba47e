// Runs commands as child processes, several at once, each with a time limit
// and its output in a file.
#pragma once

#include <string>
#include <vector>

struct RunResult {
    int exit_status = -1;  // when it exited
    int signal = 0;        // when a signal ended it
    bool timed_out = false;
    std::string output;  // standard output and error together
};

// Runs every command (argv vectors) with at most `jobs` at a time; a command
// still running after `limit_seconds` is killed and counts as timed out.
// Output files go into `folder`.
std::vector<RunResult> run_all(const std::vector<std::vector<std::string>>& commands, int jobs,
                               int limit_seconds, const std::string& folder);
