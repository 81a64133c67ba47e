// A stand-in for the game's font where play logic runs without a window: the
// same face, measured alike (the same unhinted outlines), whose glyphs need
// no OpenGL context because they are never drawn. Drawing with it is not
// supported.
#pragma once

#include <string>

class Font;

// Loads the font file into font as the stand-in; false when it cannot be
// read.
bool load_measuring_font(Font& font, const std::string& path);
