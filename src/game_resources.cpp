// Placeholder body; resource loading replaces it.
#include "game.h"

void Game::load_resources() {}
