/*
 * Converts premultiplied float RGBA images to straight colour, samples them bilinearly, composites
 * straight colours, and writes PNG and JPEG files. `Image` keeps four floats per pixel, row by
 * row. `save_png` first turns the image into 8-bit straight bytes with `straight_bytes`, which
 * bleeds colour outward into the transparent pixels, and then hands those rows to libpng.
 * `save_jpeg` reads the premultiplied floats directly, drops alpha and adds a small per-pixel
 * dither. Both writers open their output through `File`, so the handle is closed even when an
 * error throws.
 */
#include "image.h"

#include "noise.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

// jpeglib needs FILE and size_t declared first.
#include <jpeglib.h>

// The result's alpha is the top's plus what shows through it. Each channel is weighted by its
// share of coverage, then divided by that alpha to stay straight. For example, half-opaque red
// over opaque blue gives a = 1 and colour (0.5, 0, 0.5). A zero result alpha returns early to
// avoid dividing by zero.
Rgba over(const Rgba& top, const Rgba& below)
{
    const double a = top.a + below.a * (1 - top.a);
    if (a <= 0)
        return {top.r, top.g, top.b, 0};
    auto channel = [&](double t, double b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
    return {channel(top.r, below.r), channel(top.g, below.g), channel(top.b, below.b), a};
}

Image::Image(int width, int height)
    : width_(width), height_(height), data_(size_t(width) * size_t(height) * 4, 0.0f)
{
}

Rgba Image::straight(int x, int y) const
{
    const float* p = at(x, y);
    // A pixel with no alpha has no defined colour, so it comes back as all zeros.
    if (p[3] <= 0)
        return {0, 0, 0, 0};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

Rgba Image::sample_premultiplied(double x, double y) const
{
    // Shifting by half a pixel puts pixel centres on integers. For example, x = 3.5 gives x0 = 3
    // and fx = 0, so all of the weight falls on pixel 3.
    x -= 0.5;
    y -= 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    Rgba sum;
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const int px = x0 + dx, py = y0 + dy;
            // Taps outside the image add nothing, and the weights are not renormalised, so samples
            // fade towards transparent at the border.
            if (px < 0 || py < 0 || px >= width_ || py >= height_)
                continue;
            const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            const float* p = at(px, py);
            sum.r += w * p[0];
            sum.g += w * p[1];
            sum.b += w * p[2];
            sum.a += w * p[3];
        }
    return sum;
}

namespace {

uint8_t to_byte(double v)
{
    // Clamps, then rounds to the nearest step: 0.5 becomes 128.
    return uint8_t(clamp01(v) * 255.0 + 0.5);
}

// Straight 8-bit RGBA with the colour bled into the transparent pixels, one
// ring of neighbours at a time: a ring's pixels take the mean of their
// neighbours known before it, so only the neighbours of the last ring can
// be in the next one.
std::vector<uint8_t> straight_bytes(const Image& image)
{
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> out(size_t(w) * h * 4);
    std::vector<uint8_t> known(size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = image.straight(x, y);
            uint8_t* p = &out[(size_t(y) * w + x) * 4];
            // Alpha below half a step rounds to 0. Such a pixel counts as transparent, and its
            // colour is left for the bleed to fill.
            p[3] = to_byte(c.a);
            if (p[3] > 0) {
                p[0] = to_byte(c.r);
                p[1] = to_byte(c.g);
                p[2] = to_byte(c.b);
                known[size_t(y) * w + x] = 1;
            }
        }
    // queued: the pixel has been taken into a ring (this one or an earlier).
    std::vector<uint8_t> queued(size_t(w) * h, 0);
    std::vector<int> ring, next;
    auto gather_around = [&](int index, std::vector<int>& into) {
        const int x = index % w, y = index / w;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                    continue;
                const size_t n = size_t(ny) * w + nx;
                if (!known[n] && !queued[n]) {
                    queued[n] = 1;
                    into.push_back(int(n));
                }
            }
    };
    // The first ring is every unknown 8-neighbour of a visible pixel. If the image is fully
    // transparent, the ring is empty and the output stays all zeros.
    for (int index = 0; index < w * h; ++index)
        if (known[size_t(index)])
            gather_around(index, ring);
    std::vector<uint8_t> colours;
    while (!ring.empty()) {
        colours.clear();
        for (int index : ring) {
            const int x = index % w, y = index / w;
            double r = 0, g = 0, b = 0, weight = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Every ring pixel was gathered from a known pixel, so at least one neighbour
                    // counts and weight is never zero.
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h ||
                        !known[size_t(ny) * w + nx])
                        continue;
                    const uint8_t* p = &out[(size_t(ny) * w + nx) * 4];
                    // Visible neighbours count by their alpha, bled ones a little.
                    const double k = p[3] > 0 ? p[3] / 255.0 + 0.05 : 0.05;
                    r += k * p[0];
                    g += k * p[1];
                    b += k * p[2];
                    weight += k;
                }
            colours.push_back(uint8_t(r / weight + 0.5));
            colours.push_back(uint8_t(g / weight + 0.5));
            colours.push_back(uint8_t(b / weight + 0.5));
        }
        // Colours are stored only after the whole ring is computed, so pixels in one ring never
        // see each other and the result does not depend on scan order.
        for (size_t i = 0; i < ring.size(); ++i) {
            std::memcpy(&out[size_t(ring[i]) * 4], &colours[i * 3], 3);
            known[size_t(ring[i])] = 1;
        }
        next.clear();
        for (int index : ring)
            gather_around(index, next);
        ring.swap(next);
    }
    return out;
}

// Opens the path for binary writing and throws if that fails. The destructor closes the handle,
// including while an exception unwinds.
struct File {
    explicit File(const std::string& path) : handle(std::fopen(path.c_str(), "wb"))
    {
        if (!handle)
            throw std::runtime_error("cannot write " + path);
    }
    ~File() { std::fclose(handle); }
    FILE* handle;
};

}  // namespace

void save_png(const Image& image, const std::string& path)
{
    const std::vector<uint8_t> bytes = straight_bytes(image);
    File file(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The structs are freed, then the throw lets
    // `File` close the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed on " + path);
    }
    png_init_io(png, file.handle);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, &bytes[size_t(y) * image.width() * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void save_jpeg(const Image& image, const std::string& path, int quality)
{
    // Alpha is ignored and the premultiplied channels are written as colour, so only an opaque
    // image comes out right.
    File file(path);
    jpeg_compress_struct jpeg;
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file.handle);
    jpeg.image_width = JDIMENSION(image.width());
    jpeg.image_height = JDIMENSION(image.height());
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    // `jpeg_set_defaults` needs `in_color_space` already set, and it resets the sampling factors,
    // so the overrides below must come after it.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    // Full-resolution colour: the dark nebulae would show the blocks of
    // halved chroma.
    for (int c = 0; c < 3; ++c) {
        jpeg.comp_info[c].h_samp_factor = 1;
        jpeg.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&jpeg, TRUE);
    std::vector<uint8_t> row(size_t(image.width()) * 3);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const float* p = image.at(x, y);
            // A fixed dither of half a step breaks the bands of dark gradients.
            for (int c = 0; c < 3; ++c) {
                const double dither = (hash_unit(hash_cell(x, y, c, 7)) - 0.5) / 255.0;
                // The dither is added before `to_byte` clamps and rounds.
                row[size_t(x) * 3 + c] = to_byte(p[c] + dither);
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    // Flushes the last data into the file before the compressor is freed.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
}
