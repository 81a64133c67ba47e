// Placeholder bodies; the saved data replace them.
#include "options.h"

void Options::load(const std::string& file) { path = file; }
void Options::save() const {}
