/*
 * Keeps the player names in a list with an iterator to the current one; a list iterator stays
 * valid when other names are inserted or erased. load fills the list and sets current, save writes
 * current back as a position, and select and remove keep current on a name. load must run before
 * current_name, because the constructor leaves current at end.
 */
#include "players.h"

#include <cassert>
#include <iterator>

#include "log.h"
#include "util_save.h"

static const char k_log_unit[] = "src/players";

static const char k_default_player[] = "Player1";

void Players::load(const std::string& file)
{
    path = file;
    // path is stored first, so save writes to the same file even when this read fails.
    SavedFileStream in(file);
    if (!in) {
        LOG_WARNING_ENTRY("Could not read player file");
        current = names.insert(names.end(), k_default_player);
        return;
    }
    // An empty file leaves the read untouched, so the position needs a value.
    unsigned position = 0;
    in >> position;
    for (;;) {
        std::string name;
        in >> name;
        if (!in.good())
            break;
        names.push_back(name);
    }
    if (names.empty())
        names.push_back(k_default_player);
    current = names.begin();
    if (position < names.size())
        std::advance(current, position);
}

void Players::save() const
{
    unsigned position = 0;
    // Counts the names before current: with {A, B, C} and current at C, position is 2.
    for (auto name = names.begin(); name != names.end() && name != current; ++name)
        ++position;
    save_by_rename(path, [&](std::ostream& out) {
        out << position << std::endl;
        for (const std::string& name : names)
            out << name << std::endl;
    });
}

void Players::select(const std::string& name)
{
    for (auto it = names.begin(); it != names.end(); ++it)
        if (*it == name) {
            current = it;
            return;
        }
    current = names.insert(names.begin(), name);
}

void Players::remove(unsigned index)
{
    assert(index < names.size());
    auto erased = std::next(names.begin(), index);
    bool was_current = erased == current;
    names.erase(erased);
    if (!was_current)
        return;
    // Not the neighbour of the erased name: the first one.
    if (names.empty())
        names.push_back(k_default_player);
    current = names.begin();
}
