// The music: a calm, spacey loop of 96 seconds (80 beats a minute, eight
// chords of two bars played twice): slow pads, a slow arpeggio with echoes,
// a soft pulse on the beat and a breath of wind. Every voice and every
// tail wraps around the end of the loop, so it repeats without a seam.
#include <string>

#include "jobs.h"
#include "parallel.h"
#include "synth.h"

namespace {

constexpr double k_beat = 0.75;
constexpr int k_beats_per_chord = 8;
constexpr int k_chords = 16;
constexpr double k_chord_seconds = k_beat * k_beats_per_chord;
constexpr double k_loop_seconds = k_chord_seconds * k_chords;

struct Chord {
    int root;      // of the pulse
    int notes[5];  // of the pad, low to high
};

// Dm9, Bbmaj9, Fmaj9, Cadd9, Dm7, Gm9, Bbmaj7, Asus4.
const Chord k_progression[8] = {
    {38, {50, 57, 60, 64, 65}}, {46, {46, 53, 57, 60, 62}}, {41, {41, 48, 55, 57, 64}},
    {36, {48, 55, 62, 64, 67}}, {38, {50, 57, 60, 65, 69}}, {43, {43, 50, 57, 58, 62}},
    {46, {46, 53, 57, 62, 65}}, {45, {45, 52, 57, 62, 64}},
};

long frame_at(double seconds)
{
    return long(std::lround(seconds * k_rate));
}

// The loop's slow breath: 0..1, once round in the whole loop.
double arc(double seconds)
{
    return 0.5 - 0.5 * std::cos(2 * k_pi * seconds / k_loop_seconds);
}

// One pad note: three detuned saws through a slowly moving low-pass, a
// two-second swell and a three-second release into the next chord.
std::vector<float> pad_note(int midi, double start, uint32_t seed)
{
    const double hold = k_chord_seconds, release = 3.0;
    std::vector<float> v(size_t((hold + release) * k_rate));
    Rng rng(seed);
    Saw saws[3] = {Saw(rng.uniform()), Saw(rng.uniform()), Saw(rng.uniform())};
    const double detune[3] = {-0.09, 0.0, 0.08};
    Biquad filter = Biquad::lowpass(800, 0.7);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / k_rate;
        if (i % 64 == 0) {
            const double sweep = 0.5 + 0.5 * std::sin(2 * k_pi * (start + t) / 24.0);
            filter.retune(500 + 900 * sweep + 600 * arc(start + t), 0.8);
        }
        double s = 0;
        for (int k = 0; k < 3; ++k)
            s += saws[k].next(note_hz(midi + detune[k]));
        const double swell = smoothstep(0.0, 2.0, t);
        const double fade = t < hold ? 1.0 : std::exp(-(t - hold) / (release / 4));
        v[i] = float(filter.run(s) * swell * fade);
    }
    return v;
}

// A soft electric bell: a sine lightly modulated by its own pitch.
std::vector<float> arp_note(int midi)
{
    std::vector<float> v(size_t(2.5 * k_rate));
    const double hz = note_hz(midi);
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / k_rate;
        const double index = 1.2 * std::exp(-t / 0.25);
        const double s = std::sin(2 * k_pi * hz * t + index * std::sin(2 * k_pi * hz * t)) +
                         0.2 * std::sin(4 * k_pi * hz * t) * std::exp(-t / 0.4);
        const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.7);
        v[i] = float(s * env * smoothstep(2.5, 2.0, t));
    }
    return v;
}

// A round, low heartbeat.
std::vector<float> pulse_note(int midi)
{
    std::vector<float> v(size_t(0.7 * k_rate));
    const double hz = note_hz(midi);
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const double t = double(i) / k_rate;
        phase += 2 * k_pi * hz * (1 + 0.6 * std::exp(-t / 0.025)) / k_rate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.17);
        v[i] =
            float((std::sin(phase) + 0.15 * std::sin(2 * phase)) * env * smoothstep(0.7, 0.55, t));
    }
    return v;
}

void add_scaled(Stereo& into, const Stereo& from, double gain)
{
    for (size_t i = 0; i < into.frames(); ++i) {
        into.left[i] += float(gain * from.left[i]);
        into.right[i] += float(gain * from.right[i]);
    }
}

// Ping-pong echoes of a looped sound, wet only; two passes carry the
// echoes over the seam.
Stereo echoes(const Stereo& dry, double delay, double feedback)
{
    const size_t n = dry.frames(), d = size_t(delay * k_rate);
    std::vector<float> left(d, 0.0f), right(d, 0.0f);
    Stereo wet(n);
    size_t at = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            const float l = left[at], r = right[at];
            wet.left[i] = l;
            wet.right[i] = r;
            // Each echo crosses to the other side.
            left[at] = float(0.5 * (dry.left[i] + dry.right[i]) + feedback * r);
            right[at] = float(feedback * l);
            at = (at + 1) % d;
        }
    return wet;
}

