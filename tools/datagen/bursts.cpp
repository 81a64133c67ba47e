// The burst of a ball: cracked in the first picture, then its shards fly
// outwards, turn and fade, and faint sparks are left.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ball_surface.h"
#include "image.h"
#include "jobs.h"

namespace {

constexpr int k_size = 256;
constexpr int k_pictures = 9;
// Drawn at twice the ball's size: the whole ball spans half the picture.
constexpr double k_ball_radius = 63;

struct P2 {
    double x = 0, y = 0;
};
P2 operator-(P2 a, P2 b)
{
    return {a.x - b.x, a.y - b.y};
}
P2 operator+(P2 a, P2 b)
{
    return {a.x + b.x, a.y + b.y};
}
P2 operator*(double s, P2 a)
{
    return {s * a.x, s * a.y};
}
double norm(P2 a)
{
    return std::sqrt(a.x * a.x + a.y * a.y);
}

struct Shard {
    P2 seed, centre;
    double reach = 0;  // farthest point of the shard from its centre
    P2 direction;
    double speed = 0, spin = 0;
};

struct Spark {
    P2 direction;
    double speed = 0, size = 0, start = 0;
};

struct Burst {
    std::vector<Shard> shards;
    std::vector<Spark> sparks;
};

// Nearest and second nearest seed distances at a point of the ball. The
// seeds are ranked by squared distance: only the two kept need a root.
int nearest_seed(const std::vector<Shard>& shards, P2 q, double* gap)
{
    double s1 = 1e18, s2 = 1e18;
    int best = 0;
    for (size_t i = 0; i < shards.size(); ++i) {
        const P2 a = q - shards[i].seed;
        const double s = a.x * a.x + a.y * a.y;
        if (s < s1) {
            s2 = s1;
            s1 = s;
            best = int(i);
        } else if (s < s2) {
            s2 = s;
        }
    }
    *gap = (std::sqrt(s2) - std::sqrt(s1)) / 2;
    return best;
}

Burst plan_burst(int kind)
{
    Rng rng(900 + kind);
    Burst burst;
    // A few seeds inside, more towards the rim: small outer shards, large
    // inner ones, as glass breaks.
    for (int i = 0; i < 15; ++i) {
        const double r = i < 3 ? rng.range(0.0, 0.35) : rng.range(0.45, 0.95);
        const double a = rng.range(0, 2 * k_pi);
        Shard shard;
        shard.seed = {r * std::cos(a), r * std::sin(a)};
        burst.shards.push_back(shard);
    }
    // Centres and reaches from a fine grid over the ball.
    std::vector<P2> sums(burst.shards.size());
    std::vector<int> counts(burst.shards.size(), 0);
    const int grid = 200;
    for (int gy = 0; gy < grid; ++gy)
        for (int gx = 0; gx < grid; ++gx) {
            const P2 q{(gx + 0.5) / grid * 2 - 1, (gy + 0.5) / grid * 2 - 1};
            if (norm(q) >= 1)
                continue;
            double gap;
            const int i = nearest_seed(burst.shards, q, &gap);
            sums[i] = sums[i] + q;
            ++counts[i];
        }
    for (size_t i = 0; i < burst.shards.size(); ++i) {
        Shard& shard = burst.shards[i];
        shard.centre = counts[i] ? (1.0 / counts[i]) * sums[i] : shard.seed;
        const double r = norm(shard.centre);
        const double a = rng.range(0, 2 * k_pi);
        shard.direction = r > 0.15 ? (1.0 / r) * shard.centre : P2{std::cos(a), std::sin(a)};
        shard.speed = rng.range(0.55, 0.9);
        shard.spin = rng.range(1.2, 3.2) * (rng.uniform() < 0.5 ? -1 : 1);
    }
    for (int gy = 0; gy < grid; ++gy)
        for (int gx = 0; gx < grid; ++gx) {
            const P2 q{(gx + 0.5) / grid * 2 - 1, (gy + 0.5) / grid * 2 - 1};
            if (norm(q) >= 1)
                continue;
            double gap;
            Shard& shard = burst.shards[size_t(nearest_seed(burst.shards, q, &gap))];
            shard.reach = std::max(shard.reach, norm(q - shard.centre) + 0.02);
        }
    for (int i = 0; i < 40; ++i) {
        Spark spark;
        const double a = rng.range(0, 2 * k_pi);
        spark.direction = {std::cos(a), std::sin(a)};
        spark.speed = rng.range(0.9, 1.8);
        spark.size = rng.range(0.025, 0.05);
        spark.start = rng.range(0.0, 0.15);
        burst.sparks.push_back(spark);
    }
    return burst;
}

double ease_out(double t)
{
    return 1 - std::pow(1 - t, 1.8);
}

// The unbroken ball, rendered once at the burst's scale: the shards carry
// fragments of it.
Image whole_ball(int kind)
{
    const double c = k_size / 2.0;
    return render(k_size, k_size, 4, [&](double x, double y) {
        const double u = (x - c) / k_ball_radius, v = (c - y) / k_ball_radius;
        const double r2 = u * u + v * v;
        if (r2 >= 1)
            return Rgba{};
        return rgba(ball_surface(kind, {u, v, std::sqrt(1 - r2)}, 0), 1);
    });
}

// Where every shard and spark is in one picture.
struct Placed {
    P2 at;
    double cos_turn = 1, sin_turn = 0;  // the shard's turn, undone when sampling
    double strength = 0;                // a spark's brightness
};

Image burst_picture(int kind, const Burst& burst, const Image& ball, int picture)
{
    const double t = (picture - 1) / double(k_pictures - 1);
    const V3 glow = mix(ball_surface(kind, {0, 0, 1}, 0), V3{1, 1, 1}, 0.55);
    const double c = k_size / 2.0;
    std::vector<Placed> sparks, shards;
    for (const Spark& spark : burst.sparks) {
        Placed placed;
        if (t >= spark.start) {
            const double s = (t - spark.start) / (1 - spark.start);
            placed.at = (spark.speed * ease_out(s)) * spark.direction;
            placed.strength = 0.25 + 0.75 * std::pow(1 - s, 0.8);
        }
        sparks.push_back(placed);
    }
    for (const Shard& shard : burst.shards) {
        Placed placed;
        placed.at = shard.centre + (shard.speed * ease_out(t)) * shard.direction;
        placed.cos_turn = std::cos(-shard.spin * t);
        placed.sin_turn = std::sin(-shard.spin * t);
        shards.push_back(placed);
    }
    // A spark adds nothing beyond four of its sizes. Every pixel row lists,
    // in their order, the sparks that reach into it (with a hair to spare):
    // a sample tests only those.
    std::vector<std::vector<size_t>> sparks_of_row(k_size);
    for (size_t i = 0; i < sparks.size(); ++i) {
        if (sparks[i].strength <= 0)
            continue;
        const double reach = 4 * burst.sparks[i].size * (1 + 1e-6);
        for (int row = 0; row < k_size; ++row) {
            const double top = (c - row) / k_ball_radius, bottom = (c - (row + 1)) / k_ball_radius;
            if (sparks[i].at.y + reach >= bottom && sparks[i].at.y - reach <= top)
                sparks_of_row[size_t(row)].push_back(i);
        }
    }
    const double fade = std::pow(1 - t, 1.4);
    const double shrink = 1 - 0.45 * t;
    return render(k_size, k_size, 4, [&](double x, double y) {
        const P2 p{(x - c) / k_ball_radius, (c - y) / k_ball_radius};
        Rgba out;
        // Sparks first: the shards cover them while they are near.
        for (size_t i : sparks_of_row[size_t(std::min(k_size - 1, int(y)))]) {
            const double size = burst.sparks[i].size;
            const double dx = p.x - sparks[i].at.x, dy = p.y - sparks[i].at.y;
            const double d2 = (dx * dx + dy * dy) / (size * size);
            if (d2 > 16)
                continue;
            const double a = sparks[i].strength * (std::exp(-d2) * 0.9 + 0.25 * std::exp(-d2 / 6));
            out = over(rgba(mix(glow, V3{1, 1, 1}, std::exp(-d2)), clamp01(a)), out);
        }
        if (t > 0 && t < 0.35) {
            // A flash in the ball's colour as it breaks.
            const double a = 0.55 * (1 - t / 0.35) * std::exp(-(p.x * p.x + p.y * p.y) / 0.6);
            out = over(rgba(glow, a), out);
        }
        if (fade <= 0)
            return out;
        for (size_t i = 0; i < burst.shards.size(); ++i) {
            const Shard& shard = burst.shards[i];
            const P2 off = p - shards[i].at;
            const double reach = shard.reach * shrink;
            if (off.x * off.x + off.y * off.y > reach * reach)
                continue;
            const P2 local{(off.x * shards[i].cos_turn - off.y * shards[i].sin_turn) / shrink,
                           (off.x * shards[i].sin_turn + off.y * shards[i].cos_turn) / shrink};
            const P2 q = shard.centre + local;
            if (q.x * q.x + q.y * q.y >= 1)
                continue;
            double gap;
            if (nearest_seed(burst.shards, q, &gap) != int(i))
                continue;
            const Rgba fragment =
                ball.sample_premultiplied(c + q.x * k_ball_radius, c - q.y * k_ball_radius);
            if (fragment.a <= 0)
                continue;
            V3 colour{fragment.r / fragment.a, fragment.g / fragment.a, fragment.b / fragment.a};
            double a = fragment.a;
            if (picture == 1) {
                // Glowing cracks on the whole ball.
                const double crack = smoothstep(0.026, 0.006, gap);
                colour = mix(colour, V3{1, 1, 1}, 0.85 * crack);
            } else {
                // The broken edges of a shard catch the light.
                const double edge = smoothstep(0.06, 0.0, gap) * (1 - t);
                colour = mix(colour, glow, 0.7 * edge);
                // Its outline softens as it flies.
                a *= fade * smoothstep(0.0, 0.02 + 0.04 * t, gap + 0.01);
            }
            out = over(rgba(colour, a), out);
        }
        return out;
    });
}

}  // namespace

void add_burst_jobs(Jobs& jobs, const std::string& images)
{
    // A ball's plan and its unbroken picture are the same in all of its
    // pictures: made once, then its pictures are made side by side.
    for (int kind = 0; kind < k_ball_kinds; ++kind)
        jobs.push_back([=] {
            const Burst burst = plan_burst(kind);
            const Image ball = whole_ball(kind);
            std::vector<std::function<void()>> pictures;
            for (int picture = 1; picture <= k_pictures; ++picture)
                pictures.push_back([&, picture] {
                    save_png(burst_picture(kind, burst, ball, picture),
                             images + "broken_" + k_ball_names[kind] + "_" +
                                 std::to_string(picture) + ".png");
                });
            run_tasks(pictures);
        });
}
