// The track's two strips: u along the track (the picture's x), v across it
// (its y; the top row is the track's left edge). Both repeat in u.
#include <string>

#include "image.h"
#include "jobs.h"
#include "noise.h"

namespace {

// Distance of a wrapped coordinate to the nearest whole number.
double wrapped(double u)
{
    return std::fabs(u - std::floor(u + 0.5));
}

// A glowing rail: dark violet edges, a cyan glow and a white core; joints
// and a faint shimmer repeat seamlessly along it.
Image rail()
{
    const int w = 128, h = 64;
    return render(w, h, 4, [&](double x, double y) {
        const double u = x / w, v = y / h;
        const double d = std::fabs(v - 0.5) * 2;
        const double shimmer = periodic_noise(u * 8, v * 6, 8, 501);
        const double joint = std::exp(-std::pow(wrapped(u) / 0.035, 2));
        V3 c = mix(rgb255(14, 4, 34), rgb255(70, 26, 130), smoothstep(1.0, 0.45, d));
        c = (1 - 0.45 * joint * smoothstep(0.4, 0.9, d)) * c;
        const double glow = std::exp(-d * d / 0.2) * (0.9 + 0.1 * shimmer);
        const double core = std::exp(-d * d / 0.03) * (0.85 + 0.15 * std::cos(2 * k_pi * 2 * u));
        c = c + (0.8 * glow) * rgb255(40, 170, 255) + core * rgb255(200, 250, 255);
        // A thin light line just inside each edge gives the strip a rim.
        c = c + (0.35 * std::exp(-std::pow((d - 0.8) / 0.05, 2))) * rgb255(200, 80, 255);
        const double a = 0.96 - 0.3 * smoothstep(0.85, 1.0, d);
        return rgba(c, a);
    });
}

double segment_distance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double t = clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
    const double ex = px - (ax + t * dx), ey = py - (ay + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// A chevron pointing along +u, clear at both ends so that it repeats.
Image arrow()
{
    const int w = 128, h = 64;
    return render(w, h, 5, [&](double x, double y) {
        const double tip_x = 80, back_x = 50;
        const double d = std::min(segment_distance(x, y, back_x, 17, tip_x, 32),
                                  segment_distance(x, y, back_x, 47, tip_x, 32));
        const double stroke = smoothstep(6.5, 5.0, d);
        // The glow ends well inside the picture: its edges stay clear.
        const double glow = 0.4 * std::exp(-d * d / 60) * smoothstep(14, 9, d);
        const double a = clamp01(stroke * 0.95 + glow);
        return rgba(mix(rgb255(255, 240, 170), V3{1, 1, 1}, stroke), a);
    });
}

}  // namespace

void add_track_jobs(Jobs& jobs, const std::string& images)
{
    jobs.push_back([=] { save_png(rail(), images + "path.png"); });
    jobs.push_back([=] { save_png(arrow(), images + "arrow.png"); });
}
