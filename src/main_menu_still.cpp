// The still views of the main menu (standing, and behind a game) drawn from
// a copy: the scene changes there only where its stars twinkle, under
// everything else, so the copy is made of the scene without its stars, and
// every frame puts the stars back into it in the order of the layers.
#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "font.h"
#include "main_menu.h"
#include "tuning.h"
#include "util_draw.h"
#include "util_texture.h"

namespace {

// A star turns about its centre: its square's corners reach this far.
constexpr float k_sqrt_2 = 1.41421356f;

}  // namespace

bool SceneBox::meets(const SceneBox& other) const
{
    return lo.x <= other.hi.x && other.lo.x <= hi.x && lo.y <= other.hi.y && other.lo.y <= hi.y;
}

SceneBox circle_box(const Circle& circle, float half_size)
{
    return SceneBox{Vec2{circle.x - half_size, circle.y - half_size},
                    Vec2{circle.x + half_size, circle.y + half_size}};
}

SceneBox button_box(const Button& button)
{
    Vec2 lo, hi;
    g_font->reach(button.label, button.scale, &lo, &hi);
    SceneBox box{button.pos + lo, button.pos + hi};
    if (button.framed) {
        box.lo = Vec2{std::fmin(box.lo.x, button.pos.x - button.margin),
                      std::fmin(box.lo.y, button.pos.y - button.margin)};
        box.hi = Vec2{std::fmax(box.hi.x, button.pos.x + button.size.x + button.margin),
                      std::fmax(box.hi.y, button.pos.y + button.size.y + button.margin)};
    }
    return box;
}

SceneBox star_box(const Star& star, float half_size)
{
    const float reach = k_sqrt_2 * half_size;
    return SceneBox{Vec2{star.x - reach, star.y - reach}, Vec2{star.x + reach, star.y + reach}};
}

bool SceneItems::wanted(const SceneBox& box) const
{
    if (record)
        record->push_back(box);
    return !clip || clip->meets(box);
}

float opaque_core(const std::vector<unsigned char>& rgba, int width, int height)
{
    const float half = 0.5f * float(std::min(width, height));
    float core = half;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3] != 255) {
                const float dx = float(x) + 0.5f - 0.5f * float(width);
                const float dy = float(y) + 0.5f - 0.5f * float(height);
                core = std::fmin(core, std::sqrt(dx * dx + dy * dy));
            }
    return core / half;
}

bool StateMenu::StillLook::operator==(const StillLook& o) const
{
    for (int i = 0; i < 4; ++i)
        if (color[i] != o.color[i])
            return false;
    for (int i = 0; i < 9; ++i)
        if (textures[i] != o.textures[i])
            return false;
    return centre.x == o.centre.x && centre.y == o.centre.y && zoom == o.zoom &&
           region == o.region && hover == o.hover && player_label == o.player_label &&
           player_label_pos.x == o.player_label_pos.x && player_label_pos.y == o.player_label_pos.y;
}

StateMenu::StillLook StateMenu::still_look(const Vec2& centre, float zoom,
                                           const PixelRect& region) const
{
    StillLook look;
    look.centre = centre;
    look.zoom = zoom;
    glGetFloatv(GL_CURRENT_COLOR, look.color);
    look.region = region;
    unsigned bit = 1;
    for (const std::vector<Button>* row : {&labels, &buttons})
        for (const Button& button : *row) {
            look.hover |= button.hover ? bit : 0;
            bit <<= 1;
        }
    look.hover |= web_button.hover ? bit : 0;
    look.hover |= player_label.hover ? bit << 1 : 0;
    look.player_label = player_label.label;
    look.player_label_pos = player_label.pos;
    const int slots[9] = {TEX_STAR_FIELD, TEX_BLACK_BALL, TEX_HAZE,   TEX_MOON, TEX_MARS,
                          TEX_JUPITER,    TEX_EARTH,      TEX_CLOUDS, TEX_ALIEN};
    for (int i = 0; i < 9; ++i)
        look.textures[i] = g_textures[slots[i]];
    return look;
}

bool StateMenu::draw_still_scene(const Vec2& centre, float zoom)
{
    // The world's field in the scene, and in the window.
    const SceneBox field{centre + (1 / zoom) * (Vec2{0, 0} - k_menu_home),
                         centre + (1 / zoom) * (Vec2{k_field_width, 1} - k_menu_home)};
    // Only where the star field covers the whole field is the copy the same
    // whatever lay under the scene.
    const float slack = 1e-4f;
    if (field.lo.x < -slack || field.lo.y < -slack || field.hi.x > k_field_width + slack ||
        field.hi.y > 1 + slack)
        return false;
    const WindowMap to_window = window_map_from_gl();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const PixelRect region =
        intersection(to_window.pixels_around(field.lo, field.hi),
                     PixelRect{viewport[0], viewport[1], viewport[2], viewport[3]});

    const StillLook look = still_look(centre, zoom, region);
    if (still_copy_.holds(region) && look == still_look_) {
        still_copy_.draw();
    } else {
        if (!LayerCache::can_hold(region))
            return false;
        draw_star_field(1);
        item_boxes_.clear();
        SceneItems all;
        all.record = &item_boxes_;
        draw_over_stars(1, all);
        still_copy_.store(region);
        still_look_ = look;
    }
    draw_stars_over_copy(field, to_window, region);
    return true;
}

