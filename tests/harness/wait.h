// Waiting for a state by polling it, never for a fixed time: a slow or
// loaded machine only makes the wait longer.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The bound of every wait: long enough for a loaded two-core machine, so
// that only a state that never comes runs into it.
constexpr double k_patience = 60;

// Polls the condition until it holds or the time is out; the failure names
// what was waited for.
::testing::AssertionResult wait_until(const std::string& what,
                                      const std::function<bool()>& condition,
                                      double timeout = k_patience);
// Waits for the file to hold exactly the text; the failure shows what it held.
::testing::AssertionResult file_becomes(const std::string& path, const std::string& text,
                                        double timeout = k_patience);
// Sleeps one poll interval.
void poll_pause();
