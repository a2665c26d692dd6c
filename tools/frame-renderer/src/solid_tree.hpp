#pragma once

#include <cstdint>
#include <vector>

#include "solid.hpp"

// A bounding volume hierarchy over solids, so that a ray only tests the few solids near it.
struct SolidTree {
    struct Node {
        Aabb bounds;
        std::uint32_t first = 0; // a leaf's first solid, or an inner node's second child
        std::uint32_t count = 0; // how many solids a leaf holds; 0 for an inner node
        int split_axis = 0;
    };

    std::vector<Solid> solids; // ordered so that each leaf's solids lie together
    std::vector<Node> nodes;   // nodes[0] is the root; an inner node's first child follows it
};

SolidTree build_solid_tree(std::vector<Solid> solids);

// Calls visit(solid, t_max) for each solid whose box the ray meets before t_max, roughly nearest
// first. visit returns the t_max to go on with, smaller once it has found a hit, or a negative
// number to stop.
template <typename Visit> void visit_solids(const SolidTree& tree, const Ray& ray, double t_max, Visit visit)
{
    if (tree.nodes.empty())
        return;
    const Vec3 inverse { 1.0 / ray.direction.x, 1.0 / ray.direction.y, 1.0 / ray.direction.z };
    const double direction[3] = { ray.direction.x, ray.direction.y, ray.direction.z };
    std::uint32_t stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const std::uint32_t index = stack[--depth];
        const SolidTree::Node& node = tree.nodes[index];
        if (!node.bounds.meets(ray, inverse, t_max))
            continue;
        if (node.count == 0) {
            // Visit the child on the ray's near side first, so hits found there prune the far one.
            const bool forward = direction[node.split_axis] >= 0.0;
            stack[depth++] = forward ? node.first : index + 1;
            stack[depth++] = forward ? index + 1 : node.first;
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            t_max = visit(tree.solids[i], t_max);
            if (t_max < 0.0)
                return;
        }
    }
}
