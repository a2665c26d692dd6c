/*
 * Builds a bounding volume hierarchy over solids by recursive median splits. Each solid becomes an
 * Item holding its world box, that box's centre and its index in the input. build reorders the
 * items in place and writes nodes depth-first, so an inner node's first child sits right after it
 * and each leaf names a run of items. build_solid_tree then copies the solids in that final order,
 * so a leaf's first and count index tree.solids directly.
 */
#include "solid_tree.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// Ranges of two or fewer solids become leaves.
constexpr std::size_t leaf_size = 2;

double along_axis(Vec3 v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

struct Item {
    Aabb bounds;
    Vec3 centre;
    std::size_t solid = 0;
};

// Builds the subtree over items[begin, end) into tree.nodes and returns its index; splits at the
// median along the axis where the boxes' centres spread most.
std::uint32_t build(std::vector<Item>& items, std::size_t begin, std::size_t end, SolidTree& tree)
{
    // The slot is reserved before recursing so that a parent comes before its children; it is
    // filled once the bounds and split are known.
    const auto index = static_cast<std::uint32_t>(tree.nodes.size());
    tree.nodes.emplace_back();
    Aabb bounds;
    Aabb centres;
    for (std::size_t i = begin; i < end; ++i) {
        bounds.include(items[i].bounds);
        centres.include(items[i].centre);
    }
    // A leaf's first is begin, which after the final copy is its first solid's index in
    // tree.solids.
    if (end - begin <= leaf_size) {
        tree.nodes[index] = { bounds, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end - begin), 0 };
        return index;
    }
    const Vec3 spread = centres.hi - centres.lo;
    // Ties go to the lower axis.
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    // Five items from 0 give middle 2: the first child takes two items and the second takes three.
    const std::size_t middle = begin + (end - begin) / 2;
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(begin);
    const auto by_axis = [axis](const Item& a, const Item& b) {
        const double pa = along_axis(a.centre, axis);
        const double pb = along_axis(b.centre, axis);
        // Breaking ties on the input index makes the order, and so the tree, the same on every
        // build.
        return pa < pb || (pa == pb && a.solid < b.solid);
    };
    std::nth_element(first, items.begin() + static_cast<std::ptrdiff_t>(middle),
        items.begin() + static_cast<std::ptrdiff_t>(end), by_axis);
    // The first child is built straight after its parent and so lands at index + 1; only the
    // second child's index needs keeping.
    build(items, begin, middle, tree);
    const std::uint32_t second = build(items, middle, end, tree);
    tree.nodes[index] = { bounds, second, 0, axis };
    return index;
}

} // namespace

SolidTree build_solid_tree(std::vector<Solid> solids)
{
    std::vector<Item> items;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const Aabb box = world_bounds(solids[i]);
        items.push_back({ box, (box.lo + box.hi) * 0.5, i });
    }
    SolidTree tree;
    if (!items.empty())
        build(items, 0, items.size(), tree);
    for (const Item& item : items)
        tree.solids.push_back(solids[item.solid]);
    return tree;
}
