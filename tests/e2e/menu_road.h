// What the end-to-end tests know of the title and the main menu: where
// their items stand, how they look, the steps a player takes past the title
// into a menu that takes input, and the menu's zoom onto a planet as the
// picture shows it.
#pragma once

#include <gtest/gtest.h>

#include "harness/x_client.h"

// World points of the home view, where scene and world agree.
const Vec2 k_home_centre{2.0f / 3, 0.5f};
const Vec2 k_normal_planet{0.25f, 0.55f};
const Vec2 k_high_score_planet{1.05f, 0.25f};
// Inside the menu's "Exit" and "Help", at the top right.
const Vec2 k_menu_exit{1.29f, 0.965f};
const Vec2 k_menu_help{1.28f, 0.87f};
// A point where the menu shows nothing that reacts to the pointer.
const Vec2 k_menu_rest{0.7f, 0.45f};
// The instructions' button, at the centre of their lower-right cell.
const Vec2 k_help_button{0.9925f, 0.15f};

bool lit(const Rgb& c);
bool reddish(const Rgb& c);
bool white(const Rgb& c);
bool yellow(const Rgb& c);
// The play state's score.
bool magenta(const Rgb& c);
// The earth's seas, land and clouds: more blue and green than red.
bool earthy(const Rgb& c);

// The title's name "Quorvane" stands in the middle.
bool title_shown(const XClient& x, const Image& image);
// The home view: the Normal planet bright and the high-score planet red.
bool home_view(const XClient& x, const Image& image);
// The instructions' dark blue cells over whatever the menu shows.
bool instructions_shown(const XClient& x, const Image& image);
// The menu's "Exit" at the top right in its hover colour.
bool menu_exit_lit(const XClient& x, const Image& image);

// Waits for the first frame: the title, or the menu after a start so slow
// that the title's time passed unseen.
::testing::AssertionResult title_or_menu_shown(XClient& x);
// Waits for the title, clicks it away (where the menu has nothing to click)
// and waits until the menu takes input.
::testing::AssertionResult enter_the_menu(XClient& x);
// Waits until the menu takes input: only then does its "Exit" light under
// the pointer (while the menu fades in or zooms it ignores the pointer).
// Leaves the pointer at k_menu_rest with "Exit" plain again.
::testing::AssertionResult menu_takes_input(XClient& x);

// The view of the menu's zoom onto a planet at progress v (0..1): the zoom
// grows evenly from 1 to 5, the centre eases out cubically onto the planet.
struct MenuView {
    Vec2 centre;
    float zoom = 1;
};
MenuView planet_zoom_view(const Vec2& planet, float v);
// How well a frame shows the home view (taken with the same hover) through
// the view: the share of sample points of the field whose colour, averaged
// over a few pixels, is near the home view's at the scene point under it.
double view_match(const XClient& x, const Image& home, const Image& frame, const MenuView& view);
// The progress whose view the frame matches best, and how well.
struct ZoomFit {
    float progress = 0;
    double match = 0;
};
ZoomFit fit_planet_zoom(const XClient& x, const Image& home, const Image& frame,
                        const Vec2& planet);
