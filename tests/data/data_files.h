// The generated data directory as the tests see it: every file of the
// texture table, and small readers for the images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file of the texture table: its name under images/ and the size the
// game draws it at.
struct TableImage {
    std::string name;
    int width, height;
    bool jpeg;
};

// All 322 images, in slot order.
std::vector<TableImage> table_images();

// The generated data directory (the build's data/) and its images/.
std::string data_path(const std::string& name);
std::string image_path(const std::string& name);

// A PNG as written: its header fields and straight RGBA pixels.
struct Png {
    int width = 0, height = 0;
    int color_type = -1, bit_depth = 0, interlace = -1;
    std::vector<uint8_t> rgba;  // top row first
    const uint8_t* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};
// Reads a PNG with libpng; an unreadable file gives width 0.
Png read_png(const std::string& path);

// Luma (0..255) of a straight colour.
inline double luma(const uint8_t* p)
{
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}
