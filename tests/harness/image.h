// RGB images read back from the screen or from OpenGL.
#pragma once

#include <cstdint>
#include <functional>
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

// The pixels x0 <= x < x1, y0 <= y < y1 of an image, top row first.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
};

// How many pixels of the box pass the test.
int count_pixels(const Image& image, const PixelBox& box,
                 const std::function<bool(const Rgb&)>& test);
// How many pixels of the box differ between two images by more than threshold.
int count_differing(const Image& a, const Image& b, const PixelBox& box, int threshold);
Rgb mean_of(const Image& image, const PixelBox& box);
