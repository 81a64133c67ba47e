// The main menu's arithmetic and key rules, without a window: the stars,
// the fade, the zoom views and name entry.
#include "main_menu.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(MenuStars, TheFirstStarIsTheSameOnEveryRun)
{
    // A default Random gives the same first star on every run, and make_star uses exactly five
    // uniform draws. This is checked by matching the state against a Random drawn five times.
    for (int run = 0; run < 2; ++run) {
        Random random;
        Star star = make_star(random, 7.5f, true);
        EXPECT_NEAR(star.x, 0.90780f, 1e-5);
        EXPECT_NEAR(star.y, 0.23341f, 1e-5);
        EXPECT_NEAR(star.size, 0.0067303f, 1e-7);
        EXPECT_NEAR(star.angle, 1.21884f, 1e-5);
        EXPECT_NEAR(star.duration, 3.85779f, 1e-5);
        EXPECT_EQ(star.start, 7.5f);
        // Five draws per star.
        Random counted;
        for (int i = 0; i < 5; ++i)
            counted.uniform();
        EXPECT_EQ(random.state, counted.state);
    }
}

TEST(MenuStars, BornSmallRebornLarger)
{
    Random random;
    float first_max = 0, reborn_min = 1, reborn_max = 0;
    // Two thousand stars bring the extremes close to the bounds: first-born sizes lie in [0.005,
    // 0.01], reborn ones in [0.01, 0.0125], durations in [2, 4) and x in [0, 4/3).
    for (int i = 0; i < 2000; ++i) {
        Star first = make_star(random, 0, true);
        EXPECT_GE(first.size, 0.005f);
        first_max = std::max(first_max, first.size);
        Star reborn = make_star(random, 0, false);
        reborn_min = std::min(reborn_min, reborn.size);
        reborn_max = std::max(reborn_max, reborn.size);
        for (const Star& s : {first, reborn}) {
            EXPECT_GE(s.duration, 2);
            EXPECT_LT(s.duration, 4);
            EXPECT_GE(s.x, 0);
            EXPECT_LT(s.x, 4.0f / 3);
        }
    }
    EXPECT_LE(first_max, 0.01f);
    EXPECT_GT(first_max, 0.0099f);
    EXPECT_GE(reborn_min, 0.01f);
    EXPECT_LT(reborn_min, 0.0101f);
    EXPECT_LE(reborn_max, 0.0125f);
    EXPECT_GT(reborn_max, 0.0124f);
}

TEST(MenuStars, HalfSizeGrowsToTheMiddleOfTheLifeAndShrinksToNothing)
{
    const struct {
        float u, half;
    } cases[] = {{0, 0}, {0.25f, 0.0075f}, {0.5f, 0.01f}, {0.75f, 0.0075f},
                 {1, 0}, {1.5f, 0},        {-0.5f, 0}};
    // The curve is 4u(1-u) times the size, for example 0.01 × 4 × 0.25 × 0.75 = 0.0075 at u =
    // 0.25. For u outside [0, 1] it stays at 0 and never goes negative.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_NEAR(star_half_size(0.01f, c.u), c.half, 1e-7);
        EXPECT_GE(star_half_size(0.01f, c.u), 0);
    }
}

TEST(MenuFade, AlphaRisesOverHalfASecond)
{
    // The alpha is twice the time, capped at 1: 0.1 s gives 0.2 and 0.5 s gives 1.
    EXPECT_EQ(menu_fade_alpha(0), 0);
    EXPECT_NEAR(menu_fade_alpha(0.1f), 0.2f, 1e-6);
    EXPECT_NEAR(menu_fade_alpha(0.25f), 0.5f, 1e-6);
    EXPECT_EQ(menu_fade_alpha(0.5f), 1);
    EXPECT_EQ(menu_fade_alpha(3), 1);
}

TEST(MenuZoom, FactorAndDurationByTarget)
{
    // The loop covers every target from TARGET_EASY to TARGET_HIGH_SCORES, so it relies on their
    // order in the enum.
    for (int target = TARGET_EASY; target <= TARGET_HIGH_SCORES; ++target) {
        EXPECT_EQ(menu_zoom_factor(target), 5);
        EXPECT_EQ(menu_zoom_seconds(target), 1);
    }
    for (int target : {TARGET_CHANGE_PLAYER, TARGET_OPTIONS}) {
        EXPECT_EQ(menu_zoom_factor(target), 2);
        EXPECT_FLOAT_EQ(menu_zoom_seconds(target), 0.4f);
    }
}