Stereo music()
{
    const size_t n = size_t(frame_at(k_loop_seconds));
    // Pads, one chord per worker.
    std::vector<Stereo> chord_pads(k_chords);
    parallel_for(0, k_chords, [&](int c) {
        const Chord& chord = k_progression[c % 8];
        Stereo& out = chord_pads[size_t(c)];
        out = Stereo(n);
        const double start = c * k_chord_seconds;
        for (int k = 0; k < 5; ++k)
            mix_in(out, pad_note(chord.notes[k], start, uint32_t(c * 10 + k)), frame_at(start),
                   0.05, -0.6 + 0.3 * k, true);
    });
    Stereo pads(n);
    for (const Stereo& chord : chord_pads)
        add_scaled(pads, chord, 1);
    chord_pads.clear();

    // The arpeggio: eighths up and down the chord, an octave higher in the
    // second round, quieter on the off-beats.
    Stereo arp(n);
    static const int k_up_down[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    static const int k_weave[8] = {0, 2, 1, 3, 2, 4, 3, 1};
    for (int c = 0; c < k_chords; ++c) {
        const Chord& chord = k_progression[c % 8];
        const bool second = c >= 8;
        for (int step = 0; step < 2 * k_beats_per_chord; ++step) {
            const int index = (second ? k_weave : k_up_down)[step % 8];
            const int midi = chord.notes[index] + (second && step % 8 == 5 ? 24 : 12);
            const double at = c * k_chord_seconds + step * k_beat / 2;
            const double gain = (step % 2 == 0 ? 0.16 : 0.1) * (0.75 + 0.25 * arc(at));
            mix_in(arp, arp_note(midi), frame_at(at), gain, 0.35 * std::sin(step * 0.8), true);
        }
    }

    // The pulse on every beat, stronger on one and three, swelling with
    // the loop's arc.
    Stereo pulse(n);
    for (int c = 0; c < k_chords; ++c)
        for (int beat = 0; beat < k_beats_per_chord; ++beat) {
            const double at = (c * k_beats_per_chord + beat) * k_beat;
            const double gain = (beat % 2 == 0 ? 0.34 : 0.2) * (0.6 + 0.4 * arc(at));
            mix_in(pulse, pulse_note(k_progression[c % 8].root), frame_at(at), gain, 0, true);
        }

    // Wind: noise through a band that drifts with the loop.
    Stereo wind(n);
    {
        Rng rng(1701);
        Biquad left = Biquad::bandpass(400, 3), right = Biquad::bandpass(400, 3);
        for (size_t i = 0; i < n; ++i) {
            const double t = double(i) / k_rate;
            if (i % 64 == 0) {
                const double centre = 500 + 700 * (0.5 + 0.5 * std::sin(2 * k_pi * t / 32.0));
                left.retune(centre, 3);
                right.retune(centre * 1.3, 3);
            }
            const double level = 0.14 * (0.4 + 0.6 * arc(t));
            wind.left[i] = float(level * left.run(rng.range(-1, 1)));
            wind.right[i] = float(level * right.run(rng.range(-1, 1)));
        }
        // The noise's own start and end do not meet: cross-fade a second
        // of it over the seam.
        const size_t blend = size_t(k_rate);
        Stereo tail(blend);
        for (size_t i = 0; i < blend; ++i) {
            const double t = double(i) / k_rate;
            const double centre = 500 + 700 * (0.5 + 0.5 * std::sin(2 * k_pi * t / 32.0));
            if (i % 64 == 0) {
                left.retune(centre, 3);
                right.retune(centre * 1.3, 3);
            }
            const double level = 0.14 * (0.4 + 0.6 * arc(t));
            tail.left[i] = float(level * left.run(rng.range(-1, 1)));
            tail.right[i] = float(level * right.run(rng.range(-1, 1)));
        }
        for (size_t i = 0; i < blend; ++i) {
            const double g = std::sin(0.5 * k_pi * i / blend);
            wind.left[i] = float(g * wind.left[i] + std::sqrt(1 - g * g) * tail.left[i]);
            wind.right[i] = float(g * wind.right[i] + std::sqrt(1 - g * g) * tail.right[i]);
        }
    }

    Stereo mix(n);
    add_scaled(mix, pads, 1);
    add_scaled(mix, arp, 1);
    add_scaled(mix, pulse, 1);
    add_scaled(mix, wind, 1);
    add_scaled(mix, echoes(arp, 3 * k_beat / 4, 0.42), 0.55);
    Stereo send(n);
    add_scaled(send, pads, 1);
    add_scaled(send, arp, 1);
    add_scaled(mix, reverberate(send, 0.88, 0.35, true), 0.45);
    normalize(mix, -3);
    return mix;
}

}  // namespace

void add_music_jobs(Jobs& jobs, const std::string& data)
{
    jobs.push_back([=] { write_ogg(music(), data + "/music.ogg", 0.35f); });
}
