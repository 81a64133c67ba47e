// Placeholder bodies; the audio replaces them.
#include "audio.h"

int music_volume_level(int) { return 0; }
int effect_volume_level(int) { return 0; }
void Audio::init() {}
void Audio::load(const std::string&) {}
void Audio::load_sound(Mix_Chunk*&, const std::string&) {}
void Audio::play_music() {}
void Audio::play_sound(Mix_Chunk* chunk) { Mix_PlayChannelTimed(-1, chunk, 0, -1); }
void Audio::apply_music_volume() {}
void Audio::apply_effect_volume() {}
