// Pictures in the making: premultiplied float RGBA, rendered by
// supersampling, layered, and written as the loaders need them.
#pragma once

#include <string>
#include <vector>

#include "math.h"
#include "parallel.h"

// A straight (not premultiplied) colour.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

inline Rgba rgba(V3 c, double a)
{
    return {c.x, c.y, c.z, a};
}
// Straight colour `over` straight colour.
Rgba over(const Rgba& top, const Rgba& below);
// A colour from 0..255 components.
inline V3 rgb255(int r, int g, int b)
{
    return {r / 255.0, g / 255.0, b / 255.0};
}

class Image {
public:
    Image(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied r, g, b, a of a pixel (x to the right, y down).
    float* at(int x, int y) { return &data_[(size_t(y) * width_ + x) * 4]; }
    const float* at(int x, int y) const { return &data_[(size_t(y) * width_ + x) * 4]; }
    // The straight colour of a pixel.
    Rgba straight(int x, int y) const;
    // Bilinear sample in pixel coordinates (pixel centres at +0.5), premultiplied;
    // transparent outside.
    Rgba sample_premultiplied(double x, double y) const;

private:
    int width_, height_;
    std::vector<float> data_;
};

// An image of the size whose every pixel averages samples x samples
// straight colours of shade(cache, x, y), with x, y in pixel units
// (0..width, y down). What varies too slowly to change within a pixel is
// worked out once per pixel: cache is per_pixel(centre x, centre y) of its
// pixel. The rows are spread over the cores.
template <class PerPixel, class Shade>
Image render_cached(int width, int height, int samples, const PerPixel& per_pixel,
                    const Shade& shade)
{
    Image image(width, height);
    const double step = 1.0 / samples, weight = 1.0 / (samples * samples);
    parallel_for(0, height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const auto cache = per_pixel(x + 0.5, y + 0.5);
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Rgba c = shade(cache, x + (sx + 0.5) * step, y + (sy + 0.5) * step);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            float* p = image.at(x, y);
            p[0] = float(r * weight);
            p[1] = float(g * weight);
            p[2] = float(b * weight);
            p[3] = float(a * weight);
        }
    });
    return image;
}

// As render_cached, without a per-pixel part: shade(x, y).
template <class Shade>
Image render(int width, int height, int samples, const Shade& shade)
{
    return render_cached(
        width, height, samples, [](double, double) { return 0; },
        [&](int, double x, double y) { return shade(x, y); });
}

// Writes an 8-bit RGBA, non-interlaced PNG with straight alpha. Fully
// transparent pixels take the colour of the nearest visible ones, so that
// linear filtering never pulls a dark fringe into an edge.
void save_png(const Image& image, const std::string& path);
// Writes a baseline three-channel JPEG of the opaque image.
void save_jpeg(const Image& image, const std::string& path, int quality);
