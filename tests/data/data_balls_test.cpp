// The rolling ball frames: they roll towards the top of the picture, the
// last frame flows into the first, and the five kinds differ in grey.
#include <gtest/gtest.h>

#include <cmath>

#include "data_files.h"

namespace {

const char* const k_kinds[] = {"flat_blue", "flat_green", "bumpy_blue", "bumpy_red", "bumpy_green"};

Png frame(int kind, int f)
{
    return read_png(image_path(std::string(k_kinds[kind]) + "_v_" + std::to_string(f) + ".png"));
}

// Mean squared luma difference over the ball's middle.
double difference(const Png& a, const Png& b, int shift = 0)
{
    double sum = 0;
    int count = 0;
    for (int y = 30; y < 98; ++y)
        for (int x = 44; x < 84; ++x) {
            const double d = luma(a.at(x, y)) - luma(b.at(x, y + shift));
            sum += d * d;
            ++count;
        }
    return sum / count;
}

TEST(DataBalls, FrameFortyNineFlowsIntoFrameZero)
{
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(k_kinds[kind]);
        std::vector<Png> frames;
        for (int f = 0; f < 50; ++f)
            frames.push_back(frame(kind, f));
        double largest_step = 0;
        for (int f = 0; f + 1 < 50; ++f)
            largest_step = std::max(largest_step, difference(frames[f], frames[f + 1]));
        EXPECT_GT(largest_step, 0);
        EXPECT_LE(difference(frames[49], frames[0]), 1.5 * largest_step);
        // The picture really turns.
        EXPECT_GT(difference(frames[0], frames[25]), difference(frames[0], frames[1]));
    }
}

// Frame f + 2 shows frame f's pattern moved up by about two frames' turn
// (pi / 25 at a radius of 63 pixels, some 8 pixels at the centre). The
// frames are chosen so that the smooth balls' band crosses the middle.
TEST(DataBalls, ThePatternRollsTowardsTheTop)
{
    for (int kind = 0; kind < 5; ++kind)
        for (int f : {0, 40}) {
            SCOPED_TRACE(std::string(k_kinds[kind]) + " frame " + std::to_string(f));
            const Png before = frame(kind, f), after = frame(kind, f + 2);
            int best_shift = 0;
            double best = 1e18;
            for (int shift = -12; shift <= 12; ++shift) {
                const double d = difference(after, before, shift);
                if (d < best) {
                    best = d;
                    best_shift = shift;
                }
            }
            // after(x, y) = before(x, y + k): the pattern went up by k.
            EXPECT_GE(best_shift, 4);
            EXPECT_LE(best_shift, 12);
        }
}

// Told apart by brightness too, for a player who cannot tell the hues.
TEST(DataBalls, FiveKindsDifferInBrightness)
{
    double mean[5];
    for (int kind = 0; kind < 5; ++kind) {
        const Png png = frame(kind, 0);
        double sum = 0, weight = 0;
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) {
                const uint8_t* p = png.at(x, y);
                sum += luma(p) * p[3];
                weight += p[3];
            }
        mean[kind] = sum / weight;
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(std::fabs(mean[a] - mean[b]), 13)
                << k_kinds[a] << " " << mean[a] << ", " << k_kinds[b] << " " << mean[b];
}

TEST(DataBalls, SphereFillsTheSquareButForAPixel)
{
    const Png png = frame(3, 0);
    ASSERT_EQ(png.width, 128);
    for (int i : {1, 126}) {
        EXPECT_GT(png.at(i, 64)[3], 100);
        EXPECT_GT(png.at(64, i)[3], 100);
    }
    EXPECT_EQ(png.at(64, 64)[3], 255);
    EXPECT_EQ(png.at(8, 8)[3], 0);
}

}  // namespace
