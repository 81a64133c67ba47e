// Things of deep space: the star field behind the menu, the twinkling star
// sprite, the white and the black hole at the track's ends, and the fiery
// burst on a lost planet.
#include <string>

#include "image.h"
#include "jobs.h"
#include "noise.h"

namespace {

// Position in a square picture: (u, v) in [-1, 1] with v up, the rim one
// pixel inside the edge.
struct Polar {
    double u, v, r, angle;
};
Polar polar(double x, double y, int size)
{
    const double c = size / 2.0, radius = c - 1;
    const double u = (x - c) / radius, v = (c - y) / radius;
    return {u, v, std::sqrt(u * u + v * v), std::atan2(v, u)};
}

// Soft nebulae and faint dust with a few tiny stars. The picture is
// stretched over the 4:3 field, so it is made in field units to look
// round there.
struct TinyStar {
    double x, y, size, bright;
    V3 tint;
};
struct FieldCache {
    V3 nebula;
    int stars = 0;
    TinyStar star[4];
};

Image star_field()
{
    const int w = 2048, h = 1024, cell = 24;
    auto at = [&](double x, double y) { return V3{x / w * 4.0 / 3.0 * 2.6, y / h * 2.6, 0.5}; };
    // The nebulae are smooth at pixel scale: once per pixel.
    auto per_pixel = [&](double x, double y) {
        const V3 p = at(x, y);
        const V3 q = p + 0.8 * V3{fbm(p, 3, 301), fbm(p + V3{3, 1, 0}, 3, 302), 0};
        const double violet = smoothstep(-0.1, 0.9, fbm(q, 7, 311));
        const double teal = smoothstep(0.0, 0.9, fbm(1.3 * q + V3{7, 2, 1}, 7, 321));
        const double lanes = smoothstep(0.1, 0.6, fbm(2.2 * q + V3{1, 9, 3}, 6, 331));
        const double glow = smoothstep(0.45, 1.0, fbm(1.7 * q + V3{4, 4, 4}, 6, 361));
        V3 c = rgb255(7, 1, 10);
        c = c + (0.75 * std::pow(violet, 1.5)) * rgb255(160, 36, 170);
        c = c + (0.6 * std::pow(teal, 1.6)) * rgb255(30, 100, 200);
        c = c + (0.35 * glow * violet) * rgb255(255, 110, 200);
        c = c + (0.3 * glow * teal) * rgb255(90, 220, 255);
        FieldCache cache;
        cache.nebula = (1 - 0.6 * lanes) * c;
        // A few tiny stars, one chance per cell; only those near this pixel.
        const int cx = int(x / cell), cy = int(y / cell);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const uint32_t hash = hash_cell(cx + dx, cy + dy, 0, 351);
                if (hash_unit(hash) > 0.22 || cache.stars == 4)
                    continue;
                const uint32_t h2 = hash_cell(cx + dx, cy + dy, 1, hash);
                TinyStar star;
                star.x = (cx + dx + hash_unit(h2)) * cell;
                star.y = (cy + dy + hash_unit(h2 * 2654435761u)) * cell;
                if (std::fabs(star.x - x) > 5 || std::fabs(star.y - y) > 5)
                    continue;
                star.size = 0.5 + 0.7 * hash_unit(h2 ^ hash);
                star.bright = 0.25 + 0.55 * std::pow(hash_unit(hash * 7u), 3);
                star.tint = mix(V3{1, 0.9, 0.8}, V3{0.8, 0.9, 1}, hash_unit(h2 * 5u));
                cache.star[cache.stars++] = star;
            }
        return cache;
    };
    return render_cached(w, h, 4, per_pixel, [&](const FieldCache& cache, double x, double y) {
        V3 c = cache.nebula;
        for (int i = 0; i < cache.stars; ++i) {
            const TinyStar& star = cache.star[i];
            const double d2 = ((x - star.x) * (x - star.x) + (y - star.y) * (y - star.y)) /
                              (star.size * star.size);
            c = c + (star.bright * std::exp(-d2)) * star.tint;
        }
        return rgba(c, 1);
    });
}

// A four-pointed white sparkle with a soft glow.
Image star()
{
    const int size = 128;
    return render(size, size, 5, [&](double x, double y) {
        const Polar p = polar(x, y, size);
        if (p.r >= 1)
            return Rgba{};
        auto spike = [](double along, double across) {
            const double reach = 1 - std::fabs(along);
            if (reach <= 0)
                return 0.0;
            const double width = 0.045 * reach + 0.006;
            return std::exp(-(across * across) / (width * width)) * std::pow(reach, 2.4);
        };
        const double core = std::exp(-(p.r * p.r) / 0.006);
        const double glow = 0.5 * std::exp(-(p.r * p.r) / 0.05);
        const double spikes = spike(p.u, p.v) + spike(p.v, p.u);
        const double a = clamp01(core + glow + spikes) * smoothstep(1.0, 0.9, p.r);
        return rgba(mix(V3{0.78, 0.86, 1.0}, V3{1, 1, 1}, clamp01(core + spikes)), a);
    });
}

