// The entry point: the global objects, the game, and the teardown in order.
#include <cstdlib>
#include <ctime>
#include <string>

#include "font.h"
#include "game.h"
#include "log.h"
#include "platform.h"
#include "state.h"
#include "util_texture.h"

int main()
{
    std::srand(std::time(nullptr));
    std::string user_folder = user_dir();
    // Scores are kept in the same user folder as the log.
    std::string score_folder = user_dir();
    std::string data_folder = "./data";

    g_log = new Log(user_folder + "/log.txt");
    g_font = new Font;
    g_textures = new GLuint[TEXTURE_COUNT];
    g_states = new StateTable;
    g_game = new Game(user_folder, score_folder, data_folder);

    g_game->init();
    g_game->run();

    // The teardown runs in reverse order of creation; each state in the table is deleted before
    // the table itself.
    delete g_game;
    for (State* state : g_states->states)
        delete state;
    delete g_states;
    delete[] g_textures;
    delete g_font;
    delete g_log;
    return 0;
}
