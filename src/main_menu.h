// The main menu: one scene of stars, planets, the player's alien and the
// panels, which the view zooms into. It is also the backdrop of the play and
// help screens.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "layer_cache.h"
#include "state.h"
#include "util.h"
#include "widgets.h"
#include "widgets_list.h"
#include "widgets_options.h"

// Places a panel laid out in its own frame into the scene.
struct PanelFrame {
    float scale_x = 1;
    float x = 0;
    float scale_y = 1;
    float y = 0;
};

struct Star {
    float x = 0;
    float y = 0;
    float size = 0;
    float angle = 0;
    float duration = 0;
    float start = 0;
};

// What one frame of the mode machine shows: the scene point at the middle of
// the view, the magnification and the alpha of the whole scene.
struct MenuView {
    Vec2 centre;
    float zoom = 1;
    float alpha = 1;
};

// What a zoom leads to (StateMenu::target_index): the difficulty plus 1 of
// a planet's game, the high-score planet or one of the two panels.
enum MenuTarget {
    TARGET_EASY = 1,
    TARGET_NORMAL = 2,
    TARGET_HARD = 3,
    TARGET_HIGH_SCORES = 4,
    TARGET_CHANGE_PLAYER = 5,
    TARGET_OPTIONS = 6,
};

// The unzoomed scene's centre: there scene and world coordinates agree.
constexpr Vec2 k_menu_home{2.0f / 3, 0.5f};

// The scene alpha t seconds into the fade-in: min(2t, 1).
float menu_fade_alpha(float t);
// A zoom to a panel (target index 5 or 6) magnifies 2 times in 0.4 s, a
// zoom to a planet (1 to 4) 5 times in 1 s.
float menu_zoom_factor(int target_index);
float menu_zoom_seconds(int target_index);
// The view at progress v of a zoom from the home view (v = 0) onto the
// target point (v = 1). The zoom grows evenly; the centre of a planet zoom
// eases out cubically, that of a panel zoom moves evenly.
MenuView menu_zoom_view(const Vec2& target, int target_index, float v);

// A star from five draws u1..u5 of random, born at now. The stars built
// with the menu are smaller (half size 0.005..0.01) than the reborn ones
// (0.01..0.0125).
Star make_star(Random& random, float now, bool first_generation);
// The half size of a star at the fraction u of its life: it grows from 0 to
// its size at u = 0.5 and is back at 0 at u = 1 (never negative).
float star_half_size(float size, float u);

// A rectangle of the scene that a drawn item lies within.
struct SceneBox {
    Vec2 lo;
    Vec2 hi;

    // They overlap (touching edges count).
    bool meets(const SceneBox& other) const;
};

// The square that a sprite of the half size drawn on the circle's centre
// covers.
SceneBox circle_box(const Circle& circle, float half_size);
// Where a button may draw: its frame and the reach of its label (the font
// must be loaded).
SceneBox button_box(const Button& button);
// The square that a star of the half size covers at any rotation.
SceneBox star_box(const Star& star, float half_size);

// The radius, as a share of half the picture's smaller side, of the largest
// disc about the picture's centre in which every pixel is opaque (alpha
// 255); rgba holds the rows of width pixels, 4 bytes each.
float opaque_core(const std::vector<unsigned char>& rgba, int width, int height);

// Which of the scene's items to draw: every one, or only those that meet a
// clip box. Each box asked about can be kept, as the record of where the
// drawn items lie.
struct SceneItems {
    const SceneBox* clip = nullptr;
    std::vector<SceneBox>* record = nullptr;

    bool wanted(const SceneBox& box) const;
};

// Name entry: applies a key other than Return and Escape to the typed name.
// Backspace removes the last character; Tab, Delete, Insert, Home and End
// add nothing; any other key adds the low 7 bits of its character, a blank
// as '_', up to 12 characters. Control characters and 0x7F are dropped:
// names are stored as whitespace-separated words.
void edit_name(std::string& name, int sym, unsigned unicode);

class StateMenu : public State {
public:
    enum Mode {
        MENU_FADE_IN = 0,
        MENU_IDLE = 1,
        MENU_ZOOM_IN = 2,
        MENU_ZOOM_OUT = 3,
        MENU_IN_GAME = 4,
        MENU_HIGH_SCORES = 5,
        MENU_CHANGE_PLAYER = 6,
        MENU_OPTIONS = 7,
    };

    // Measures text, reads the current player and the frame texture: the
    // font, the textures and the players must be loaded.
    StateMenu();
    ~StateMenu() override;
    // circles and target point into the record itself.
    StateMenu(const StateMenu&) = delete;
    StateMenu& operator=(const StateMenu&) = delete;

