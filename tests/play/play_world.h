// A game world for play-state tests: the globals a Shooter needs, without
// the rest of the program. With the real data it needs an OpenGL context;
// without, its font is the windowless stand-in and it needs no window.
#pragma once

#include <vector>

#include "font.h"
#include "game.h"
#include "harness/counting_state.h"
#include "harness/game_process.h"
#include "harness/measuring_font.h"
#include "harness/temp_dir.h"
#include "log.h"
#include "shooter.h"
#include "state.h"
#include "util_texture.h"

class PlayWorld {
public:
    // With real data the game's own font and every picture are loaded from
    // the generated data (an OpenGL context must be current); without, the
    // game's font is measured by the stand-in and no picture is loaded.
    explicit PlayWorld(bool real_data = false) : textures(TEXTURE_COUNT, 0)
    {
        log = new Log(home.file("log.txt"));
        g_log = log;
        g_font = &font;
        g_textures = textures.data();
        game = new Game(home.path(), home.path(), real_data ? game_data_dir() : "./data");
        g_game = game;
        if (real_data)
            game->load_resources();
        else
            load_measuring_font(font, test_font_path());
        game->options.path = home.file("options.dat");
        game->options.show_help = 0;
        game->players.load(home.file("players.dat"));
        const char* tables[] = {"easy", "normal", "hard"};
        for (int i = 0; i < 3; ++i)
            game->high_scores[i].load(home.file(std::string("high_scores_") + tables[i] + ".dat"));
        g_states = &states;
        states.states[STATE_MENU] = &menu;
        states.states[STATE_HELP] = &help;
        shooter = new Shooter;
        states.states[STATE_SHOOTER] = shooter;
        states.current = STATE_SHOOTER;
    }

    ~PlayWorld()
    {
        for (State*& state : states.states)
            state = nullptr;
        delete shooter;
        delete game;
        g_game = nullptr;
        g_states = nullptr;
        g_textures = nullptr;
        g_font = nullptr;
        g_log = nullptr;
        delete log;
    }

    PlayWorld(const PlayWorld&) = delete;
    PlayWorld& operator=(const PlayWorld&) = delete;

    // Ticks until the shooter's tick counter reaches the value.
    void run_until_tick(unsigned tick)
    {
        while (shooter->tick < tick)
            shooter->step();
    }

    TempDir home;
    Log* log = nullptr;
    Font font;
    std::vector<GLuint> textures;
    Game* game = nullptr;
    StateTable states;
    CountingState menu;
    CountingState help;
    Shooter* shooter = nullptr;
};
