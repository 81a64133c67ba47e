// A start of the game that must fail, as the player sees it end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness/game_process.h"

// Waits for the game to end with status 1 and the log's last line matching
// the pattern (a regular expression for the whole line).
::testing::AssertionResult ends_with_log_line(GameProcess& game, const std::string& pattern);
