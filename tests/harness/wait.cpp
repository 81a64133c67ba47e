/*
 * Implements waits that poll a condition at a steady interval until it holds or a deadline passes,
 * and reports the failure as a gtest assertion. file_becomes builds on wait_until to wait for
 * exact file contents.
 */
#include "harness/wait.h"

#include <chrono>
#include <thread>

#include "harness/temp_dir.h"

void poll_pause()
{
    // Often enough not to slow a test, seldom enough to leave the cores to
    // the game it waits for.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

::testing::AssertionResult wait_until(const std::string& what,
                                      const std::function<bool()>& condition, double timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    // The condition is tested before the clock, so a condition that already holds passes even with
    // a timeout of 0, and a condition that comes true during the last pause is still seen.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return ::testing::AssertionFailure()
                   << "waited " << timeout << " s in vain for " << what;
        poll_pause();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult file_becomes(const std::string& path, const std::string& text,
                                        double timeout)
{
    ::testing::AssertionResult held = wait_until(
        path + " to hold the expected text",
        [&] { return file_exists(path) && read_file(path) == text; }, timeout);
    // The contents are read again on failure: a missing file shows as "".
    if (!held)
        held << "; it holds \"" << read_file(path) << "\", not \"" << text << "\"";
    return held;
}
