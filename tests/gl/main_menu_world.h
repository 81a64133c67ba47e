// A main menu with the globals it needs, on the real generated data: the
// game's font and every picture, players and high scores in a folder of the
// test's own, and stand-ins for the play and help screens that count how
// they are entered. Needs an OpenGL context (GlWindow::shared()).
#pragma once

#include <SDL.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "font.h"
#include "game.h"
#include "harness/counting_state.h"
#include "harness/game_process.h"
#include "harness/temp_dir.h"
#include "log.h"
#include "main_menu.h"
#include "state.h"
#include "util_texture.h"

class MenuWorld {
public:
    // players_file: the text of players.dat before the menu is built, or
    // empty for none (the default player).
    explicit MenuWorld(const std::string& players_file = "") : textures(TEXTURE_COUNT, 0)
    {
        log = std::make_unique<Log>(home.file("log.txt"));
        g_log = log.get();
        g_font = &font;
        g_textures = textures.data();
        game = std::make_unique<Game>(home.path(), home.path(), game_data_dir());
        g_game = game.get();
        game->load_resources();
        game->options.path = home.file("options.dat");
        if (!players_file.empty())
            write_file(home.file("players.dat"), players_file);
        game->players.load(home.file("players.dat"));
        const char* tables[] = {"easy", "normal", "hard"};
        for (int i = 0; i < 3; ++i)
            game->high_scores[i].load(home.file(std::string("high_scores_") + tables[i] + ".dat"));
        g_states = &states;
        menu = std::make_unique<StateMenu>();
        states.states[STATE_MENU] = menu.get();
        states.states[STATE_SHOOTER] = &shooter;
        states.states[STATE_HELP] = &help;
        states.current = STATE_MENU;
    }

    ~MenuWorld()
    {
        for (State*& state : states.states)
            state = nullptr;
        menu.reset();
        for (GLuint& name : textures)
            glDeleteTextures(1, &name);
        game.reset();
        font.release();
        g_game = nullptr;
        g_states = nullptr;
        g_textures = nullptr;
        g_font = nullptr;
        g_log = nullptr;
    }

    MenuWorld(const MenuWorld&) = delete;
    MenuWorld& operator=(const MenuWorld&) = delete;

    // The menu standing still in a mode: on the target that mode shows.
    void stand(int mode)
    {
        menu->mode = mode;
        switch (mode) {
        case StateMenu::MENU_HIGH_SCORES:
            menu->target = &menu->high_score_planet;
            menu->target_index = TARGET_HIGH_SCORES;
            break;
        case StateMenu::MENU_CHANGE_PLAYER:
            menu->target = &menu->panel_focus;
            menu->target_index = TARGET_CHANGE_PLAYER;
            break;
        case StateMenu::MENU_OPTIONS:
            menu->target = &menu->panel_focus;
            menu->target_index = TARGET_OPTIONS;
            break;
        case StateMenu::MENU_IN_GAME:
        case StateMenu::MENU_ZOOM_IN:
        case StateMenu::MENU_ZOOM_OUT:
            menu->target = &menu->normal_planet;
            menu->target_index = TARGET_NORMAL;
            menu->mode_start = seconds();
            break;
        default:
            break;
        }
    }

    // The world point over a scene point in the static zoomed views: the
    // inverse of StateMenu::to_scene.
    Vec2 world_of_scene(const Vec2& q) const
    {
        bool panel =
            menu->mode == StateMenu::MENU_CHANGE_PLAYER || menu->mode == StateMenu::MENU_OPTIONS;
        float k = panel ? 0.5f : 0.2f;
        return Vec2{k_menu_home.x + (q.x - menu->target->x) / k,
                    k_menu_home.y + (q.y - menu->target->y) / k};
    }
    // The world point over a point of the player list's own frame.
    Vec2 world_of_list(const Vec2& p) const
    {
        const PanelFrame& f = menu->list_frame;
        return world_of_scene(Vec2{f.x + f.scale_x * p.x, f.y + f.scale_y * p.y});
    }
    Vec2 world_of_options(const Vec2& p) const
    {
        const PanelFrame& f = menu->options_frame;
        return world_of_scene(Vec2{f.x + f.scale_x * p.x, f.y + f.scale_y * p.y});
    }

    // The pointer moves to p, a frame is drawn (the list works out its
    // click code while drawing), then a left click at p.
    void point_and_click(const Vec2& p)
    {
        menu->mouse_move(p);
        menu->draw();
        menu->mouse_down(1, p);
    }

    void key(int sym, unsigned unicode = 0)
    {
        SDL_keysym k{};
        k.sym = SDLKey(sym);
        k.unicode = Uint16(unicode);
        menu->key_down(k);
    }
    // Printable characters as the keys that type them.
    void type(const std::string& text)
    {
        for (char c : text)
            key(c == ' ' ? SDLK_SPACE : std::tolower(static_cast<unsigned char>(c)),
                static_cast<unsigned char>(c));
    }

    TempDir home;
    std::unique_ptr<Log> log;
    Font font;
    std::vector<GLuint> textures;
    std::unique_ptr<Game> game;
    StateTable states;
    CountingState shooter;
    CountingState help;
    std::unique_ptr<StateMenu> menu;
};
