#include "ball_surface.h"

#include <vector>

const char* const k_ball_names[k_ball_kinds] = {"flat_blue", "flat_green", "bumpy_blue",
                                                "bumpy_red", "bumpy_green"};

namespace {

struct Style {
    V3 base;        // the body colour
    V3 accent;      // the band, or the studs' tops
    int studs;      // 0 for a smooth ball
    double radius;  // stud radius as a fraction of their spacing
};

const Style k_styles[k_ball_kinds] = {
    // Sky blue and lime are the bright ones, royal blue the darkest, the
    // red and the emerald between: told apart also in grey.
    {V3{0.20, 0.58, 1.00}, V3{0.80, 0.92, 1.00}, 0, 0},
    {V3{0.68, 0.97, 0.18}, V3{0.96, 1.00, 0.80}, 0, 0},
    {V3{0.07, 0.12, 0.70}, V3{0.38, 0.50, 1.00}, 26, 0.40},
    {V3{0.92, 0.12, 0.10}, V3{1.00, 0.52, 0.42}, 26, 0.40},
    {V3{0.06, 0.74, 0.40}, V3{0.55, 1.00, 0.72}, 72, 0.36},
};

// Stud centres, evenly spread and closed under the half turn about the x
// axis, (x, y, z) -> (x, -y, -z), so that frame 49 flows into frame 0.
std::vector<V3> spread_studs(int count)
{
    auto mirror = [](V3 p) { return V3{p.x, -p.y, -p.z}; };
    std::vector<V3> half;
    const double golden = k_pi * (3 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double y = 1 - 2 * (i + 0.5) / count, r = std::sqrt(1 - y * y);
        const V3 p{r * std::cos(golden * i), y, r * std::sin(golden * i)};
        if (p.z > 0)
            half.push_back(p);
    }
    const double spacing = std::sqrt(4 * k_pi / count);
    // Relax: every stud pushes the others (and their mirror images) away.
    for (int round = 0; round < 60; ++round) {
        std::vector<V3> all = half;
        for (const V3& p : half)
            all.push_back(mirror(p));
        std::vector<V3> moved;
        for (const V3& p : half) {
            V3 push;
            for (const V3& q : all) {
                const V3 d = p - q;
                const double l2 = dot(d, d);
                if (l2 > 1e-12)
                    push = push + (1.0 / (l2 * std::sqrt(l2))) * d;
            }
            const V3 tangent = push - dot(push, p) * p;
            const double step = 0.03 * spacing * (1 - round / 60.0);
            moved.push_back(normalize(p + step * normalize(tangent)));
        }
        half = moved;
    }
    std::vector<V3> all = half;
    for (const V3& p : half)
        all.push_back(mirror(p));
    return all;
}

const std::vector<V3>& studs_of(int kind)
{
    static const std::vector<V3> sets[k_ball_kinds] = {{},
                                                       {},
                                                       spread_studs(k_styles[2].studs),
                                                       spread_studs(k_styles[3].studs),
                                                       spread_studs(k_styles[4].studs)};
    return sets[kind];
}

// Lit from the viewer: full colour facing us, darker towards the rim.
double view_light(double facing)
{
    return 0.34 + 0.66 * std::pow(clamp01(facing), 0.75);
}

V3 smooth_ball(const Style& style, V3 n, V3 body)
{
    // The pale band lies on the great circle y = 0 of the body, which the
    // roll tilts: its front arc climbs as the ball rolls.
    const double d = std::fabs(body.y);
    const double band = smoothstep(0.30, 0.26, d);
    const double line = smoothstep(0.36, 0.32, d) - band;
    V3 c = mix(style.base, style.accent, band);
    c = mix(c, 0.55 * style.base, 0.6 * line);
    // A faint second tone in the body keeps the surface from looking flat.
    c = mix(c, 0.8 * style.base, 0.25 * smoothstep(0.55, 0.95, d));
    const double gloss = std::pow(clamp01(n.z), 24) * 0.18;
    return view_light(n.z) * c + V3{gloss, gloss, gloss};
}

V3 studded_ball(const Style& style, const std::vector<V3>& studs, V3 n, V3 body, double turn)
{
    const double spacing = std::sqrt(4 * k_pi / studs.size());
    const double radius = style.radius * spacing;
    double best = -2;
    V3 centre;
    for (const V3& s : studs) {
        const double c = dot(body, s);
        if (c > best) {
            best = c;
            centre = s;
        }
    }
    const double d = std::acos(std::min(1.0, best));
    V3 normal = n;
    V3 colour = 0.72 * style.base;
    if (d < radius) {
        const double t = d / radius;
        // A dome: the normal leans away from the stud's centre.
        const double lean = std::atan(1.1 * t / std::sqrt(std::max(0.04, 1 - t * t)));
        const V3 away_body = normalize(body - best * centre);
        const V3 away = rotate_x(away_body, -turn);
        normal = normalize(std::cos(lean) * n + std::sin(lean) * away);
        colour = mix(style.base, style.accent, 0.55 * (1 - t * t));
    } else {
        // A dark groove round every stud's foot.
        const double groove = smoothstep(radius + 0.35 * radius, radius, d);
        colour = mix(colour, 0.35 * style.base, groove);
    }
    const double gloss = std::pow(clamp01(normal.z), 30) * 0.22;
    return view_light(normal.z) * colour + V3{gloss, gloss, gloss};
}

}  // namespace

V3 ball_surface(int kind, V3 n, double turn)
{
    const Style& style = k_styles[kind];
    const V3 body = rotate_x(n, turn);
    if (style.studs == 0)
        return smooth_ball(style, n, body);
    return studded_ball(style, studs_of(kind), n, body, turn);
}
