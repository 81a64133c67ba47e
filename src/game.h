// The application object: start-up, the main loop and the shared services.
#pragma once

#include <string>

#include <SDL.h>

#include "audio.h"
#include "high_scores.h"
#include "options.h"
#include "players.h"
#include "screen.h"
#include "util.h"

class Game {
public:
    Game(const std::string& user_dir, const std::string& score_dir, const std::string& data_dir);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    // Deletes every texture while the OpenGL context still exists.
    ~Game();

    // Brings the program up and makes the title screen current; every
    // failure on the way ends the process.
    void init();
    // Events and frames until `quit` is set: by the main menu's "Exit", or
    // by SIGINT or SIGTERM; the window's close button does nothing.
    void run();
    // Drains the event queue; sets `quit` once a stop signal has come.
    void handle_events();
    // Hands one event to the current state: key down, mouse motion and
    // mouse button down; every other event (the close request too) is dropped.
    void handle_event(const SDL_Event& event);
    void draw_frame();
    // The font and all 322 textures from data_dir.
    void load_resources();
    // A new display mode once the resources are loaded: deletes the 322
    // texture names and the font while their context is still current (a
    // mode that keeps the context would leak them otherwise), sets the mode
    // and loads everything anew. Slot names may change: read the slot when
    // drawing instead of keeping a copy.
    void set_display_mode(unsigned width, unsigned height, bool fullscreen);
    // The maker's web site in the default browser, then iconifies the window.
    void open_web_site();

    std::string user_dir;
    std::string score_dir;
    std::string data_dir;
    Options options;
    HighScores high_scores[3];
    Players players;
    int desktop_width = 0;
    int desktop_height = 0;
    Screen screen;
    bool quit = false;
    float frame_window_start = 0;
    Vec2 mouse;
    Audio audio;
};

extern Game* g_game;
