// Small building blocks for the sounds and the music.
#pragma once

#include <cmath>
#include <vector>

#include "audio_out.h"
#include "math.h"

inline double note_hz(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A band-limited saw (polyBLEP), -1..1.
class Saw {
public:
    explicit Saw(double phase = 0) : phase_(phase) {}
    double next(double hz)
    {
        const double dt = hz / k_rate;
        double v = 2 * phase_ - 1;
        v -= blep(phase_, dt);
        phase_ += dt;
        if (phase_ >= 1)
            phase_ -= 1;
        return v;
    }

private:
    static double blep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
    double phase_;
};

// RBJ biquad filters: low-pass and band-pass.
class Biquad {
public:
    static Biquad lowpass(double hz, double q) { return make(hz, q, 0); }
    static Biquad bandpass(double hz, double q) { return make(hz, q, 1); }
    void retune(double hz, double q) { *this = with_state(make(hz, q, kind_)); }
    double run(double x)
    {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    static Biquad make(double hz, double q, int kind)
    {
        Biquad f;
        f.kind_ = kind;
        const double w = 2 * k_pi * std::min(hz, k_rate * 0.45) / k_rate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
        const double a0 = 1 + alpha;
        if (kind == 0) {
            f.b0_ = (1 - c) / 2 / a0;
            f.b1_ = (1 - c) / a0;
            f.b2_ = f.b0_;
        } else {
            f.b0_ = alpha / a0;
            f.b1_ = 0;
            f.b2_ = -alpha / a0;
        }
        f.a1_ = -2 * c / a0;
        f.a2_ = (1 - alpha) / a0;
        return f;
    }
    Biquad with_state(Biquad f) const
    {
        f.x1_ = x1_;
        f.x2_ = x2_;
        f.y1_ = y1_;
        f.y2_ = y2_;
        return f;
    }
    int kind_ = 0;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A plain reverb: parallel combs into allpasses, per channel with its own
// lengths. Run over a looped sound twice and keep the second pass, its
// tail wraps into the start.
class Reverb {
public:
    Reverb(double size, double damping, int spread);
    void process(float in, float* out);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float feedback_, damping_;
};

// Adds `voice` (mono, starting at frame `start`) into the stereo buffer,
// panned (-1 left .. 1 right); frames past the end wrap to the start when
// `wrap` is set, else they are dropped.
void mix_in(Stereo& out, const std::vector<float>& voice, long start, double gain, double pan,
            bool wrap);

// Reverb (wet only) of a sound, as a new sound, about as loud as the sound
// for a steady one. A looped sound passes through twice so that its tail
// carries over the seam.
Stereo reverberate(const Stereo& dry, double size, double damping, bool loop);
