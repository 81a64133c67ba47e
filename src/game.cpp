#include "game.h"

#include <csignal>
#include <cstdlib>

#include <signal.h>

#include <GL/gl.h>

#include "game_web_site.h"
#include "help.h"
#include "log.h"
#include "main_menu.h"
#include "platform.h"
#include "shooter.h"
#include "splash.h"
#include "state.h"
#include "util_texture.h"

static const char k_log_unit[] = "src/game";

Game* g_game = nullptr;

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void request_stop(int)
{
    stop_requested = 1;
}

// Ctrl+C, kill and the end of a desktop session end the game the way the
// menu's "Exit" does. Installed before the media layer starts, which would
// otherwise turn them into the window's close request, which the game drops.
// A signal that the game was started with ignored stays ignored.
void catch_stop_signals()
{
    for (int number : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        sigaction(number, nullptr, &action);
        if (action.sa_handler == SIG_IGN)
            continue;
        action = {};
        action.sa_handler = request_stop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(number, &action, nullptr);
    }
}

// The game needs an OpenGL window, which only the media layer's X11 driver
// gives. Unless the player names a driver, no other is tried: without a
// display the text-mode ones would draw on the terminal and fail later.
bool init_media_layer()
{
    const bool chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!chosen)
        setenv("SDL_VIDEODRIVER", "x11", 1);
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) >= 0;
    // Programs the game starts (the browser) must not inherit the choice.
    if (!chosen)
        unsetenv("SDL_VIDEODRIVER");
    return started;
}

}  // namespace

Audio& game_audio()
{
    return g_game->audio;
}

const Options& game_options()
{
    return g_game->options;
}

Game::Game(const std::string& user_dir_path, const std::string& score_dir_path,
           const std::string& data_dir_path)
    : user_dir(user_dir_path), score_dir(score_dir_path), data_dir(data_dir_path)
{
}

Game::~Game()
{
    // Only a game whose window was opened has textures and a context.
    if (screen.surface && g_textures)
        for (int slot = 0; slot < TEXTURE_COUNT; ++slot)
            glDeleteTextures(1, &g_textures[slot]);
}

void Game::init()
{
    options.load(user_dir + "/options.dat");
    std::atexit(SDL_Quit);
    catch_stop_signals();
    if (!init_media_layer())
        LOG_FATAL(std::string("Can't init SDL: ") + SDL_GetError());

    const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
    desktop_width = desktop->current_w;
    desktop_height = desktop->current_h;
    Screen::set_gl_attributes();
    if (options.fullscreen)
        screen.set_mode(desktop_width, desktop_height, true);
    else
        screen.set_mode(800, 600, false);

    audio.init();
    audio.load(data_dir);
    audio.apply_music_volume();
    audio.apply_effect_volume();
    audio.play_music();

    SDL_WM_SetCaption("Quorvane", "Quorvane");
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(500, 30);

    high_scores[0].load(score_dir + "/high_scores_easy.dat");
    high_scores[1].load(score_dir + "/high_scores_normal.dat");
    high_scores[2].load(score_dir + "/high_scores_hard.dat");
    players.load(user_dir + "/players.dat");
    load_resources();
    frame_window_start = 0;

    // The menu's constructor measures text, uses textures and reads the
    // current player, so it comes after everything above.
    g_states->states[STATE_SPLASH] = new Splash;
    g_states->states[STATE_MENU] = new StateMenu;
    g_states->states[STATE_SHOOTER] = new Shooter;
    g_states->states[STATE_HELP] = new Help;
    g_states->switch_to(STATE_SPLASH);
}

void Game::run()
{
    quit = false;
    do {
        handle_events();
        draw_frame();
    } while (!quit);
}

void Game::handle_events()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle_event(event);
    if (stop_requested)
        quit = true;
}

void Game::handle_event(const SDL_Event& event)
{
    // Looked up for every event: a handler may have switched states.
    State* state = g_states->current_state();
    switch (event.type) {
    case SDL_KEYDOWN:
        state->key_down(event.key.keysym);
        break;
    case SDL_MOUSEMOTION:
        mouse = screen.to_world(Vec2{float(event.motion.x), float(event.motion.y)});
        state->mouse_move(mouse);
        break;
    case SDL_MOUSEBUTTONDOWN:
        mouse = screen.to_world(Vec2{float(event.button.x), float(event.button.y)});
        state->mouse_down(event.button.button, mouse);
        break;
    default:
        // Key and button releases, the window's close request and the
        // window events are dropped: only the menu's "Exit" ends the game.
        break;
    }
}

void Game::draw_frame()
{
    float now = seconds();
    // Measured from the start of the current one-second window, so only the
    // first frames of each second may sleep.
    float since_window_start = now - frame_window_start;
    if (since_window_start < 0.01f)
        SDL_Delay(5);
    if (since_window_start > 1.0f)
        frame_window_start = now;

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    // What a state draws under the bars is never seen: it is not drawn.
    const PixelRect shown = screen.world_pixels();
    glScissor(shown.x, shown.y, shown.width, shown.height);
    glEnable(GL_SCISSOR_TEST);
    g_states->current_state()->draw();
    glDisable(GL_SCISSOR_TEST);
    screen.draw_bars();
    SDL_GL_SwapBuffers();
}

void Game::open_web_site()
{
    open_web_address(k_web_site_address);
    SDL_WM_IconifyWindow();
}
