/*
 * Post-processes generated stereo sound in place and writes it to disk. normalize applies one gain
 * to both channels so the loudest sample of either lands at a chosen dBFS level. fade_ends
 * multiplies sine-squared ramps into the first and last frames. write_wav clamps, rounds and
 * interleaves the samples into 16-bit PCM through libsndfile. write_ogg feeds the samples to
 * libvorbis in chunks, turns the packets it returns into Ogg pages and writes each page as it is
 * produced. Both writers take the sound as const and throw std::runtime_error when the output
 * cannot be opened or the encoder refuses the settings.
 */
#include "audio_out.h"

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

void normalize(Stereo& sound, double peak_db)
{
    // The peak is the largest absolute sample over both channels, so one gain keeps the balance
    // between left and right.
    float peak = 0;
    for (size_t i = 0; i < sound.frames(); ++i)
        peak = std::max({peak, std::fabs(sound.left[i]), std::fabs(sound.right[i])});
    // An empty or all-silent sound has no peak to scale from and is left unchanged, which also
    // avoids dividing by zero.
    if (peak <= 0)
        return;
    // The gain is the target linear peak over the current one: for peak_db = -1 the target is
    // 10^(-1/20) ≈ 0.891, so a peak of 0.5 gives a gain of about 1.78.
    const float gain = float(std::pow(10.0, peak_db / 20.0) / peak);
    for (size_t i = 0; i < sound.frames(); ++i) {
        sound.left[i] *= gain;
        sound.right[i] *= gain;
    }
}

void fade_ends(Stereo& sound, double in_seconds, double out_seconds)
{
    const size_t n = sound.frames();
    // Fade lengths in frames, clamped to the sound's length: 0.01 s at 22050 Hz gives 220 frames.
    // If the two together exceed the sound, the ramps overlap and both gains multiply into the
    // middle frames.
    const size_t in = std::min(n, size_t(in_seconds * k_rate));
    const size_t out = std::min(n, size_t(out_seconds * k_rate));
    for (size_t i = 0; i < in; ++i) {
        // g² rises from 0 at the first frame towards 1 at frame in - 1. When in is 0 the loop
        // never runs, so the division by in cannot be reached.
        const float g = float(std::sin(0.5 * 3.14159265358979 * i / in));
        sound.left[i] *= g * g;
        sound.right[i] *= g * g;
    }
    for (size_t i = 0; i < out; ++i) {
        const float g = float(std::sin(0.5 * 3.14159265358979 * i / out));
        // The fade-out counts back from the last frame, so that frame gets gain 0 and the ramp
        // mirrors the fade-in.
        sound.left[n - 1 - i] *= g * g;
        sound.right[n - 1 - i] *= g * g;
    }
}

void write_wav(const Stereo& sound, const std::string& path)
{
    SF_INFO info{};
    info.samplerate = k_rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    // Interleaved samples, left then right for each frame.
    std::vector<short> frames(sound.frames() * 2);
    for (size_t i = 0; i < sound.frames(); ++i) {
        auto to_short = [](float v) {
            // Clamping to -1..1 before scaling by 32767 keeps the rounded value inside short's
            // range: -1 becomes -32767 and 1 becomes 32767.
            return short(std::lround(std::max(-1.0f, std::min(1.0f, v)) * 32767.0f));
        };
        frames[i * 2] = to_short(sound.left[i]);
        frames[i * 2 + 1] = to_short(sound.right[i]);
    }
    // The count passed is in frames, not samples: each frame holds both channels.
    sf_writef_short(file, frames.data(), sf_count_t(sound.frames()));
    sf_close(file);
}

void write_ogg(const Stereo& sound, const std::string& path, float quality)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, k_rate, quality) != 0) {
        std::fclose(file);
        throw std::runtime_error("vorbis cannot encode at this rate and quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Quorvane");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x51A7E);

    ogg_page page;
    auto write_page = [&](const ogg_page& p) {
        std::fwrite(p.header, 1, size_t(p.header_len), file);
        std::fwrite(p.body, 1, size_t(p.body_len), file);
    };
    {
        ogg_packet header, header_comment, header_code;
        // The three Vorbis header packets have to open the stream; flushing here puts them on
        // their own pages before any audio page is written.
        vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &header_comment);
        ogg_stream_packetin(&stream, &header_code);
        while (ogg_stream_flush(&stream, &page))
            write_page(page);
    }
    // Takes every block the analyser has ready, lets bitrate management turn it into packets, and
    // writes each page as soon as the stream has filled one.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    write_page(page);
            }
        }
    };
    // Samples go in 4096-frame chunks, with the last one shorter: 10000 frames are sent as 4096,
    // 4096 and 1808.
    const size_t chunk = 4096;
    for (size_t at = 0; at < sound.frames(); at += chunk) {
        const size_t n = std::min(chunk, sound.frames() - at);
        // The encoder hands out one float buffer per channel; exactly n frames are copied into it
        // and then reported with vorbis_analysis_wrote.
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        std::copy(sound.left.begin() + long(at), sound.left.begin() + long(at + n), buffer[0]);
        std::copy(sound.right.begin() + long(at), sound.right.begin() + long(at + n), buffer[1]);
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Reporting zero frames marks the end of the input, so the following drain emits the final
    // packets and the flush writes out the last partial page.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page))
        write_page(page);

    // The encoder state is released in the reverse order of its setup, and the file is closed
    // last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
}
