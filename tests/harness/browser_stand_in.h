// A stand-in for the desktop's xdg-open, for the game's web link: put first
// on PATH, it records what it was started with instead of opening a browser.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness/temp_dir.h"
#include "harness/wait.h"

class BrowserStandIn {
public:
    BrowserStandIn();

    // The folder that holds the stand-in, to put first on PATH.
    const std::string& folder() const { return dir_.path(); }
    // Waits up to timeout seconds for the stand-in to have run.
    ::testing::AssertionResult wait_until_run(double timeout = k_patience) const;
    // Its arguments after the program name, each followed by a line end.
    std::string arguments() const { return read_file(dir_.file("arguments")); }
    // The descriptors that it found open, in order, as "0 1 2\n".
    std::string descriptors() const { return read_file(dir_.file("descriptors")); }

private:
    TempDir dir_;
};
