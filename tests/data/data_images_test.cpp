// The generated images: every file of the texture table in the form its
// loader needs, clean edges, seamless track strips and rolling balls.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "data_files.h"

// jpeglib needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

bool power_of_two(int v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

TEST(DataImages, EveryTableFileLoadsAsItsSlotNeedsIt)
{
    const std::vector<TableImage> images = table_images();
    ASSERT_EQ(images.size(), 322u);
    for (const TableImage& image : images) {
        SCOPED_TRACE(image.name);
        SDL_Surface* surface = IMG_Load(image_path(image.name).c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        EXPECT_EQ(surface->format->BytesPerPixel, image.jpeg ? 3 : 4);
        EXPECT_EQ(surface->format->palette, nullptr);
        EXPECT_TRUE(power_of_two(surface->w) && power_of_two(surface->h));
        EXPECT_EQ(surface->w, image.width);
        EXPECT_EQ(surface->h, image.height);
        if (!image.jpeg) {
            // Red first, alpha last: the bytes OpenGL reads as GL_RGBA.
            EXPECT_EQ(surface->format->Rmask, 0x000000FFu);
            EXPECT_EQ(surface->format->Amask, 0xFF000000u);
        }
        SDL_FreeSurface(surface);
    }
}

TEST(DataImages, PngsAreEightBitRgbaAndNotInterlaced)
{
    for (const TableImage& image : table_images()) {
        if (image.jpeg)
            continue;
        SCOPED_TRACE(image.name);
        const Png png = read_png(image_path(image.name));
        ASSERT_GT(png.width, 0);
        EXPECT_EQ(png.color_type, 6);  // PNG_COLOR_TYPE_RGB_ALPHA
        EXPECT_EQ(png.bit_depth, 8);
        EXPECT_EQ(png.interlace, 0);  // PNG_INTERLACE_NONE
    }
}

TEST(DataImages, StarFieldIsABaselineThreeChannelJpeg)
{
    FILE* file = std::fopen(image_path("star_field.jpg").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_decompress_struct jpeg;
    jpeg_error_mgr errors;
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_stdio_src(&jpeg, file);
    ASSERT_EQ(jpeg_read_header(&jpeg, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(jpeg.num_components, 3);
    EXPECT_FALSE(jpeg.progressive_mode);
    EXPECT_FALSE(jpeg.arith_code);
    EXPECT_EQ(jpeg.image_width, 2048u);
    EXPECT_EQ(jpeg.image_height, 1024u);
    jpeg_destroy_decompress(&jpeg);
    std::fclose(file);
}

// Sprites are drawn with the repeat wrap: anything on their outer ring
// would bleed in from the opposite edge.
TEST(DataImages, SpritesAreClearAlongTheirBorder)
{
    for (const TableImage& image : table_images()) {
        if (image.jpeg || image.name == "path.png")
            continue;
        SCOPED_TRACE(image.name);
        const Png png = read_png(image_path(image.name));
        ASSERT_GT(png.width, 0);
        int visible = 0;
        for (int x = 0; x < png.width; ++x)
            visible += (png.at(x, 0)[3] > 0) + (png.at(x, png.height - 1)[3] > 0);
        for (int y = 0; y < png.height; ++y)
            visible += (png.at(0, y)[3] > 0) + (png.at(png.width - 1, y)[3] > 0);
        EXPECT_EQ(visible, 0);
    }
}

// Linear filtering mixes a visible edge pixel with its transparent
// neighbour's colour: a black neighbour (as premultiplied alpha leaves
// behind) would darken every edge. A transparent pixel beside a visible one
// is no darker than the darkest visible pixel around it.
TEST(DataImages, TransparentPixelsKeepTheColourOfTheEdgeBesideThem)
{
    for (const TableImage& image : table_images()) {
        if (image.jpeg)
            continue;
        SCOPED_TRACE(image.name);
        const Png png = read_png(image_path(image.name));
        ASSERT_GT(png.width, 0);
        int fringes = 0, edges = 0;
        for (int y = 1; y + 1 < png.height; ++y)
            for (int x = 1; x + 1 < png.width; ++x) {
                if (png.at(x, y)[3] != 0)
                    continue;
                double darkest = 1e9;
                bool beside_solid = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const uint8_t* n = png.at(x + dx, y + dy);
                        if (n[3] > 0)
                            darkest = std::min(darkest, luma(n));
                        beside_solid = beside_solid || n[3] >= 128;
                    }
                if (!beside_solid)
                    continue;
                ++edges;
                fringes += luma(png.at(x, y)) < darkest - 3;
            }
        EXPECT_EQ(fringes, 0) << "of " << edges << " edge pixels";
    }
}

TEST(DataImages, TrackStripsRepeatSeamlesslyAlongTheTrack)
{
    const Png path = read_png(image_path("path.png"));
    ASSERT_GT(path.width, 0);
    int worst = 0;
    for (int y = 0; y < path.height; ++y)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(path.at(0, y)[c] - path.at(path.width - 1, y)[c]));
    EXPECT_LE(worst, 12);
    // Its two long edges meet under the repeat wrap too.
    worst = 0;
    for (int x = 0; x < path.width; ++x)
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(path.at(x, 0)[c] - path.at(x, path.height - 1)[c]));
    EXPECT_LE(worst, 12);
    // The core glows brighter than the edges.
    EXPECT_GT(luma(path.at(path.width / 2, path.height / 2)),
              luma(path.at(path.width / 2, 1)) + 80);
}

// The arrow points towards +u: its ink lies further right at the middle row
// than at the top and bottom.
TEST(DataImages, ArrowPointsAlongTheTrack)
{
    const Png arrow = read_png(image_path("arrow.png"));
    ASSERT_GT(arrow.width, 0);
    auto rightmost = [&](int y) {
        for (int x = arrow.width - 1; x >= 0; --x)
            if (arrow.at(x, y)[3] > 128)
                return x;
        return -1;
    };
    const int middle = rightmost(arrow.height / 2);
    EXPECT_GT(middle, rightmost(arrow.height / 4) + 10);
    EXPECT_GT(middle, rightmost(arrow.height * 3 / 4) + 10);
}

// The ship leaves its cradle open and its window see-through where the
// game draws the loaded and the waiting ball.
TEST(DataImages, ShipShowsBothOfItsBalls)
{
    const Png ship = read_png(image_path("ship.png"));
    ASSERT_EQ(ship.width, 256);
    const int cx = 128;
    const int loaded_y = int(128 - 0.286 * 256), waiting_y = int(128 + 0.071 * 256);
    for (int dy = -25; dy <= 25; dy += 5)
        for (int dx = -25; dx <= 25; dx += 5)
            EXPECT_EQ(ship.at(cx + dx, loaded_y + dy)[3], 0) << dx << ", " << dy;
    for (int dy = -10; dy <= 10; dy += 5)
        for (int dx = -10; dx <= 10; dx += 5)
            EXPECT_LT(ship.at(cx + dx, waiting_y + dy)[3], 128) << dx << ", " << dy;
    // The hull itself is solid beside the window.
    EXPECT_EQ(ship.at(cx + 45, waiting_y)[3], 255);
}

}  // namespace
