// A WAVE file made from its header fields, for the sweep and for the tests'
// sounds; written as a line of key=value pairs so that a child process (or
// valgrind) can be handed exactly the same file.
#pragma once

#include <cstdint>
#include <string>

constexpr int k_encoding_pcm = 1;
constexpr int k_encoding_ms_adpcm = 2;
constexpr int k_encoding_ima_adpcm = 0x11;

// Every field is the value written into the file; -1 means "as a good file
// of this encoding would have it".
struct WaveLayout {
    long long encoding = k_encoding_pcm;
    long long channels = 2;
    long long rate = 22050;
    long long bits = 16;
    long long block_align = -1;
    long long samples_per_block = -1;  // ADPCM only
    long long coefficients = 7;        // MS ADPCM only
    long long format_length = -1;      // the fmt chunk's length field
    long long frames = 64;             // sample frames (PCM) or blocks (ADPCM) of data
    long long data_length = -1;        // the data chunk's length field and size
    long long list = 0;                // 1: a LIST chunk before the format chunk, as editors write

    // The field of this name, or null for none.
    long long* field(const std::string& name);
};

// "encoding=1,channels=2,..." with every field.
std::string to_spec(const WaveLayout& layout);
// False when the text names a field that does not exist or holds no number.
bool from_spec(const std::string& spec, WaveLayout* layout);

// The whole file. Its samples are a fixed pseudo-random noise; in MS ADPCM
// every byte is a valid predictor, so that only the header can be wrong.
std::string wave_bytes(const WaveLayout& layout);
