// The player names, the current player and their file "players.dat".
#pragma once

#include <list>
#include <string>

struct Players {
    Players() : current(names.end()) {}
    Players(const Players&) = delete;
    Players& operator=(const Players&) = delete;

    // The position of the current player, then one name per line. A missing
    // file (or one that is no regular file) gives a warning and {"Player1"};
    // an empty list becomes {"Player1"}; an unreadable or out-of-range
    // position selects the first name.
    void load(const std::string& path);
    void save() const;
    // Makes the first exact match current, or inserts a copy at the front.
    void select(const std::string& name);
    // Erases the name at index (which must exist). When it was current, the
    // first remaining name becomes current, or "Player1" when none is left.
    void remove(unsigned index);

    const std::string& current_name() const { return *current; }

    std::list<std::string> names;
    std::list<std::string>::iterator current;
    std::string path;
};
