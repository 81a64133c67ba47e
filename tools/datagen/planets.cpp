// The planets (1024 px, zoomed five times in the menu and the backdrop of
// play), the earth's clouds, the dark disc behind every planet, the haze
// around them and the rock that a lost planet turns into.
#include <string>

#include "image.h"
#include "jobs.h"
#include "noise.h"
#include "sphere.h"

namespace {

constexpr int k_size = 1024;
constexpr int k_samples = 4;

// A planet's own frame: its axis tilted by `tilt` and turned by `spin`.
struct Frame {
    double tilt, spin;
    // Tilts about z first, then spins about y; to_view takes the negated angles in reverse order
    // to undo this.
    V3 to_body(V3 n) const { return rotate_y(rotate_z(n, tilt), spin); }
    V3 to_view(V3 b) const { return rotate_z(rotate_y(b, -spin), -tilt); }
};

// A glow along the lit limb of planets with air.
V3 with_air(V3 colour, V3 n, V3 air, double strength)
{
    // n.z faces the viewer, so this is 0 at the disc's centre and 1 at the limb; n.z = 0.5 gives
    // about 0.165.
    const double fresnel = std::pow(1 - n.z, 2.6);
    const double lit = smoothstep(-0.35, 0.45, dot(n, k_sun));
    return colour + (strength * fresnel * lit) * air;
}

// Night is never quite black on this dark purple sky.
V3 lit(V3 albedo, double light)
{
    return (0.035 + light) * albedo + V3{0.012, 0.0, 0.02};
}

const Frame k_earth{-0.32, 0.9};

// A smooth displacement: three fbms of a few octaves.
V3 warp_offset(V3 p, double amount, uint32_t seed)
{
    return amount * V3{fbm(p, 3, seed), fbm(p, 3, seed + 1), fbm(p, 3, seed + 2)};
}

struct EarthCache {
    V3 offset;
    double land_low, moist, ice;
};

// Works out the smooth part of earth's colour: the warp, octaves 0 to 2 of the seven-octave
// height, the moisture and the ice. earth() adds octaves 3 to 6 with the same scale 1.5, offset,
// octave count 7 and seed 21; change one side without the other and the halves stop summing to
// fbm(1.5 b + offset, 7, 21).
EarthCache earth_slow(V3 n)
{
    const V3 b = k_earth.to_body(n);
    const V3 offset = warp_offset(1.5 * b, 0.45, 11);
    return {offset, fbm_part(1.5 * b + offset, 0, 3, 7, 21), fbm(3.0 * b + V3{5, 1, 2}, 4, 41),
            fbm(4.0 * b, 3, 31)};
}

Rgba earth(const EarthCache& cache, V3 n)
{
    const V3 b = k_earth.to_body(n);
    const double detail = fbm_part(1.5 * b + cache.offset, 3, 7, 7, 21);
    // Subtracting 0.06 sets sea level: h < 0 is water, so raising it floods more land.
    const double h = cache.land_low + detail - 0.06;
    const double latitude = std::fabs(b.y);
    // Caps start where |b.y| plus up to about 0.06 of noise passes 0.82, and they are solid by
    // 0.86.
    const double ice = smoothstep(0.82, 0.86, latitude + 0.06 * cache.ice);
    V3 albedo;
    double water = 0;
    if (h < 0) {
        const double shallow = smoothstep(-0.25, 0.0, h);
        // shallow runs from 0 at h = -0.25 to 1 at the coast; cubing keeps the light blue near the
        // shore, so 0.5 gives 0.125.
        albedo = mix(rgb255(8, 26, 96), rgb255(16, 112, 178), std::pow(shallow, 3));
        water = 1;
    } else {
        const double moist = cache.moist + 0.5 * h;
        // The dry belt is full within 0.2 of |latitude| 0.32 and gone by about 0.29 away, and it
        // appears only where moisture is below 0.
        const double dry = smoothstep(0.0, 0.3, 1 - std::fabs(latitude - 0.32) * 3.5) *
                           smoothstep(0.0, -0.3, moist);
        V3 land = mix(rgb255(86, 168, 52), rgb255(26, 110, 44), smoothstep(-0.3, 0.3, moist));
        land = mix(land, rgb255(220, 184, 110), dry);
        land = mix(land, rgb255(118, 120, 62), smoothstep(0.4, 0.55, h));
        land = mix(land, rgb255(132, 106, 80), smoothstep(0.55, 0.7, h));
        land = mix(land, rgb255(240, 240, 246), smoothstep(0.78, 0.85, h));
        // A thin bright coast.
        // The fine octaves of the height give the land a grain of ridges.
        land = (0.85 + 1.6 * detail) * land;
        albedo = mix(rgb255(216, 200, 140), land, smoothstep(0.0, 0.02, h));
    }
    albedo = mix(albedo, rgb255(236, 244, 255), ice);
    water *= 1 - ice;
    V3 colour = lit(albedo, daylight(n));
    const V3 half = normalize(k_sun + V3{0, 0, 1});
    // Adds a specular highlight on the half vector between the sun and the viewer; exponent 60
    // keeps it tight, and water limits it to open sea.
    colour = colour + (0.45 * water * std::pow(clamp01(dot(n, half)), 60)) * V3{0.9, 0.95, 1};
    colour = with_air(colour, n, rgb255(90, 170, 255), 0.9);
    return rgba(colour, 1);
}

struct CloudCache {
    V3 offset;
    double low;
};

V3 cloud_body(V3 n)
{
    // Clouds turn 0.4 about y before the earth frame; clouds_slow and clouds both go through here
    // so that their halves match.
    return k_earth.to_body(rotate_y(n, 0.4));
}

// Storms: round them the clouds wind into spirals.
struct Cyclone {
    V3 centre;
    double reach, twist;
};
// reach is an angle in radians from the centre (see acos in wind), and twist is the turn at the
// centre, whose sign sets the direction.
const Cyclone k_cyclones[] = {
    {normalize(V3{-0.3, 0.45, 0.85}), 0.45, 5.0}, {normalize(V3{0.45, -0.35, 0.8}), 0.4, -4.5},
    {normalize(V3{0.1, 0.1, 1.0}), 0.3, 4.0},     {normalize(V3{-0.7, -0.4, 0.5}), 0.35, -4.0},
    {normalize(V3{0.8, 0.4, 0.3}), 0.35, 4.0},
};

// The point of the undisturbed cloud field that the storms carry to b.
V3 wind(V3 b)
{
    for (const Cyclone& cyclone : k_cyclones) {
        // Rounding can push the dot product of unit vectors past 1, which acos would turn into
        // NaN.
        const double d = std::acos(std::min(1.0, dot(b, cyclone.centre)));
        if (d >= cyclone.reach)
            continue;
        const double k = 1 - d / cyclone.reach;
        // k is 1 at the centre and 0 at reach; halfway out k = 0.5, so the first storm turns 5 *
        // 0.25 = 1.25 radians there.
        const double angle = cyclone.twist * k * k;
        // Turn about the storm's axis (Rodrigues).
        const V3 axis = cyclone.centre;
        // Storms apply in turn to the already turned b, so where their reaches overlap, their
        // order matters.
        b = std::cos(angle) * b + std::sin(angle) * cross(axis, b) +
            (1 - std::cos(angle)) * dot(axis, b) * axis;
    }
    // Winds stretch the clouds along the latitudes.
    return {b.x, 2.2 * b.y, b.z};
}

CloudCache clouds_slow(V3 n)
{
    const V3 p = 2.2 * wind(cloud_body(n));
    const V3 offset = warp_offset(p, 0.35, 51);
    // Keeps the first three of six octaves; clouds() repeats wind and cloud_body and must keep the
    // scales 2.2 and 2.0 and seed 71 to match.
    return {offset, fbm_part(2.0 * (p + offset), 0, 3, 6, 71)};
}

Rgba clouds(const CloudCache& cache, V3 n)
{
    const V3 b = cloud_body(n);
    const V3 q = 2.2 * wind(b) + cache.offset;
    // Bands of latitude thin them out.
    const double c = cache.low + fbm_part(2.0 * q, 3, 6, 6, 71) + 0.15 * std::cos(b.y * 9);
    // Cover is 0 below c = 0.05 and full from 0.5.
    const double cover = smoothstep(0.05, 0.5, c);
    const double light = daylight(n);
    double a = 0.8 * cover * (0.25 + 0.75 * smoothstep(0.0, 0.6, light));
    // Thin towards the limb so the slightly larger disc shows no ring.
    a *= smoothstep(1.0, 0.9, std::sqrt(n.x * n.x + n.y * n.y));
    const double shade = 0.18 + 0.85 * light;
    return rgba(V3{shade, shade, shade * 1.03}, clamp01(a * 0.92));
}

const Frame k_moon{0.1, 2.0};

struct MoonCache {
    double maria, speck_low;
};

MoonCache moon_slow(V3 n)
{
    const V3 b = k_moon.to_body(n);
    const V3 p = 1.2 * b;
    const double m = fbm(p + warp_offset(p, 0.3, 91), 5, 101);
    // Maria are finished here in full, but only octave 0 of the three-octave speckle is; moon()
    // adds octaves 1 and 2.
    return {smoothstep(0.05, 0.2, m), fbm_part(12.0 * b, 0, 1, 3, 111)};
}

Rgba moon(const Craters& craters, const MoonCache& cache, V3 n)
{
    const V3 b = k_moon.to_body(n);
    const double maria = cache.maria;
    const CraterSample crater = craters.at(b);
    const double speck = cache.speck_low + fbm_part(12.0 * b, 1, 3, 3, 111);
    V3 albedo = mix(rgb255(168, 164, 160), rgb255(86, 88, 96), maria);
    albedo = (0.9 + 0.12 * speck) * albedo;
    // Rims brighten half as much on full maria, and the bump strength below halves there too.
    albedo = mix(albedo, rgb255(210, 208, 204), 0.45 * crater.rim * (1 - 0.5 * maria));
    const V3 normal = k_moon.to_view(bumped(b, crater.gradient, 1.0 - 0.5 * maria));
    return rgba(lit(albedo, daylight(normal)), 1);
}

const Frame k_mars{-0.25, 4.0};

struct MarsCache {
    V3 offset;
    double tone_low, dark, cap;
};

MarsCache mars_slow(V3 n)
{
    const V3 b = k_mars.to_body(n);
    const V3 p = 1.8 * b, offset = warp_offset(p, 0.4, 131);
    const V3 d = 1.3 * b;
    const double dark = smoothstep(0.1, 0.35, fbm(d + warp_offset(d, 0.5, 151), 5, 161));
    // Dark regions and cap noise finish here; tone keeps octaves 0 to 2 of six, matched in mars()
    // by scale 1.8, the same offset and seed 141.
    return {offset, fbm_part(p + offset, 0, 3, 6, 141), dark, fbm(5.0 * b, 3, 171)};
}

Rgba mars(const Craters& craters, const MarsCache& cache, V3 n)
{
    const V3 b = k_mars.to_body(n);
    const double tone = cache.tone_low + fbm_part(1.8 * b + cache.offset, 3, 6, 6, 141);
    V3 albedo = mix(rgb255(206, 104, 52), rgb255(232, 150, 88), smoothstep(-0.3, 0.4, tone));
    albedo = mix(albedo, rgb255(112, 50, 30), 0.75 * cache.dark);
    // Uses b.y, not its absolute value, so only the pole at positive y gets a cap.
    const double cap = smoothstep(0.86, 0.9, b.y + 0.04 * cache.cap);
    albedo = mix(albedo, rgb255(250, 236, 230), cap);
    const CraterSample crater = craters.at(b);
    const V3 normal = k_mars.to_view(bumped(b, crater.gradient, 1.0));
    V3 colour = lit(albedo, daylight(normal));
    colour = with_air(colour, n, rgb255(255, 150, 120), 0.45);
    return rgba(colour, 1);
}

const Frame k_jupiter{-0.05, 0.0};

// The great storm, low in the southern half and a little to the right.
struct Storm {
    V3 centre = normalize(V3{0.32, -0.36, 0.88});
    // east is perpendicular to world up and to centre; north = centre × east is then of unit
    // length, as both are unit vectors and perpendicular.
    V3 east = normalize(cross(V3{0, 1, 0}, centre));
    V3 north = cross(centre, east);
};
const Storm k_storm;

// Bands swirl round the storm: the point whose bands show at b.
V3 storm_swirl(V3 b, double* rho)
{
    // These are coordinates in the storm's tangent plane, scaled so that rho = 1 is an oval
    // reaching 0.2 east and 0.11 north of the centre.
    const double du = dot(b, k_storm.east) / 0.2, dv = dot(b, k_storm.north) / 0.11;
    *rho = std::sqrt(du * du + dv * dv);
    if (dot(b, k_storm.centre) <= 0) {
        *rho = 1e9;
        return b;
    }
    if (*rho >= 2.2)
        return b;
    // The turn is 2.4 radians at the centre, about 1.08 at rho = 1 and only about 0.05 at the 2.2
    // cut-off, so the cut shows no seam.
    const double swirl = 2.4 * std::exp(-*rho * *rho * 0.8);
    const double c = std::cos(swirl), s = std::sin(swirl);
    const double ru = du * c - dv * s, rv = du * s + dv * c;
    return b + (ru - du) * 0.2 * k_storm.east + (rv - dv) * 0.11 * k_storm.north;
}

V3 stretched(V3 p)
{
    return {2.5 * p.x, 9.0 * p.y, 2.5 * p.z};
}

double jupiter_slow(V3 n)
{
    double rho;
    const V3 p = storm_swirl(k_jupiter.to_body(n), &rho);
    return fbm_part(stretched(p), 0, 3, 6, 181);
}

Rgba jupiter(double turbulence_low, V3 n)
{
    const V3 b = k_jupiter.to_body(n);
    double rho;
    const V3 p = storm_swirl(b, &rho);
    const double turbulence = turbulence_low + fbm_part(stretched(p), 3, 6, 6, 181);
    const double lat = p.y + 0.045 * turbulence;
    const double band =
        smoothstep(0.25, 0.75, 0.5 + 0.5 * std::sin(lat * 23 + 0.8 * std::sin(lat * 7)));
    const double band2 = 0.5 + 0.5 * std::sin(lat * 51 + 1.3);
    V3 albedo = mix(rgb255(248, 232, 200), rgb255(192, 108, 56), band);
    albedo = mix(albedo, rgb255(132, 66, 40), 0.45 * band2 * band);
    albedo = mix(albedo, rgb255(226, 150, 90), 0.3 * band2 * (1 - band));
    albedo = mix(albedo, rgb255(255, 246, 232), 0.3 * smoothstep(0.25, 0.7, turbulence));
    albedo = mix(albedo, rgb255(142, 130, 128), smoothstep(0.72, 0.95, std::fabs(lat)));
    if (rho < 1.35) {
        const double inside = smoothstep(1.0, 0.75, rho);
        // inside is full for rho up to 0.75 and gone by 1.0; the ring takes up what inside leaves,
        // out to 1.05, and fades to 0 at 1.35.
        const double ring = smoothstep(1.35, 1.05, rho) * (1 - inside);
        const double detail = fbm(14.0 * p, 4, 191);
        albedo = mix(albedo, rgb255(250, 238, 216), 0.8 * ring);
        albedo =
            mix(albedo, mix(rgb255(214, 82, 44), rgb255(168, 52, 32), 0.5 + 0.5 * detail), inside);
    }
    V3 colour = lit(albedo, daylight(n));
    colour = with_air(colour, n, rgb255(255, 225, 180), 0.35);
    return rgba(colour, 1);
}

const Frame k_rock{0.3, 1.0};

struct RockCache {
    V3 tone_offset, crack_offset;
    double tone_low, crack_low;
};

RockCache rock_slow(V3 n)
{
    const V3 b = k_rock.to_body(n);
    const V3 p = 2.0 * b, q = 2.5 * b;
    const V3 tone_offset = warp_offset(p, 0.5, 211), crack_offset = warp_offset(q, 0.4, 231);
    return {tone_offset, crack_offset, fbm_part(p + tone_offset, 0, 3, 6, 221),
            fbm_part(q + crack_offset, 0, 2, 5, 241)};
}

Rgba rock(const Craters& craters, const RockCache& cache, V3 n)
{
    const V3 b = k_rock.to_body(n);
    const double tone = cache.tone_low + fbm_part(2.0 * b + cache.tone_offset, 3, 6, 6, 221);
    V3 albedo = mix(rgb255(92, 80, 70), rgb255(150, 132, 112), smoothstep(-0.4, 0.4, tone));
    const CraterSample crater = craters.at(b);
    albedo = (1 - 0.25 * crater.floor) * albedo;
    const V3 normal = k_rock.to_view(bumped(b, crater.gradient, 1.0));
    V3 colour = lit(albedo, daylight(normal));
    // Embers still glow in the cracks of the broken planet.
    const double crack =
        std::fabs(cache.crack_low + fbm_part(2.5 * b + cache.crack_offset, 2, 5, 5, 241));
    // The absolute value puts embers along the field's zero crossings: strongest at 0 and none
    // from |crack| 0.05 upward.
    const double ember = smoothstep(0.05, 0.0, crack) * 0.8;
    colour = colour + ember * rgb255(255, 96, 24);
    return rgba(colour, 1);
}

Rgba black_disc(V3 n)
{
    const double r = std::sqrt(n.x * n.x + n.y * n.y);
    return Rgba{0, 0, 0, smoothstep(1.0, 0.95, r)};
}

// White glow, brightest just outside three quarters of the half size and
// gone at the edge.
Image haze()
{
    const double c = k_size / 2.0;
    return render(k_size, k_size, k_samples, [&](double x, double y) {
        const double r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (c - 1);
        if (r >= 1)
            return Rgba{};
        double a;
        if (r < 0.77)
            a = 0.55 + 0.45 * smoothstep(0.2, 0.77, r);
        else
            a = std::pow((1 - r) / 0.23, 2.2);
        return Rgba{1, 1, 1, clamp01(a)};
    });
}

template <class Slow, class Fast>
void add_sphere(Jobs& jobs, const std::string& path, Slow slow, Fast fast)
{
    // Captures path, slow and fast by value, because the job outlives this call.
    jobs.push_back([=] { save_png(sphere_image(k_size, k_samples, slow, fast), path); });
}

int no_cache(V3)
{
    // An int cache holding nothing, for images whose colour needs no slow part; the fast lambda
    // takes it and ignores it.
    return 0;
}

}  // namespace