// A bright white-blue swirl with a glowing core; the game turns it.
Image white_hole()
{
    const int size = 256;
    return render(size, size, 5, [&](double x, double y) {
        const Polar p = polar(x, y, size);
        if (p.r >= 1)
            return Rgba{};
        const double twist = p.angle * 3 + 7 * std::log(p.r + 0.04);
        const double wisp = fbm(V3{4 * p.u, 4 * p.v, 0.3}, 4, 401);
        const double arms = std::pow(0.5 + 0.5 * std::cos(twist + 0.8 * wisp), 1.6);
        const double envelope = std::exp(-p.r * p.r / 0.4) * smoothstep(1.0, 0.7, p.r);
        const double core = std::exp(-p.r * p.r / 0.012);
        const double halo = 0.55 * std::exp(-p.r * p.r / 0.07);
        const double i = core + halo + 1.1 * envelope * (0.12 + 0.88 * arms);
        V3 c = mix(rgb255(50, 110, 255), rgb255(140, 225, 255), smoothstep(0.8, 0.2, p.r));
        c = mix(c, V3{1, 1, 1}, clamp01(core + 0.6 * halo));
        return rgba(c, clamp01(i));
    });
}

// A dark vortex: a black heart, a hot orange ring and purple arms that
// wind in.
Image black_hole()
{
    const int size = 256;
    return render(size, size, 5, [&](double x, double y) {
        const Polar p = polar(x, y, size);
        if (p.r >= 1)
            return Rgba{};
        const double twist = p.angle * 3 - 9 * std::log(p.r + 0.05);
        const double wisp = fbm(V3{5 * p.u, 5 * p.v, 0.7}, 4, 411);
        const double arms = std::pow(0.5 + 0.5 * std::cos(twist + wisp), 2.2);
        const double ring = std::exp(-std::pow((p.r - 0.34) / 0.045, 2));
        const double disk = smoothstep(0.28, 0.4, p.r) * smoothstep(0.98, 0.5, p.r);
        V3 c = mix(rgb255(255, 160, 60), rgb255(230, 60, 190), smoothstep(0.36, 0.6, p.r));
        c = mix(c, rgb255(130, 40, 220), smoothstep(0.6, 0.85, p.r));
        const double glow = disk * (0.1 + 1.0 * arms);
        c = glow * c + ring * rgb255(255, 210, 140);
        const double heart = smoothstep(0.33, 0.27, p.r);
        const double haze = 0.6 * smoothstep(1.0, 0.5, p.r);
        const double a = clamp01(std::max({heart, clamp01(glow + ring), haze * 0.8}));
        // The haze and the heart are dark: the colour is the light alone.
        c = (1 - heart) * c + (1 - clamp01(glow + ring)) * (1 - heart) * rgb255(30, 6, 40);
        return rgba(c, a);
    });
}

// A fiery round burst with soft, flickering edges.
Image explosion()
{
    const int size = 256;
    return render(size, size, 4, [&](double x, double y) {
        const Polar p = polar(x, y, size);
        if (p.r >= 1)
            return Rgba{};
        const double flame = fbm(V3{3 * p.u, 3 * p.v, 2 * p.r}, 5, 421);
        const double i = smoothstep(0.92, 0.05, p.r + 0.22 * flame + 0.05);
        V3 c = mix(rgb255(150, 20, 10), rgb255(255, 90, 20), smoothstep(0.0, 0.35, i));
        c = mix(c, rgb255(255, 200, 70), smoothstep(0.35, 0.7, i));
        c = mix(c, rgb255(255, 250, 220), smoothstep(0.7, 1.0, i));
        return rgba(c, smoothstep(0.0, 0.4, i) * smoothstep(1.0, 0.9, p.r));
    });
}

}  // namespace

void add_space_jobs(Jobs& jobs, const std::string& images)
{
    jobs.push_back([=] { save_jpeg(star_field(), images + "star_field.jpg", 95); });
    jobs.push_back([=] { save_png(star(), images + "star.png"); });
    jobs.push_back([=] { save_png(white_hole(), images + "white_hole.png"); });
    jobs.push_back([=] { save_png(black_hole(), images + "black_hole.png"); });
    jobs.push_back([=] { save_png(explosion(), images + "explosion.png"); });
}
