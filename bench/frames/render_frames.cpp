// Draws the game's screens at fixed clock values and writes each frame as a
// PPM image, so that two builds of the game can be compared picture by
// picture: the title, the main menu (fading in, standing, a hovered planet),
// the zooms into and out of each panel with the panels open, a name being
// typed, the instructions, and a game through its intro, play, a shot, the
// pause and the lost game, with display-mode changes in the options panel
// and in the paused game.
//
//   render_frames DATA_DIR OUT_DIR window|full
//
// The game starts as the real one does (Game::init) in an 800 x 600 window or
// full screen at the display's size; every input is an SDL event handed to
// Game::handle_event, every frame is Game::draw_frame. This program defines
// SDL_GetTicks, which holds the clock at the value each step sets, and
// SDL_GL_SwapBuffers, which reads the finished frame back instead of showing
// it. It builds against any version of the game's sources that keeps these
// entry points (bench/frames/CMakeLists.txt).
#include <SDL.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "font.h"
#include "game.h"
#include "help.h"
#include "log.h"
#include "screen.h"
#include "shooter.h"
#include "state.h"
#include "util_texture.h"

namespace {

Uint32 g_now_ms = 0;
int g_width = 0;
int g_height = 0;
std::vector<unsigned char> g_frame;  // RGB, bottom row first

}  // namespace

extern "C" Uint32 SDL_GetTicks(void)
{
    return g_now_ms;
}

extern "C" void SDL_GL_SwapBuffers(void)
{
    g_frame.resize(size_t(g_width) * g_height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, g_width, g_height, GL_RGB, GL_UNSIGNED_BYTE, g_frame.data());
}

namespace {

class Session {
public:
    Session(const std::string& out_dir, int width, int height)
        : out_dir_(out_dir), display_width_(width), display_height_(height)
    {
    }

    void at(float seconds) { g_now_ms = Uint32(seconds * 1000 + 0.5f); }
    void draw() { g_game->draw_frame(); }
    // Draws a frame and writes it as NN_name.ppm.
    void keep(const std::string& name)
    {
        draw();
        char number[16];
        std::snprintf(number, sizeof number, "%02d_", ++kept_);
        std::ofstream file(out_dir_ + "/" + number + name + ".ppm", std::ios::binary);
        file << "P6\n" << g_width << " " << g_height << "\n255\n";
        const size_t row = size_t(g_width) * 3;
        for (int y = g_height - 1; y >= 0; --y)
            file.write(reinterpret_cast<const char*>(&g_frame[row * size_t(y)]), long(row));
    }

    void set_window_size(int width, int height)
    {
        g_width = width;
        g_height = height;
    }
    void change_mode(bool fullscreen)
    {
        if (fullscreen)
            set_window_size(display_width_, display_height_);
        else
            set_window_size(800, 600);
        g_game->set_display_mode(unsigned(g_width), unsigned(g_height), fullscreen);
    }

    // The window pixel over a world point, by the letterboxed projection.
    void pixel_of(const Vec2& world, int* x, int* y) const
    {
        const Projection p = compute_projection(uint32_t(g_width), uint32_t(g_height));
        *x = int((world.x - p.left) / (p.right - p.left) * float(g_width));
        *y = int((p.top - world.y) / (p.top - p.bottom) * float(g_height));
    }
    void move(const Vec2& world)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        int x, y;
        pixel_of(world, &x, &y);
        event.motion.x = Uint16(x);
        event.motion.y = Uint16(y);
        g_game->handle_event(event);
    }
    void click(const Vec2& world, int button = 1)
    {
        move(world);
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = Uint8(button);
        int x, y;
        pixel_of(world, &x, &y);
        event.button.x = Uint16(x);
        event.button.y = Uint16(y);
        g_game->handle_event(event);
    }
    void key(SDLKey sym, Uint16 unicode = 0)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.unicode = unicode;
        g_game->handle_event(event);
    }

private:
    std::string out_dir_;
    int display_width_;
    int display_height_;
    int kept_ = 0;
};

Shooter& shooter()
{
    return *static_cast<Shooter*>(g_states->states[STATE_SHOOTER]);
}

