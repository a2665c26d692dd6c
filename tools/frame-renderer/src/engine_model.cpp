#include "engine_model.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "solid_shapes.hpp"

namespace {

constexpr double pi = 3.14159265358979323846;

constexpr int cylinder_count = 4;
constexpr double cylinder_spacing = 90.0;
constexpr double crank_radius = 43.0; // half the stroke
constexpr double rod_length = 140.0;  // between eye centres
constexpr double bore_radius = 41.0;
// Cylinder 1's crank pin is this far past top dead centre; a flat crank puts 2 and 3 opposite.
constexpr double crank_angle_degrees = 35.0;

constexpr double pin_radius = 23.0; // crank pin
constexpr double pin_half_length = 14.0;
constexpr double main_radius = 27.0; // main journal
constexpr double main_half_length = 13.0;
constexpr double web_thickness = 18.0;

constexpr double crown_height = 31.0; // from the gudgeon pin axis up to the crown
constexpr double deck_height = crank_radius + rod_length + crown_height + 4.0;
constexpr double liner_bottom = 80.0;

const Vec3 x_axis { 1.0, 0.0, 0.0 };

double cylinder_x(int index)
{
    return cylinder_spacing * (0.5 * (cylinder_count - 1) - index);
}

// The direction from the crankshaft axis to cylinder index's crank pin.
Vec3 throw_direction(int index)
{
    const bool outer = index == 0 || index == cylinder_count - 1;
    const double angle = (crank_angle_degrees + (outer ? 0.0 : 180.0)) * pi / 180.0;
    return { 0.0, std::cos(angle), std::sin(angle) };
}

Solid bar_along_x(double x0, double x1, Vec3 centre, double radius, Material material, double bore = 0.0)
{
    return make_cylinder({ x0, centre.y, centre.z }, { x1, centre.y, centre.z }, radius, material, bore);
}

Solid bar_along_y(double y0, double y1, double x, double radius, Material material, double bore = 0.0)
{
    return make_cylinder({ x, y0, 0.0 }, { x, y1, 0.0 }, radius, material, bore);
}

// One crank web from x0 to x1: a hub on the main axis, a neck out to a boss round the crank pin,
// and a counterweight opposite the pin.
void add_web(std::vector<Solid>& solids, double x0, double x1, Vec3 out)
{
    const Vec3 pin_centre = out * crank_radius;
    solids.push_back(bar_along_x(x0, x1, {}, 34.0, Material::ForgedSteel));
    solids.push_back(bar_along_x(x0, x1, pin_centre, 31.0, Material::ForgedSteel));
    const Frame neck_frame { { 0.5 * (x0 + x1), 0.0, 0.0 }, cross(out, x_axis), out, x_axis };
    const TaperedBar neck { 0.0, crank_radius, -34.0, 34.0, -31.0, 31.0, 0.5 * (x1 - x0) };
    solids.push_back(make_tapered_bar(neck_frame, neck, Material::ForgedSteel));

    // The counterweight is a fan opposite the pin, its straight sides running out from the hub.
    Solid counterweight = bar_along_x(x0, x1, {}, 66.0, Material::ForgedSteel);
    const Vec3 side = cross(x_axis, out);
    const double half_angle = 68.0 * pi / 180.0;
    for (const double lean : { -1.0, 1.0 }) {
        const Vec3 edge_normal = side * (lean * std::cos(half_angle)) + out * std::sin(half_angle);
        cut_solid(counterweight, edge_normal * 12.0, edge_normal);
    }
    solids.push_back(counterweight);
}

// The part of the crankshaft that carries cylinder index's pin, with the main journal in front.
std::vector<Solid> crank_throw(int index)
{
    const double x = cylinder_x(index);
    const Vec3 out = throw_direction(index);
    std::vector<Solid> solids;
    solids.push_back(
        bar_along_x(x - pin_half_length, x + pin_half_length, out * crank_radius, pin_radius, Material::GroundSteel));
    const double web_start = pin_half_length;
    add_web(solids, x - web_start - web_thickness, x - web_start, out);
    add_web(solids, x + web_start, x + web_start + web_thickness, out);
    const double main_x = x + 0.5 * cylinder_spacing;
    solids.push_back(
        bar_along_x(main_x - main_half_length, main_x + main_half_length, {}, main_radius, Material::GroundSteel));
    return solids;
}

// Gear teeth evenly round the crankshaft axis at x, each a bar running outwards (v) whose
// thickness lies along the axis.
void add_teeth(std::vector<Solid>& solids, double x, int count, const TaperedBar& tooth)
{
    for (int index = 0; index < count; ++index) {
        const double angle = 2.0 * pi * index / count;
        const Vec3 out { 0.0, std::cos(angle), std::sin(angle) };
        const Frame frame { { x, 0.0, 0.0 }, cross(out, x_axis), out, x_axis };
        solids.push_back(make_tapered_bar(frame, tooth, Material::RodSteel));
    }
}

// The snout at the front of the crankshaft with the timing sprocket and the ribbed pulley that
// drives the accessories.
std::vector<Solid> crank_nose()
{
    const double start = cylinder_x(0) + 0.5 * cylinder_spacing + main_half_length;
    std::vector<Solid> solids {
        bar_along_x(start, start + 34.0, {}, 20.0, Material::GroundSteel),
        bar_along_x(start + 4.0, start + 12.0, {}, 26.0, Material::ForgedSteel),
        bar_along_x(start + 18.0, start + 34.0, {}, 26.0, Material::ForgedSteel),
        bar_along_x(start + 24.0, start + 28.0, {}, 52.0, Material::ForgedSteel),
        bar_along_x(start + 16.0, start + 34.0, {}, 58.0, Material::ForgedSteel, 50.0),
        bar_along_x(start + 34.0, start + 39.0, {}, 11.0, Material::RingIron),
    };
    for (int rib = 0; rib < 4; ++rib) {
        const double rib_start = start + 17.5 + 4.0 * rib;
        solids.push_back(bar_along_x(rib_start, rib_start + 2.5, {}, 61.0, Material::GroundSteel, 55.0));
    }
    add_teeth(solids, start + 8.0, 21, { 24.0, 32.0, -3.2, 3.2, -1.4, 1.4, 4.0 });
    return solids;
}

// The rear main journal, the flange behind it and the flywheel bolted to the flange: a hub, a
// thin plate, a heavy rim and the starter ring gear round it.
std::vector<Solid> crank_tail()
{
    const double main_x = cylinder_x(cylinder_count - 1) - 0.5 * cylinder_spacing;
    const double flange_front = main_x - main_half_length;
    const double flywheel_front = flange_front - 11.0;
    std::vector<Solid> solids {
        bar_along_x(main_x - main_half_length, main_x + main_half_length, {}, main_radius, Material::GroundSteel),
        bar_along_x(flywheel_front, flange_front, {}, 48.0, Material::ForgedSteel),
        bar_along_x(flywheel_front - 20.0, flywheel_front, {}, 62.0, Material::ForgedSteel),
        bar_along_x(flywheel_front - 14.0, flywheel_front - 6.0, {}, 100.0, Material::ForgedSteel),
        bar_along_x(flywheel_front - 22.0, flywheel_front, {}, 116.0, Material::GroundSteel, 96.0),
    };
    for (int bolt = 0; bolt < 6; ++bolt) {
        const double angle = (30.0 + 60.0 * bolt) * pi / 180.0;
        const Vec3 at { 0.0, 34.0 * std::cos(angle), 34.0 * std::sin(angle) };
        solids.push_back(bar_along_x(flywheel_front - 25.0, flywheel_front - 20.0, at, 5.5, Material::RingIron));
    }
    add_teeth(solids, flywheel_front - 8.0, 90, { 113.0, 123.0, -2.3, 2.3, -1.1, 1.1, 6.0 });
    return solids;
}

// Where the gudgeon pin of cylinder index stands, from the crank geometry.
double gudgeon_height(int index)
{
    const Vec3 pin = throw_direction(index) * crank_radius;
    return pin.y + std::sqrt(rod_length * rod_length - pin.z * pin.z);
}

// A piston: a hollow skirt, a solid crown with a small step on top, three rings, the bosses
// that carry the gudgeon pin, and the hollow pin itself.
std::vector<Solid> piston(int index)
{
    const double x = cylinder_x(index);
    const double y = gudgeon_height(index);
    const double radius = bore_radius - 0.4;
    std::vector<Solid> solids {
        bar_along_y(y - 26.0, y + 11.0, x, radius, Material::Aluminium, 36.5),
        bar_along_y(y + 11.0, y + crown_height - 1.2, x, radius, Material::Aluminium),
        bar_along_y(y + crown_height - 1.2, y + crown_height, x, radius - 2.5, Material::Aluminium),
    };
    for (const double ring_top : { 27.6, 23.2, 18.8 }) {
        const double height = ring_top < 20.0 ? 3.0 : 1.8;
        solids.push_back(
            bar_along_y(y + ring_top - height, y + ring_top, x, bore_radius - 0.05, Material::RingIron, radius - 3.0));
    }
    for (const double side : { -1.0, 1.0 }) {
        solids.push_back(
            bar_along_x(x + side * 11.0, x + side * 37.5, { 0.0, y, 0.0 }, 16.0, Material::Aluminium, 10.5));
    }
    solids.push_back(bar_along_x(x - 35.0, x + 35.0, { 0.0, y, 0.0 }, 10.5, Material::GroundSteel, 6.0));
    return solids;
}

// The same bar reflected across u = 0.
TaperedBar mirrored(const TaperedBar& bar)
{
    return { bar.v0, bar.v1, -bar.hi0, -bar.lo0, -bar.hi1, -bar.lo1, bar.half_thickness };
}

// The connecting rod: an I-section beam between a split big-end eye and a bushed small-end eye.
std::vector<Solid> connecting_rod(int index)
{
    const double x = cylinder_x(index);
    const Vec3 big_end = Vec3 { x, 0.0, 0.0 } + throw_direction(index) * crank_radius;
    const Vec3 small_end { x, gudgeon_height(index), 0.0 };
    const Vec3 along = normalize(small_end - big_end);
    const Frame rod { big_end, cross(along, x_axis), along, x_axis };

    std::vector<Solid> solids {
        bar_along_x(x - 13.5, x + 13.5, big_end, 25.5, Material::Bronze, pin_radius),
        bar_along_x(x - 12.5, x + 12.5, big_end, 36.0, Material::RodSteel, 25.5),
        bar_along_x(x - 10.5, x + 10.5, small_end, 12.5, Material::Bronze, 10.5),
        bar_along_x(x - 9.5, x + 9.5, small_end, 19.0, Material::RodSteel, 12.5),
    };
    const double beam_end = rod_length - 17.0;
    const TaperedBar web { 30.0, beam_end, -16.0, 16.0, -9.0, 9.0, 3.5 };
    solids.push_back(make_tapered_bar(rod, web, Material::RodSteel));
    // The flanges of the I-section, and the shoulders either side of the big end that take the
    // cap bolts, are built on the +u side and mirrored to the other.
    const TaperedBar flange { 30.0, beam_end, 11.0, 16.0, 5.0, 9.0, 8.5 };
    const TaperedBar shoulder { -18.0, 16.0, 24.0, 39.0, 24.0, 37.0, 12.5 };
    for (const TaperedBar& bar : { flange, shoulder }) {
        solids.push_back(make_tapered_bar(rod, bar, Material::RodSteel));
        solids.push_back(make_tapered_bar(rod, mirrored(bar), Material::RodSteel));
    }
    for (const double side : { -1.0, 1.0 }) {
        const Vec3 bolt_axis = rod.point_to_world({ side * 31.5, 0.0, 0.0 });
        const Vec3 nut_start = bolt_axis - along * 25.0;
        const Vec3 head_start = bolt_axis + along * 16.0;
        solids.push_back(make_cylinder(nut_start, nut_start + along * 7.0, 7.5, Material::RingIron));
        solids.push_back(make_cylinder(head_start, head_start + along * 3.0, 5.0, Material::RingIron));
    }
    return solids;
}

// The machined rings at the top and bottom of each glass cylinder.
std::vector<Solid> collars()
{
    std::vector<Solid> solids;
    for (int index = 0; index < cylinder_count; ++index) {
        const double x = cylinder_x(index);
        solids.push_back(bar_along_y(deck_height - 7.0, deck_height, x, 47.0, Material::Collar, bore_radius));
        solids.push_back(bar_along_y(liner_bottom, liner_bottom + 6.0, x, 47.0, Material::Collar, bore_radius));
    }
    return solids;
}

} // namespace

Scene build_inline_four()
{
    std::vector<Solid> metal;
    std::vector<Solid> glass;
    const auto add
        = [&metal](const std::vector<Solid>& parts) { metal.insert(metal.end(), parts.begin(), parts.end()); };
    for (int index = 0; index < cylinder_count; ++index) {
        add(crank_throw(index));
        add(piston(index));
        add(connecting_rod(index));
        glass.push_back(
            bar_along_y(liner_bottom + 6.0, deck_height - 7.0, cylinder_x(index), 44.5, Material::Glass, bore_radius));
    }
    add(crank_nose());
    add(crank_tail());
    add(collars());
    return make_scene(std::move(metal), std::move(glass));
}