    // Restarts the mode clock; a return from a game zooms back out.
    void init() override;
    void mouse_down(int button, const Vec2& pos) override;
    void mouse_move(const Vec2& pos) override;
    void key_down(SDL_keysym key) override;
    // begin_frame, the scene, then end_frame, at one clock reading.
    void draw() override;

    // The mode machine before a frame is drawn at the clock time now: ends a
    // zoom that is over (the end of a planet zoom starts the game) and gives
    // the view to draw.
    MenuView begin_frame(float now);
    // After the frame: the end of the fade-in once more than 0.5 s passed.
    void end_frame(float now);

    void draw_scene(const Vec2& centre, float zoom, float alpha);
    // The star field and the stars, which twinkle under everything else.
    void draw_background(float alpha);
    void draw_star_field(float alpha);
    // A star u of the way through its life.
    void draw_star(const Star& star, float u, float alpha) const;
    // The stars due for rebirth at the clock value now are born anew, in
    // their order.
    void renew_stars(float now);
    // Everything over the stars: the planets with their discs and haze, the
    // clouds, the alien and its label, the open panels and the controls.
    void draw_over_stars(float alpha, const SceneItems& items);
    // The scene point under the world point p in the static zoomed views.
    Vec2 to_scene(const Vec2& p) const;
    void set_player_label(const std::string& text);
    void refresh_player_list();

    std::vector<Circle*> circles;
    Circle normal_planet;
    Circle clouds;
    Circle easy_planet;
    Circle high_score_planet;
    Circle hard_planet;
    int mode = MENU_FADE_IN;
    Circle* target = nullptr;
    float mode_start = 0;
    int target_index = 0;
    Button high_scores_close;
    Circle alien;
    Button player_label;
    Button panel_close;
    Circle panel_focus;
    ListWidget player_list;
    PanelFrame list_frame;
    bool entering_name = false;
    std::string name_text;
    Button name_ok;
    Button name_cancel;
    std::vector<Button> labels;
    std::vector<Button> buttons;
    Button web_button;
    PanelFrame options_frame;
    OptionsPanel options_panel;
    std::vector<Star> stars;
    Random random_state;
    // The still views (the menu standing, and behind a game) are drawn from
    // a copy of the scene without its stars while nothing over the stars
    // changes; off, every frame is drawn whole.
    bool reuse_still_scene = true;

private:
    // The parts of the scene, each drawn in scene coordinates.
    void draw_planets(float alpha, const SceneItems& items);
    void draw_high_scores_panel();
    void draw_player_panel(float p_list);
    void draw_options_panel(float p_opt);
    void draw_controls(float alpha, const SceneItems& items) const;
    // The alpha of the panel that the target panel_target opens in the mode
    // open_mode: 1 while open, rising and falling over its zoom, nothing
    // while it is not shown.
    std::optional<float> panel_alpha(int panel_target, int open_mode) const;
    // What the copy of a still view shows: every value that the layers over
    // the stars read in a still view.
    struct StillLook {
        Vec2 centre;
        float zoom = 0;
        float color[4] = {0, 0, 0, 0};
        PixelRect region;
        unsigned hover = 0;  // a bit for each label and button
        std::string player_label;
        Vec2 player_label_pos;
        GLuint textures[9] = {};

        bool operator==(const StillLook& other) const;
    };
    StillLook still_look(const Vec2& centre, float zoom, const PixelRect& region) const;
    // Draws the scene from its still copy, made first when the look changed;
    // false when the view is not one to copy (then nothing is drawn).
    bool draw_still_scene(const Vec2& centre, float zoom);
    // The stars over the copy: each star that lies under no other item is
    // drawn on it; around each of the others the scene is drawn anew, in
    // its order, clipped to the star's box.
    void draw_stars_over_copy(const SceneBox& field, const WindowMap& to_window,
                              const PixelRect& region);
    // Whether the box lies where a planet's dark disc is opaque, so that
    // nothing under it shows.
    bool under_a_disc(const SceneBox& box);

    void end_zoom_in();
    void start_zoom(Circle* to, int index);
    void close_panel();
    void click_player_list(const Vec2& q);

    LayerCache still_copy_;
    StillLook still_look_;
    std::vector<SceneBox> item_boxes_;  // of the still copy's items
    std::vector<float> star_ages_;      // of this frame's stars
    // The opaque core of the dark disc's picture, as read from its texture.
    struct DiscCore {
        GLuint texture = 0;
        unsigned video_mode = 0;
        float share = 0;  // of the radius, less a margin for the filtering
    };
    DiscCore disc_core_;
};