// From the title screen, which the game has just entered at the clock t.
void play_through(Session& s, bool fullscreen, float t)
{
    s.at(t + 0.25f);
    s.keep("title_fading_in");
    s.at(t + 1);
    s.keep("title");
    t += 2.1f;  // the title is over: the menu fades in
    s.at(t);
    s.draw();
    s.at(t + 0.2f);
    s.keep("menu_fading_in");
    s.at(t + 0.7f);
    s.draw();
    s.at(t + 1.5f);
    s.keep("menu");
    s.at(t + 2.3f);
    s.keep("menu_stars_later");
    s.move(Vec2{1.0f, 0.65f});
    s.at(t + 2.5f);
    s.keep("menu_hard_planet_hovered");
    s.move(Vec2{0.7f, 0.45f});

    t += 3;
    s.at(t);
    s.click(Vec2{1.05f, 0.25f});  // the high-score planet
    s.at(t + 0.5f);
    s.keep("high_scores_zooming_in");
    s.at(t + 1.1f);
    s.keep("high_scores");
    s.key(SDLK_a, 'a');
    s.at(t + 1.35f);
    s.keep("high_scores_zooming_out");
    s.at(t + 2.2f);
    s.keep("menu_after_high_scores");

    t += 3;
    s.at(t);
    s.move(Vec2{0.45f, 0.1775f});
    s.click(Vec2{0.45f, 0.1775f});  // "Change"
    s.at(t + 0.2f);
    s.keep("change_player_zooming_in");
    s.at(t + 0.5f);
    s.keep("change_player");
    // "New Player", the list's first row, at zoom 2 on the panels' focus.
    const Vec2 new_player{2.0f / 3 + (0.73f - 0.6f) * 2, 0.5f + (0.18f + 0.1f * 2 / 3 - 0.23f) * 2};
    s.move(new_player);
    s.at(t + 0.6f);
    s.keep("change_player_row_hovered");
    s.click(new_player);
    s.key(SDLK_a, 'A');
    s.key(SDLK_n, 'n');
    s.key(SDLK_n, 'n');
    s.at(t + 1.4f);  // the caret shown: floor(3 t) odd
    s.keep("change_player_typing");
    s.key(SDLK_RETURN);
    s.at(t + 1.5f);
    s.keep("change_player_named");
    s.key(SDLK_ESCAPE);
    s.at(t + 1.7f);
    s.keep("change_player_zooming_out");
    s.at(t + 2.5f);
    s.draw();

    t += 3;
    s.at(t);
    s.click(Vec2{0.45f, 0.08f});  // "Options"
    s.at(t + 0.2f);
    s.keep("options_zooming_in");
    s.at(t + 0.5f);
    s.keep("options");
    s.change_mode(!fullscreen);
    s.at(t + 0.6f);
    s.keep("options_other_mode");
    s.change_mode(fullscreen);
    s.at(t + 0.7f);
    s.keep("options_back_in_mode");
    s.key(SDLK_ESCAPE);
    s.at(t + 0.9f);
    s.keep("options_zooming_out");
    s.at(t + 1.5f);
    s.draw();

    t += 2;
    s.at(t);
    s.click(Vec2{0.25f, 0.55f});  // the Normal planet
    s.at(t + 0.5f);
    s.keep("game_zooming_in");
    s.at(t + 1.05f);
    s.draw();  // the zoom is over: the instructions come first
    s.at(t + 1.15f);
    s.keep("instructions_fading_in");
    s.at(t + 2);
    s.keep("instructions");
    s.at(t + 4.3f);
    s.keep("instructions_later");
    const Button& go_on = static_cast<Help*>(g_states->states[STATE_HELP])->button;
    const Vec2 button_centre{go_on.pos.x + go_on.size.x / 2, go_on.pos.y + go_on.size.y / 2};
    s.move(button_centre);
    s.at(t + 4.5f);
    s.keep("instructions_button_hovered");

    t += 5;
    s.at(t);
    s.click(button_centre);  // into the game
    s.move(Vec2{0.6f, 0.5f});
    s.at(t + 1);
    s.keep("game_intro");
    s.at(t + 3);
    s.keep("game_playing");
    s.move(Vec2{0.9f, 0.5f});
    s.at(t + 4.5f);
    s.keep("game_ship_moved");
    s.click(Vec2{0.9f, 0.5f});
    s.at(t + 4.7f);
    s.keep("game_shot_flying");
    s.at(t + 6);
    s.keep("game_later");
    s.key(SDLK_ESCAPE);
    s.at(t + 6.2f);
    s.keep("game_paused");
    s.change_mode(!fullscreen);
    s.at(t + 6.3f);
    s.keep("game_paused_other_mode");
    s.change_mode(fullscreen);
    s.at(t + 6.4f);
    s.keep("game_paused_back_in_mode");
    s.key(SDLK_ESCAPE);
    s.at(t + 6.5f);
    s.keep("game_resumed");

    // Without shots the balls reach the black hole until the game is lost.
    t += 6.5f;
    for (int i = 0; i < 3600 && shooter().mode != SHOOTER_LOST; ++i) {
        t += 0.5f;
        s.at(t);
        shooter().update();
    }
    s.at(t + 0.2f);
    s.keep("game_lost");
    s.at(t + 2);
    s.keep("game_lost_later");
    s.at(t + 5.5f);
    s.keep("game_lost_end");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUT_DIR window|full\n", argv[0]);
        return 2;
    }
    const std::string data_dir = argv[1];
    const std::string out_dir = argv[2];
    const bool fullscreen = std::string(argv[3]) == "full";

    // The game's own folder, with no music and the instructions before the
    // first game.
    const std::string user_folder = out_dir + "/user";
    mkdir(user_folder.c_str(), 0755);
    std::ofstream(user_folder + "/options.dat") << (fullscreen ? "1" : "0") << "\n0\n0\n1\n";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

    // The same levels and effect colours on every run.
    std::srand(1);
    g_log = new Log(user_folder + "/log.txt");
    g_font = new Font;
    g_textures = new GLuint[TEXTURE_COUNT];
    g_states = new StateTable;
    g_game = new Game(user_folder, user_folder, data_dir);

    const float start = 1;
    g_now_ms = Uint32(start * 1000);
    g_game->init();
    Session session(out_dir, g_game->desktop_width, g_game->desktop_height);
    if (fullscreen)
        session.set_window_size(g_game->desktop_width, g_game->desktop_height);
    else
        session.set_window_size(800, 600);
    play_through(session, fullscreen, start);
    return 0;
}
