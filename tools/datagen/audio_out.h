// Sound as the game's mixer plays it (22050 Hz stereo), made by the
// generator and written as 16-bit PCM WAV or OGG Vorbis.
#pragma once

#include <string>
#include <vector>

constexpr int k_rate = 22050;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(size_t frames = 0) : left(frames, 0.0f), right(frames, 0.0f) {}
    size_t frames() const { return left.size(); }
};

// Scales the sound so that its highest peak stands at `peak_db` dBFS.
void normalize(Stereo& sound, double peak_db);
// Fades both ends over the given times, so that the sound starts and ends
// at silence without a click.
void fade_ends(Stereo& sound, double in_seconds, double out_seconds);

void write_wav(const Stereo& sound, const std::string& path);
// Vorbis at the given quality (-0.1..1), one logical stream with a fixed
// serial number so that the bytes never change.
void write_ogg(const Stereo& sound, const std::string& path, float quality);