TEST(MenuZoom, ViewsAtGivenProgress)
{
    const struct {
        const char* name;
        Vec2 target;
        int index;
        float v;
        Vec2 centre;
        float zoom;
    } cases[] = {
        // 0.5 s into the zoom onto the Easy planet: the centre eases out.
        {"easy half way", {0.45f, 0.75f}, TARGET_EASY, 0.5f, {0.47708f, 0.71875f}, 3},
        // 0.2 s into a panel zoom: the centre moves evenly.
        {"panel half way", {0.6f, 0.23f}, TARGET_CHANGE_PLAYER, 0.5f, {0.63333f, 0.365f}, 1.5f},
        // 0.5 s into the zoom back from Hard shows the zoom in's half way.
        {"hard half way", {1.0f, 0.65f}, TARGET_HARD, 0.5f, {0.95833f, 0.63125f}, 3},
        {"start", {1.05f, 0.25f}, TARGET_HIGH_SCORES, 0, {2.0f / 3, 0.5f}, 1},
        {"on a planet", {1.05f, 0.25f}, TARGET_HIGH_SCORES, 1, {1.05f, 0.25f}, 5},
        {"on a panel", {0.6f, 0.23f}, TARGET_OPTIONS, 1, {0.6f, 0.23f}, 2},
    };
    // v runs from 0 to 1. The zoom moves evenly from 1 to the target's factor, so half way it is 1
    // + 4 × 0.5 = 3 for a planet. A planet's centre eases out as 1 - (1-v)^3: at v = 0.5 that is
    // 0.875 of the way, 2/3 - 0.875 × 0.21667 = 0.47708. A panel's centre moves evenly: (2/3 +
    // 0.6) / 2 = 0.63333.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuView view = menu_zoom_view(c.target, c.index, c.v);
        EXPECT_NEAR(view.centre.x, c.centre.x, 1e-5);
        EXPECT_NEAR(view.centre.y, c.centre.y, 1e-5);
        EXPECT_NEAR(view.zoom, c.zoom, 1e-5);
        EXPECT_EQ(view.alpha, 1);
    }
}

// One key: its symbol and its Unicode character.
struct Key {
    int sym;
    unsigned unicode;
};

// Feeds the keys to edit_name one by one, starting from the given name.
std::string typed(const std::string& start, const std::vector<Key>& keys)
{
    std::string name = start;
    for (const Key& key : keys)
        edit_name(name, key.sym, key.unicode);
    return name;
}

