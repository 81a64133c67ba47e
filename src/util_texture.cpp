// Placeholder bodies; texture loading replaces them.
#include "util_texture.h"

GLuint* g_textures = nullptr;

const char* const k_ball_color_names[BALL_COLOR_COUNT] = {"flat_blue", "flat_green", "bumpy_blue",
                                                          "bumpy_red", "bumpy_green"};

void load_texture(GLuint* out, const std::string&, bool) { *out = 0; }
