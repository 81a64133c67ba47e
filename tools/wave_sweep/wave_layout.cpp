#include "wave_layout.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

namespace {

const std::pair<const char*, long long WaveLayout::*> k_fields[] = {
    {"encoding", &WaveLayout::encoding},
    {"channels", &WaveLayout::channels},
    {"rate", &WaveLayout::rate},
    {"bits", &WaveLayout::bits},
    {"block_align", &WaveLayout::block_align},
    {"samples_per_block", &WaveLayout::samples_per_block},
    {"coefficients", &WaveLayout::coefficients},
    {"format_length", &WaveLayout::format_length},
    {"frames", &WaveLayout::frames},
    {"data_length", &WaveLayout::data_length},
    {"list", &WaveLayout::list},
};

void put(std::string& out, unsigned long long value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i));
}

// The same noise for every run.
struct Noise {
    unsigned long long state = 0x9e3779b97f4a7c15ull;
    unsigned char next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned char>(state >> 24);
    }
};

bool is_adpcm(const WaveLayout& layout)
{
    return layout.encoding == k_encoding_ms_adpcm || layout.encoding == k_encoding_ima_adpcm;
}

// The block a good file of this encoding and channel count would have.
long long natural_block_align(const WaveLayout& layout)
{
    const long long channels = std::max(1LL, layout.channels);
    if (is_adpcm(layout))
        return std::min(256 * channels, 65535LL);  // the field has 16 bits
    return channels * std::max(1LL, (layout.bits + 7) / 8);
}

long long natural_samples_per_block(const WaveLayout& layout, long long block_align)
{
    const long long channels = std::max(1LL, layout.channels);
    if (layout.encoding == k_encoding_ima_adpcm)
        return std::max(0LL, (block_align - 4 * channels) * 2 / channels + 1);
    return std::max(0LL, (block_align - 7 * channels) * 2 / channels + 2);
}

std::string format_chunk(const WaveLayout& layout)
{
    const long long block_align =
        layout.block_align >= 0 ? layout.block_align : natural_block_align(layout);
    const long long bytes_per_block = natural_block_align(layout);
    std::string chunk;
    put(chunk, layout.encoding, 2);
    put(chunk, layout.channels, 2);
    put(chunk, layout.rate, 4);
    put(chunk, layout.rate * bytes_per_block, 4);  // the byte rate, which nothing reads
    put(chunk, block_align, 2);
    put(chunk, layout.bits, 2);
    if (is_adpcm(layout)) {
        const long long samples = layout.samples_per_block >= 0
                                      ? layout.samples_per_block
                                      : natural_samples_per_block(layout, block_align);
        const bool ms = layout.encoding == k_encoding_ms_adpcm;
        put(chunk, ms ? 4 + 4 * 7 : 2, 2);  // the size of what follows
        put(chunk, samples, 2);
        if (ms) {
            static const int k_coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                     {240, 0}, {460, -208}, {392, -232}};
            put(chunk, layout.coefficients, 2);
            for (const auto& pair : k_coefficients) {
                put(chunk, static_cast<unsigned long long>(pair[0]), 2);
                put(chunk, static_cast<unsigned long long>(pair[1]), 2);
            }
        }
    }
    const long long length = layout.format_length >= 0 ? layout.format_length : chunk.size();
    chunk.resize(std::size_t(length), '\0');
    return chunk;
}

std::string samples(const WaveLayout& layout)
{
    Noise noise;
    const long long block = natural_block_align(layout);
    const long long length = layout.data_length >= 0 ? layout.data_length : layout.frames * block;
    std::string data(std::size_t(length), '\0');
    for (char& byte : data)
        byte = char(noise.next());
    // SDL refuses an MS ADPCM predictor of 7 or more, and its decoder reads
    // each block's predictors where the block before ended, which is not
    // where the block alignment puts them when the header is odd: every byte
    // is one, so that only the header can be wrong.
    if (layout.encoding == k_encoding_ms_adpcm && layout.data_length < 0)
        for (char& byte : data)
            byte = char(uint8_t(byte) % 7);
    return data;
}

}  // namespace

long long* WaveLayout::field(const std::string& name)
{
    for (const auto& entry : k_fields)
        if (name == entry.first)
            return &(this->*entry.second);
    return nullptr;
}

std::string to_spec(const WaveLayout& layout)
{
    std::ostringstream spec;
    const char* separator = "";
    for (const auto& entry : k_fields) {
        spec << separator << entry.first << '=' << layout.*entry.second;
        separator = ",";
    }
    return spec.str();
}

bool from_spec(const std::string& spec, WaveLayout* layout)
{
    std::istringstream pairs(spec);
    for (std::string pair; std::getline(pairs, pair, ',');) {
        const std::string::size_type equals = pair.find('=');
        if (equals == std::string::npos)
            return false;
        long long* value = layout->field(pair.substr(0, equals));
        const std::string number = pair.substr(equals + 1);
        char* end = nullptr;
        if (!value || number.empty())
            return false;
        *value = std::strtoll(number.c_str(), &end, 10);
        if (*end != '\0')
            return false;
    }
    return true;
}

std::string wave_bytes(const WaveLayout& layout)
{
    const std::string format = format_chunk(layout);
    const std::string data = samples(layout);
    std::string file = "RIFF";
    put(file, 4 + (layout.list ? 12 : 0) + 8 + format.size() + 8 + data.size(), 4);
    file += "WAVE";
    if (layout.list)
        file += std::string("LIST\4\0\0\0INFO", 12);
    file += "fmt ";
    put(file, format.size(), 4);
    file += format;
    file += "data";
    put(file, data.size(), 4);
    file += data;
    return file;
}
