#include "high_scores.h"

#include <iostream>

#include "log.h"
#include "util_save.h"

static const char k_log_unit[] = "src/high_scores";

namespace {

void write_rows(std::ostream& out, const HighScoreEntry (&entries)[HIGH_SCORE_ROWS])
{
    for (const HighScoreEntry& entry : entries)
        out << entry.score << '\t' << entry.name << std::endl;
}

}  // namespace

void HighScores::load(const std::string& file)
{
    path = file;
    SavedFileStream in(file);
    if (!in) {
        LOG_WARNING_ENTRY("High score file " + file + " does not exist");
        return;
    }
    // A failed stream fails every later read, so from the first bad row on
    // every row becomes a default row. Rows are taken unsorted.
    for (HighScoreEntry& entry : entries) {
        int score = 0;
        std::string name;
        in >> score >> name;
        if (in.good())
            entry = HighScoreEntry{name, score};
        else
            entry = HighScoreEntry();
    }
}

void HighScores::save() const
{
    save_by_rename(path, [this](std::ostream& out) { write_rows(out, entries); });
}

void HighScores::print() const
{
    write_rows(std::cout, entries);
}