void add_planet_jobs(Jobs& jobs, const std::string& images)
{
    add_sphere(jobs, images + "earth_v_0.png", earth_slow, earth);
    add_sphere(jobs, images + "clouds_v_0.png", clouds_slow, clouds);
    add_sphere(jobs, images + "moon_v_0.png", moon_slow, [](const MoonCache& cache, V3 n) {
        // This function-local static is built once on the first call, even when several threads
        // reach it together, and is then shared as const.
        static const Craters craters(4000, 0.004, 0.16, 0.55, 81);
        return moon(craters, cache, n);
    });
    add_sphere(jobs, images + "mars_v_0.png", mars_slow, [](const MarsCache& cache, V3 n) {
        static const Craters craters(1200, 0.004, 0.1, 0.35, 121);
        return mars(craters, cache, n);
    });
    add_sphere(jobs, images + "jupiter_v_0.png", jupiter_slow, jupiter);
    add_sphere(jobs, images + "rock.png", rock_slow, [](const RockCache& cache, V3 n) {
        static const Craters craters(5000, 0.005, 0.2, 0.7, 201);
        return rock(craters, cache, n);
    });
    add_sphere(jobs, images + "black_ball.png", no_cache, [](int, V3 n) { return black_disc(n); });
    jobs.push_back([=] { save_png(haze(), images + "haze.png"); });
}
