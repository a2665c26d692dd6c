// Where rays enter and leave the solids the mechanism is built from.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "solid_shapes.hpp"

namespace {

// The worked values below are exact up to rounding, so a tight absolute tolerance is enough.
constexpr double tolerance = 1e-9;

void expect_near(Vec3 actual, Vec3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Distances along the ray where it enters and leaves the solid, with the surface normal at each
// point.
struct ExpectedSpan {
    double t_in;
    double t_out;
    Vec3 normal_in;
    Vec3 normal_out;
};

// Spans are compared by index, so expected spans must be listed in the order solid_spans returns
// them, here by rising t.
struct SpanCase {
    std::string name;
    Solid solid;
    Ray ray;
    std::vector<ExpectedSpan> spans;
};

// A tube along x from 0 to 10, radius 4 with a bore of radius 2.
Solid tube()
{
    // The cases below show the bore: a ray across it meets material only for z in [-4, -2] and [2,
    // 4].
    return make_cylinder({ 0, 0, 0 }, { 10, 0, 0 }, 4.0, Material::Aluminium, 2.0);
}

// A half disc: a bar along x of radius 4, cut to y <= 0.
Solid half_disc()
{
    Solid solid = make_cylinder({ 0, 0, 0 }, { 10, 0, 0 }, 4.0, Material::ForgedSteel);
    // The cases below show that material is kept only where y <= 0.
    cut_solid(solid, { 0, 0, 0 }, { 0, 1, 0 });
    return solid;
}

// A bar along y from 0 to 10 whose x extent narrows evenly from [-4, 4] to [-2, 2].
Solid tapered()
{
    const Frame frame { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    return make_tapered_bar(frame, { 0.0, 10.0, -4.0, 4.0, -2.0, 2.0, 1.0 }, Material::RodSteel);
}

std::vector<SpanCase> span_cases()
{
    // The side face satisfies x + 0.2y = 4 (half-width 4 at y = 0, 2 at y = 10), so its outward
    // normal is (1, 0.2, 0) divided by sqrt(1.04). At y = 9 the half-width is 2.2, so a ray from x
    // = -10 enters at t = 7.8 and leaves at 12.2.
    const double slope = 1.0 / std::sqrt(1.0 + 0.2 * 0.2);
    // Worked numbers: at y = 3 the tube's circle of radius 4 gives z = ±sqrt(7), so t = 10 ±
    // sqrt(7) with normals (0, 3, ±sqrt(7)) / 4. At y = -2 the half disc gives z = ±sqrt(12). The
    // downward ray hits the cut plane at t = 10 and leaves at y = -sqrt(15), where the normal is
    // (0, -sqrt(15), 1) / 4.
    return {
        { "solid bar, across", make_cylinder({ 0, 0, 0 }, { 10, 0, 0 }, 4.0, Material::GroundSteel),
            { { 5, 0, -10 }, { 0, 0, 1 } }, { { 6, 14, { 0, 0, -1 }, { 0, 0, 1 } } } },
        { "solid bar, in through the end cap", make_cylinder({ 0, 0, 0 }, { 10, 0, 0 }, 4.0, Material::GroundSteel),
            { { -5, 1, 0 }, { 1, 0, 0 } }, { { 5, 15, { -1, 0, 0 }, { 1, 0, 0 } } } },
        { "solid bar, passing by", make_cylinder({ 0, 0, 0 }, { 10, 0, 0 }, 4.0, Material::GroundSteel),
            { { 5, 4.5, -10 }, { 0, 0, 1 } }, {} },
        { "tube, across through the bore", tube(), { { 5, 0, -10 }, { 0, 0, 1 } },
            { { 6, 8, { 0, 0, -1 }, { 0, 0, 1 } }, { 12, 14, { 0, 0, -1 }, { 0, 0, 1 } } } },
        { "tube, through the wall only", tube(), { { 5, 3, -10 }, { 0, 0, 1 } },
            { { 10 - std::sqrt(7.0), 10 + std::sqrt(7.0), { 0, 3 / 4.0, -std::sqrt(7.0) / 4 },
                { 0, 3 / 4.0, std::sqrt(7.0) / 4 } } } },
        { "tube, down the middle of the bore", tube(), { { -5, 0, 0 }, { 1, 0, 0 } }, {} },
        { "tube, in through the annular end", tube(), { { -5, 3, 0 }, { 1, 0, 0 } },
            { { 5, 15, { -1, 0, 0 }, { 1, 0, 0 } } } },
        { "half disc, through the kept half", half_disc(), { { 5, -2, -10 }, { 0, 0, 1 } },
            { { 10 - std::sqrt(12.0), 10 + std::sqrt(12.0), { 0, -0.5, -std::sqrt(12.0) / 4 },
                { 0, -0.5, std::sqrt(12.0) / 4 } } } },
        { "half disc, down onto the cut face", half_disc(), { { 5, 10, 1 }, { 0, -1, 0 } },
            { { 10, 10 + std::sqrt(15.0), { 0, 1, 0 }, { 0, -std::sqrt(15.0) / 4, 0.25 } } } },
        { "half disc, through the cut-away half", half_disc(), { { 5, 2, -10 }, { 0, 0, 1 } }, {} },
        { "tapered bar, across the narrow end", tapered(), { { -10, 9, 0 }, { 1, 0, 0 } },
            { { 7.8, 12.2, { -slope, 0.2 * slope, 0 }, { slope, 0.2 * slope, 0 } } } },
    };
}

TEST(SolidSpans, MatchWorkedCases)
{
    for (const SpanCase& test : span_cases()) {
        const SpanList found = solid_spans(test.solid, test.ray);
        // The counts are checked before indexing, so a wrong number of spans cannot index past
        // either list.
        ASSERT_EQ(found.count, test.spans.size()) << test.name;
        for (std::size_t i = 0; i < found.count; ++i) {
            const Span& span = found.spans[i];
            const ExpectedSpan& expected = test.spans[i];
            EXPECT_NEAR(span.t_in, expected.t_in, tolerance) << test.name;
            EXPECT_NEAR(span.t_out, expected.t_out, tolerance) << test.name;
            expect_near(span.normal_in, expected.normal_in, test.name + ", entry normal");
            expect_near(span.normal_out, expected.normal_out, test.name + ", exit normal");
        }
    }
}

TEST(SolidSpans, DoNotDependOnWhichWayTheBarWasBuilt)
{
    // The same segment with its two ends swapped; the ray must get the same single span from both.
    const Solid forward = make_cylinder({ 1, 2, 3 }, { 7, 5, 1 }, 2.5, Material::GroundSteel);
    const Solid backward = make_cylinder({ 7, 5, 1 }, { 1, 2, 3 }, 2.5, Material::GroundSteel);
    // The direction is normalised, so t values are distances and can be compared across the two
    // solids.
    const Ray ray { { -2, 0, 0 }, normalize(Vec3 { 1, 0.45, 0.25 }) };
    const SpanList a = solid_spans(forward, ray);
    const SpanList b = solid_spans(backward, ray);
    ASSERT_EQ(a.count, 1U);
    ASSERT_EQ(b.count, 1U);
    EXPECT_NEAR(a.spans[0].t_in, b.spans[0].t_in, tolerance);
    EXPECT_NEAR(a.spans[0].t_out, b.spans[0].t_out, tolerance);
}

TEST(SolidBounds, EncloseTheSolidsTheyBelongTo)
{
    const Solid tilted = make_cylinder({ 1, 2, 3 }, { 7, 5, 1 }, 2.5, Material::GroundSteel);
    // world_bounds gives an axis-aligned box whose lo and hi corners are checked against every hit
    // point below.
    const Aabb box = world_bounds(tilted);
    // Every point where a ray meets the solid lies inside its box.
    for (int i = 0; i < 50; ++i) {
        // Fifty rays start on a circle of radius 20 round (4, 3.5), the middle of the bar's axis,
        // point back toward it and vary in height and tilt; rays that miss add no checks.
        const double angle = 0.13 * i;
        const Ray ray { { 4 + 20 * std::cos(angle), 3.5 + 20 * std::sin(angle), 2 + 0.3 * i - 7 },
            normalize(Vec3 { -std::cos(angle), -std::sin(angle), 0.02 * (25 - i) }) };
        const SpanList found = solid_spans(tilted, ray);
        for (std::size_t s = 0; s < found.count; ++s) {
            for (const double t : { found.spans[s].t_in, found.spans[s].t_out }) {
                const Vec3 p = ray.at(t);
                // The tolerance lets hit points lie on a face of the box.
                EXPECT_TRUE(p.x >= box.lo.x - tolerance && p.x <= box.hi.x + tolerance && p.y >= box.lo.y - tolerance
                    && p.y <= box.hi.y + tolerance && p.z >= box.lo.z - tolerance && p.z <= box.hi.z + tolerance);
            }
        }
    }
}

} // namespace