TEST(NameEntry, KeysAndWhatTheyType)
{
    // Backspace carries character 8, but as its cases show, edit_name removes the last character
    // for SDLK_BACKSPACE.
    const Key a{SDLK_a, 'a'}, blank{SDLK_SPACE, ' '}, backspace{SDLK_BACKSPACE, 8};
    const struct {
        const char* name;
        std::string start;
        std::vector<Key> keys;
        std::string result;
    } cases[] = {
        {"a blank in the middle becomes '_'",
         "",
         {a, {SDLK_b, 'b'}, blank, {SDLK_c, 'c'}, {SDLK_d, 'd'}},
         "ab_cd"},
        {"a thirteenth character is ignored", "abcdefghijkl", {a}, "abcdefghijkl"},
        {"the twelfth is taken", "abcdefghijk", {a}, "abcdefghijka"},
        {"Backspace removes the last character", "abc", {backspace}, "ab"},
        {"Backspace on an empty name", "", {backspace, backspace}, ""},
        {"outside ASCII: the low 7 bits", "", {{SDLK_WORLD_73, 0xE9}}, "i"},
        {"shift, arrows, function keys carry no character",
         "x",
         {{SDLK_LSHIFT, 0}, {SDLK_UP, 0}, {SDLK_F1, 0}},
         "x"},
        {"excluded keys add nothing, whatever their character",
         "x",
         {{SDLK_TAB, 9},
          {SDLK_DELETE, 127},
          {SDLK_INSERT, 'i'},
          {SDLK_HOME, 'h'},
          {SDLK_END, 'e'},
          {SDLK_ESCAPE, 27},
          {SDLK_RETURN, 13}},
         "x"},
        // A stored name is one word: no tab or line end may reach it.
        {"control characters from other keys are dropped",
         "x",
         {{SDLK_KP_ENTER, 13}, {SDLK_j, 10}, {SDLK_i, 9}, {SDLK_WORLD_9, 0x89}, {SDLK_a, 1}},
         "x"},
        {"a blank outside ASCII is a blank too", "", {{SDLK_WORLD_32, 0xA0}}, "_"},
        // 0x7F is the font's scroll arrow: it must not reach a stored name.
        {"the delete character is dropped, from any key",
         "x",
         {{SDLK_WORLD_95, 0xFF}, {SDLK_BACKQUOTE, 0x7F}},
         "x"},
        {"printable punctuation is kept", "", {{SDLK_MINUS, '-'}, {SDLK_PERIOD, '.'}}, "-."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(typed(c.start, c.keys), c.result);
    }
}

TEST(MenuStillCopy, BoxesOfCirclesAndStarsAndWhenTheyMeet)
{
    const SceneBox planet = circle_box(Circle{0.25f, 0.55f, 0.13f}, 0.2f);
    // The box reaches 0.2 from the centre here: lo.x = 0.25 - 0.2 and hi.y = 0.55 + 0.2.
    EXPECT_FLOAT_EQ(planet.lo.x, 0.05f);
    EXPECT_FLOAT_EQ(planet.hi.y, 0.75f);
    // Touching edges meet; a gap does not.
    EXPECT_TRUE(planet.meets(SceneBox{Vec2{0.45f, 0.7f}, Vec2{0.5f, 0.8f}}));
    EXPECT_FALSE(planet.meets(SceneBox{Vec2{0.46f, 0.7f}, Vec2{0.5f, 0.8f}}));
    EXPECT_FALSE(planet.meets(SceneBox{Vec2{0.1f, 0.76f}, Vec2{0.2f, 0.8f}}));
    EXPECT_TRUE(planet.meets(SceneBox{Vec2{0.1f, 0.4f}, Vec2{0.2f, 0.5f}}));

    // A star's square at every turn stays inside its box.
    Star star;
    star.x = 0.9f;
    star.y = 0.2f;
    const float half = 0.01f;
    const SceneBox box = star_box(star, half);
    // Turns the star's square in 0.1 rad steps and checks that all four corners stay in the box
    // star_box gives for the half size.
    for (float angle = 0; angle < 6.3f; angle += 0.1f)
        for (float cx : {-1.0f, 1.0f})
            for (float cy : {-1.0f, 1.0f}) {
                const float x = star.x + half * (cx * std::cos(angle) - cy * std::sin(angle));
                const float y = star.y + half * (cx * std::sin(angle) + cy * std::cos(angle));
                EXPECT_TRUE(box.lo.x <= x && x <= box.hi.x && box.lo.y <= y && y <= box.hi.y)
                    << angle;
            }
}

TEST(MenuStillCopy, SceneItemsDrawAllOrWhatMeetsTheClipAndKeepTheRecord)
{
    const SceneBox near_box{Vec2{0, 0}, Vec2{0.1f, 0.1f}};
    const SceneBox far_box{Vec2{0.5f, 0.5f}, Vec2{0.6f, 0.6f}};
    std::vector<SceneBox> record;
    SceneItems all;
    all.record = &record;
    EXPECT_TRUE(all.wanted(near_box));
    EXPECT_TRUE(all.wanted(far_box));
    // With a record set, every box asked about is wanted and appended to it.
    EXPECT_EQ(record.size(), 2u);
    const SceneBox clip{Vec2{0.05f, 0.05f}, Vec2{0.2f, 0.2f}};
    SceneItems clipped;
    clipped.clip = &clip;
    // With a clip, only boxes that meet it are wanted: near_box overlaps it from 0.05 to 0.1.
    EXPECT_TRUE(clipped.wanted(near_box));
    EXPECT_FALSE(clipped.wanted(far_box));
}

TEST(MenuStillCopy, TheOpaqueCoreOfAPictureIsItsLargestWhollyOpaqueDisc)
{
    // Opaque within 20 pixels of the centre of a 64 x 48 picture, clear
    // beyond, with one half-clear pixel 12 pixels right of the centre.
    const int width = 64, height = 48;
    std::vector<unsigned char> rgba(size_t(width) * height * 4, 255);
    // Returns a reference to a pixel's fourth byte, its alpha, so that single pixels can be
    // cleared.
    auto alpha = [&](int x, int y) -> unsigned char& {
        return rgba[(size_t(y) * width + x) * 4 + 3];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::hypot(x + 0.5f - 32, y + 0.5f - 24) > 20)
                alpha(x, y) = 0;
    // The core is measured as a fraction of half the shorter side, 24 pixels, so a 20-pixel disc
    // gives about 20/24.
    EXPECT_NEAR(opaque_core(rgba, width, height), 20.0f / 24, 1.0f / 24);
    alpha(44, 23) = 128;
    // The half-clear pixel's centre lies 12.5 pixels right of the picture's centre, which shrinks
    // the core to 12.5/24.
    EXPECT_NEAR(opaque_core(rgba, width, height), 12.5f / 24, 0.1f / 24);
    // Wholly opaque: the disc that touches the shorter sides.
    std::vector<unsigned char> solid(size_t(width) * height * 4, 255);
    EXPECT_FLOAT_EQ(opaque_core(solid, width, height), 1);
}

}  // namespace
