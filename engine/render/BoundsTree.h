#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace zorbin {

// A dynamic tree of boxes (min and max corners) for culling. Leaves keep their box widened
// by a margin, so a box that moves a little or wobbles in place stays where it is; inner
// nodes hold the union of their children and are kept balanced by rotations. Inserting,
// moving and removing cost about log n; a query descends only into the nodes its test
// accepts. Node storage grows by doubling and is reused, so a tree at its working size
// allocates nothing.
class BoundsTree final {
public:
    static constexpr int kNone = -1;

    BoundsTree();

    // Returns the leaf's id.
    int Insert(const glm::vec3& min, const glm::vec3& max, void* user);
    void Remove(int leaf);
    // Gives the leaf its new box; the tree changes only when the box left the widened one.
    void Move(int leaf, const glm::vec3& min, const glm::vec3& max);
    void Clear();

    void* User(int leaf) const { return _nodes[static_cast<size_t>(leaf)].user; }
    int LeafCount() const { return _leaves; }
    // The widened box kept for a leaf.
    glm::vec3 FatMin(int leaf) const { return _nodes[static_cast<size_t>(leaf)].min; }
    glm::vec3 FatMax(int leaf) const { return _nodes[static_cast<size_t>(leaf)].max; }
    // Longest path from the root, for tests of the balancing.
    int Height() const { return _root == kNone ? 0 : _nodes[static_cast<size_t>(_root)].height + 1; }

    // Calls visit(user) for every leaf whose box, and all boxes above it, accept(min, max)
    // holds for. The test must accept a box whenever it accepts a box inside it.
    template <typename Accept, typename Visit>
    void Query(Accept&& accept, Visit&& visit) {
        if (_root == kNone) return;
        _stack.clear();
        _stack.push_back(_root);
        while (!_stack.empty()) {
            const Node& n = _nodes[static_cast<size_t>(_stack.back())];
            _stack.pop_back();
            if (!accept(n.min, n.max)) continue;
            if (n.child1 == kNone) {
                visit(n.user);
            } else {
                _stack.push_back(n.child2);
                _stack.push_back(n.child1);
            }
        }
    }

private:
    struct Node {
        glm::vec3 min{0.0f}, max{0.0f};
        void* user = nullptr;
        int parent = kNone;  // the next free node while free
        int child1 = kNone, child2 = kNone;
        int height = -1;  // -1 while free, 0 for a leaf
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    void Refit(int node);

    std::vector<Node> _nodes;
    std::vector<int> _stack;
    int _root = kNone;
    int _free = kNone;
    int _leaves = 0;
};

}  // namespace zorbin
