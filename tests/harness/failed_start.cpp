/*
 * Waits for the game to end and passes only when it exited with status 1 and its log's last line
 * matches the pattern. Each failure names the check that failed.
 */
#include "harness/failed_start.h"

#include <regex>
#include <vector>

#include "harness/temp_dir.h"
#include "harness/wait.h"

::testing::AssertionResult ends_with_log_line(GameProcess& game, const std::string& pattern)
{
    int status = 0;
    if (!game.wait_exit(k_patience, &status))
        return ::testing::AssertionFailure() << "the game did not end";
    if (status != 1)
        return ::testing::AssertionFailure() << "the game ended with status " << status;
    const std::vector<std::string> log = read_lines(game.log_path());
    if (log.empty())
        return ::testing::AssertionFailure() << "the log is empty";
    // regex_match must cover the whole line, so a pattern needs no anchors.
    if (!std::regex_match(log.back(), std::regex(pattern)))
        return ::testing::AssertionFailure() << "the log ends with \"" << log.back() << "\"";
    return ::testing::AssertionSuccess();
}
