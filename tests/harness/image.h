// RGB images read back from the screen or from OpenGL.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top row first

    Rgb at(int x, int y) const;
    // The mean colour of a rectangle of pixels.
    Rgb mean(int x, int y, int w, int h) const;
    bool save_png(const std::string& path) const;
};

// Channel-wise distance: the largest absolute difference.
int color_distance(const Rgb& a, const Rgb& b);
