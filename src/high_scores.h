// One table of the five best scores of a difficulty, with its file.
#pragma once

#include <string>

#include "util.h"

struct HighScoreEntry {
    std::string name = "---------------";
    int score = 0;
};

constexpr int HIGH_SCORE_ROWS = 5;

// The highlight bar's colour at the clock time `now` (seconds): yellow,
// magenta, cyan and back to yellow once every 1 / 0.3 seconds, alpha 1.
Color highlight_bar_color(float now);

struct HighScores {
    // Stores the path, then reads five rows of a score and a one-word name.
    // From the first row that cannot be read wholly every row is a default
    // row. A missing file (or one that is no regular file) gives a warning
    // and keeps the rows.
    void load(const std::string& path);
    void save() const;
    // The title and the rows in the caller's frame; the row `highlight`
    // (0..4, any larger value none) lies on a pulsing bar.
    void draw(float alpha, const std::string& title, unsigned highlight) const;
    // The rows on standard output, in the file's format.
    // Kept without a caller in the game.
    void print() const;

    HighScoreEntry entries[HIGH_SCORE_ROWS];
    std::string path;
};
