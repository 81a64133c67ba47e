/*
 * Screen checks and steps through the title and main menu for the end-to-end tests. Small colour
 * predicates classify one pixel, and `XClient` counts or takes the share of pixels that pass them
 * inside a world-space box to recognise the title, the home view, the instructions and a lit
 * "Exit". The menu steps repeat screenshots until such a check holds. The zoom fit models the
 * menu's zoom onto a planet as a centre and zoom per progress, scores a frame against a home-view
 * screenshot through that view, and searches progress coarse then fine.
 */
#include "e2e/menu_road.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool lit(const Rgb& c)
{
    // A channel sum above 150: (60, 50, 45) sums to 155 and counts as lit.
    return c.r + c.g + c.b > 150;
}
bool reddish(const Rgb& c)
{
    return c.r > c.b + 40;
}
bool white(const Rgb& c)
{
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool yellow(const Rgb& c)
{
    return c.r > 200 && c.g > 200 && c.b < 90;
}
bool magenta(const Rgb& c)
{
    return c.r > 200 && c.b > 200 && c.g < 60;
}
bool earthy(const Rgb& c)
{
    // For (40, 90, 80), 170 exceeds 2 * 40 + 40 = 120, so it is earthy.
    return c.b + c.g > 2 * c.r + 40;
}

bool title_shown(const XClient& x, const Image& image)
{
    return x.count(image, Vec2{0.45f, 0.36f}, Vec2{0.89f, 0.45f}, white) > 200;
}

bool home_view(const XClient& x, const Image& image)
{
    // Both boxes lie around `k_normal_planet` and `k_high_score_planet`, and at least 80% of each
    // must pass its test.
    return x.share(image, Vec2{0.2f, 0.5f}, Vec2{0.3f, 0.6f}, lit) > 0.8 &&
           x.share(image, Vec2{1.0f, 0.2f}, Vec2{1.1f, 0.3f}, reddish) > 0.8;
}

bool instructions_shown(const XClient& x, const Image& image)
{
    // Corners of three cells that their illustrations never reach.
    for (const Vec2& point : {Vec2{0.05f, 0.86f}, Vec2{0.7f, 0.86f}, Vec2{0.05f, 0.56f}}) {
        Rgb c = x.pixel(image, point);
        // Each channel must lie within 12 of (4, 38, 73), the cells' dark blue, at all three
        // points.
        if (std::abs(c.r - 4) > 12 || std::abs(c.g - 38) > 12 || std::abs(c.b - 73) > 12)
            return false;
    }
    return true;
}

bool menu_exit_lit(const XClient& x, const Image& image)
{
    return x.count(image, Vec2{1.24f, 0.935f}, Vec2{1.32f, 0.985f}, yellow) > 30;
}

::testing::AssertionResult title_or_menu_shown(XClient& x)
{
    return x.wait_for_screen("the title or the menu", [&](const Image& image) {
        return title_shown(x, image) || home_view(x, image);
    });
}

::testing::AssertionResult enter_the_menu(XClient& x)
{
    // A frame rate so low that the title's two seconds pass unseen leads
    // straight to the menu: then there is no title to click away.
    ::testing::AssertionResult shown = title_or_menu_shown(x);
    if (!shown)
        return shown;
    // This checks the frame that ended the wait; the click lands at `k_menu_rest`, where the menu
    // has nothing that reacts.
    if (title_shown(x, x.last_screenshot()))
        x.click_world(k_menu_rest, 1);
    return menu_takes_input(x);
}

::testing::AssertionResult menu_takes_input(XClient& x)
{
    ::testing::AssertionResult hovered =
        x.hover_until("the menu's \"Exit\" to light under the pointer", k_menu_exit,
                      [&](const Image& image) { return menu_exit_lit(x, image); });
    if (!hovered)
        return hovered;
    // Moving off "Exit" and waiting for it to turn plain leaves the next screenshot a clean home
    // view.
    x.move_to_world(k_menu_rest);
    return x.wait_for_screen("the menu's \"Exit\" plain again", [&](const Image& image) {
        return !menu_exit_lit(x, image) && home_view(x, image);
    });
}

MenuView planet_zoom_view(const Vec2& planet, float v)
{
    // Cubic ease-out: at v = 0.5, e = 1 - 0.125 = 0.875, while zoom is 1 + 4 * 0.5 = 3.
    const float e = 1 - (1 - v) * (1 - v) * (1 - v);
    return MenuView{(1 - e) * k_home_centre + e * planet, 1 + 4 * v};
}

double view_match(const XClient& x, const Image& home, const Image& frame, const MenuView& view)
{
    // A pixel of the home view stands for zoom pixels of the frame, so both
    // are averaged over the same piece of the scene.
    const int home_half = 1;
    // At zoom 3, `frame_half` is 3, so a 7x7 frame box is compared with a 3x3 home box.
    const int frame_half = int(std::lround(view.zoom * home_half));
    int near = 0, total = 0;
    for (float wx = 0.03f; wx < 4.0f / 3 - 0.03f; wx += 0.03f)
        for (float wy = 0.03f; wy < 0.97f; wy += 0.03f) {
            const Vec2 world{wx, wy};
            // Maps a world point to the scene point it shows; at zoom 1 with the home centre,
            // scene equals world.
            const Vec2 scene = view.centre + (1 / view.zoom) * (world - k_home_centre);
            // Scene points within 0.02 of the field's edges (4/3 by 1) are skipped.
            if (scene.x < 0.02f || scene.x > 4.0f / 3 - 0.02f || scene.y < 0.02f || scene.y > 0.98f)
                continue;
            int fx = 0, fy = 0, hx = 0, hy = 0;
            x.world_to_screen(world, &fx, &fy);
            x.world_to_screen(scene, &hx, &hy);
            const Rgb seen = frame.mean(fx - frame_half, fy - frame_half, 2 * frame_half + 1,
                                        2 * frame_half + 1);
            const Rgb expected =
                home.mean(hx - home_half, hy - home_half, 2 * home_half + 1, 2 * home_half + 1);
            // A sample counts as near when its colour distance is under 40.
            near += color_distance(seen, expected) < 40 ? 1 : 0;
            ++total;
        }
    // With no surviving sample the match is 0.
    return total > 0 ? double(near) / total : 0;
}

ZoomFit fit_planet_zoom(const XClient& x, const Image& home, const Image& frame, const Vec2& planet)
{
    // Coarse steps, then fine ones around the best: the match falls off
    // smoothly on either side of the frame's own progress.
    ZoomFit best;
    auto try_progress = [&](float v) {
        const double match = view_match(x, home, frame, planet_zoom_view(planet, v));
        if (match > best.match)
            best = ZoomFit{v, match};
    };
    // 21 coarse progresses: 0, 0.05, ..., 1.
    for (int step = 0; step <= 20; ++step)
        try_progress(step / 20.0f);
    const float coarse = best.progress;
    // Steps of 0.005 within ±0.05 of the coarse best, clamped to 0..1; only a strictly higher
    // match replaces the best, so ties keep the earlier progress.
    for (int step = -10; step <= 10; ++step)
        try_progress(std::clamp(coarse + step / 200.0f, 0.0f, 1.0f));
    return best;
}
