/*
 * Reads, compares and saves the RGB images that tests take from the window. at() indexes the
 * packed top-row-first bytes, and the box helpers walk half-open PixelBox ranges through it.
 * color_distance is the per-pixel measure that count_differing compares with its threshold.
 */
#include "harness/image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

Rgb Image::at(int x, int y) const
{
    // Pixels are packed three bytes each, row by row: in an 800-wide image, pixel (2, 1) starts at
    // byte (800 + 2) * 3 = 2406.
    const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

Rgb Image::mean(int x, int y, int w, int h) const
{
    long r = 0, g = 0, b = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            Rgb c = at(i, j);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    long n = long(w) * h;
    // Integer division truncates each channel's mean: a red sum of 5 over 2 pixels gives 2.
    return Rgb{int(r / n), int(g / n), int(b / n)};
}

bool Image::save_png(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On any error libpng jumps back here, and the structs and file are released before returning
    // false.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    // Kept for people to look at: the fastest compression and one filter
    // write the same pixels in a fraction of the time of the defaults.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<uint8_t*>(&rgb[size_t(y) * width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

int count_pixels(const Image& image, const PixelBox& box,
                 const std::function<bool(const Rgb&)>& test)
{
    int count = 0;
    // The box is half-open, so x1 and y1 themselves are not counted; a box with x0 == x1 counts
    // nothing.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            count += test(image.at(x, y)) ? 1 : 0;
    return count;
}

int count_differing(const Image& a, const Image& b, const PixelBox& box, int threshold)
{
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            count += color_distance(a.at(x, y), b.at(x, y)) > threshold ? 1 : 0;
    return count;
}

Rgb mean_of(const Image& image, const PixelBox& box)
{
    return image.mean(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

int color_distance(const Rgb& a, const Rgb& b)
{
    // Only the worst channel counts: (10, 20, 30) against (12, 15, 30) gives max(2, 5, 0) = 5.
    int d = std::abs(a.r - b.r);
    d = std::max(d, std::abs(a.g - b.g));
    return std::max(d, std::abs(a.b - b.b));
}
