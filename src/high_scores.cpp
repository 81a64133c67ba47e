// Placeholder bodies; the saved data replace them.
#include "high_scores.h"

void HighScores::load(const std::string& file) { path = file; }
void HighScores::save() const {}
void HighScores::draw(float, const std::string&, unsigned) const {}
void HighScores::print() const {}
