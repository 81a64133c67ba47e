// Placeholder bodies; the saved data replace them.
#include "players.h"

void Players::load(const std::string& file)
{
    path = file;
    names.push_back("Player1");
    current = names.begin();
}
void Players::save() const {}
void Players::select(const std::string&) {}
void Players::remove(unsigned) {}