void StateMenu::draw_stars_over_copy(const SceneBox& field, const WindowMap& to_window,
                                     const PixelRect& region)
{
    const float now = seconds();
    star_ages_.resize(stars.size());
    // A star at half size 0, or wholly outside the field, shows nothing.
    auto shown = [&](size_t i, SceneBox* box) {
        const float half = star_half_size(stars[i].size, star_ages_[i]);
        *box = star_box(stars[i], half);
        return half > 0 && box->meets(field);
    };
    auto under_items = [this](const SceneBox& box) {
        for (const SceneBox& item : item_boxes_)
            if (item.meets(box))
                return true;
        return false;
    };
    for (size_t i = 0; i < stars.size(); ++i)
        star_ages_[i] = (now - stars[i].start) / stars[i].duration;

    // Where nothing lies over a star, the copy holds the star field alone;
    // where a planet's disc hides it, the copy is right as it is.
    SceneBox box;
    for (size_t i = 0; i < stars.size(); ++i)
        if (shown(i, &box) && !under_items(box))
            draw_star(stars[i], star_ages_[i], 1);

    // Around the others, the star field, every star there and every item
    // over them, each box whole, in the scene's order.
    GLint saved_box[4];
    glGetIntegerv(GL_SCISSOR_BOX, saved_box);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    PixelRect allowed = region;
    if (scissor)
        allowed =
            intersection(region, PixelRect{saved_box[0], saved_box[1], saved_box[2], saved_box[3]});
    bool clipped = false;
    for (size_t i = 0; i < stars.size(); ++i) {
        if (!shown(i, &box) || !under_items(box) || under_a_disc(box))
            continue;
        const PixelRect clip = intersection(allowed, to_window.pixels_around(box.lo, box.hi));
        if (clip.width == 0 || clip.height == 0)
            continue;
        glEnable(GL_SCISSOR_TEST);
        glScissor(clip.x, clip.y, clip.width, clip.height);
        clipped = true;
        // What the clip's whole pixels cover in the scene.
        const Vec2 a = to_window.from_window(Vec2{float(clip.x), float(clip.y)});
        const Vec2 b =
            to_window.from_window(Vec2{float(clip.x + clip.width), float(clip.y + clip.height)});
        const SceneBox clip_box{Vec2{std::fmin(a.x, b.x), std::fmin(a.y, b.y)},
                                Vec2{std::fmax(a.x, b.x), std::fmax(a.y, b.y)}};
        draw_star_field(1);
        SceneBox other;
        for (size_t j = 0; j < stars.size(); ++j)
            if (shown(j, &other) && other.meets(clip_box))
                draw_star(stars[j], star_ages_[j], 1);
        SceneItems near;
        near.clip = &clip_box;
        draw_over_stars(1, near);
    }
    if (clipped) {
        glScissor(saved_box[0], saved_box[1], saved_box[2], saved_box[3]);
        if (!scissor)
            glDisable(GL_SCISSOR_TEST);
    }
    renew_stars(now);
}

bool StateMenu::under_a_disc(const SceneBox& box)
{
    GLuint texture = g_textures[TEX_BLACK_BALL];
    if (disc_core_.texture != texture || disc_core_.video_mode != video_modes_set()) {
        GLint width = 0, height = 0;
        glBindTexture(GL_TEXTURE_2D, texture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        std::vector<unsigned char> rgba(size_t(width) * size_t(height) * 4);
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
        // A pixel samples the four texels about its point: two texels in
        // from the core's edge they are all opaque.
        const float half = 0.5f * float(std::min(width, height));
        disc_core_.share = width > 0 ? opaque_core(rgba, width, height) - 2 / half : 0;
        disc_core_.texture = texture;
        disc_core_.video_mode = video_modes_set();
    }
    for (const Circle* planet : circles) {
        const float reach = disc_core_.share * planet->radius;
        const float dx =
            std::fmax(std::fabs(box.lo.x - planet->x), std::fabs(box.hi.x - planet->x));
        const float dy =
            std::fmax(std::fabs(box.lo.y - planet->y), std::fabs(box.hi.y - planet->y));
        if (reach > 0 && dx * dx + dy * dy <= reach * reach)
            return true;
    }
    return false;
}
