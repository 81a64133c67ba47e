// The player's settings and their file "options.dat".
#pragma once

#include <string>

// Saved data rule: a value counts only when the stream is wholly good after
// reading it, so a last value without a line end is not taken, and from the
// first value that does not count every later one keeps its default.
struct Options {
    // Stores the path (also for a missing file, so the first save creates
    // it), then reads the four values. A file that cannot be opened (or is
    // no regular file: a FIFO, a device) gives a warning and keeps the
    // current values.
    void load(const std::string& path);
    // Writes the four values, one per line; silently nothing when the file
    // cannot be written.
    void save() const;

    int fullscreen = 1;
    int music_volume = 6;
    int effect_volume = 6;
    int show_help = 1;
    std::string path;
};

// The game's options (Game::options of g_game), for a unit that reads them
// and needs nothing else of the game.
const Options& game_options();
