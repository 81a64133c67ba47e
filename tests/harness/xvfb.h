// A private X server for one test: Xvfb on a free display number.
#pragma once

#include <sys/types.h>

#include <string>

class Xvfb {
public:
    explicit Xvfb(int width = 1280, int height = 1024);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    pid_t pid_ = -1;
    pid_t owner_ = -1;  // a forked child never stops its parent's server
    std::string display_;
    int width_;
    int height_;
};
