// The rolling ball frames and the shine drawn over every ball.
#include <string>

#include "ball_surface.h"
#include "image.h"
#include "jobs.h"

namespace {

constexpr int k_ball_size = 128;
constexpr int k_frames = 50;
// The sphere fills the square but for a pixel, which stays clear so that
// the repeat wrap never pulls the opposite edge in.
constexpr double k_radius = k_ball_size / 2.0 - 1;

Image ball_frame(int kind, int frame)
{
    const double turn = k_pi * frame / k_frames;
    const double c = k_ball_size / 2.0;
    return render(k_ball_size, k_ball_size, 4, [&](double x, double y) {
        const double u = (x - c) / k_radius, v = (c - y) / k_radius;
        const double r2 = u * u + v * v;
        if (r2 >= 1)
            return Rgba{};
        return rgba(ball_surface(kind, {u, v, std::sqrt(1 - r2)}, turn), 1);
    });
}

// White shine: a soft spot at the upper left, a small hot core in it, a
// faint rim light and a weak bounce at the lower right.
Image highlight()
{
    const double c = k_ball_size / 2.0;
    return render(k_ball_size, k_ball_size, 5, [&](double x, double y) {
        const double u = (x - c) / k_radius, v = (c - y) / k_radius;
        const double r = std::sqrt(u * u + v * v);
        if (r >= 1)
            return Rgba{};
        auto spot = [&](double cu, double cv, double su, double sv) {
            const double du = (u - cu) / su, dv = (v - cv) / sv;
            return std::exp(-(du * du + dv * dv));
        };
        double a = 0.85 * spot(-0.36, 0.40, 0.30, 0.24) + 0.9 * spot(-0.40, 0.44, 0.09, 0.07);
        const double toward_light = r > 0 ? clamp01((-u + v) / (r * std::sqrt(2.0))) : 0;
        a += 0.30 * smoothstep(0.78, 0.96, r) * (0.35 + 0.65 * toward_light);
        a += 0.16 * spot(0.42, -0.48, 0.30, 0.22);
        // The rim itself fades out so the shine never shows outside the ball.
        a *= smoothstep(1.0, 0.97, r);
        return Rgba{1, 1, 1, clamp01(a)};
    });
}

}  // namespace

void add_ball_jobs(Jobs& jobs, const std::string& images)
{
    for (int kind = 0; kind < k_ball_kinds; ++kind)
        for (int frame = 0; frame < k_frames; ++frame)
            jobs.push_back([=] {
                save_png(ball_frame(kind, frame),
                         images + k_ball_names[kind] + "_v_" + std::to_string(frame) + ".png");
            });
    jobs.push_back([=] { save_png(highlight(), images + "highlight_v_0.png"); });
}
