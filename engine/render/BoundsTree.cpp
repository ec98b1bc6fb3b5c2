/*
 * Keeps boxes in a binary tree inside one array, with nodes named by index. Insert and Move widen
 * a box by Margin; InsertLeaf then walks down to a cheap sibling and joins the two under a new
 * parent, while RemoveLeaf puts the sibling back in the parent's place. After either change a
 * climb to the root runs Balance and then Refit at each level, so boxes and heights above it are
 * right again. Unused nodes form a free list linked through their parent field.
 */
#include "engine/render/BoundsTree.h"

#include <algorithm>

namespace zorbin {

namespace {

// Leaves are widened by this much plus a tenth of their largest side, so things that wobble
// or drift slowly seldom change the tree, and by far more than the rounding of a box test at
// their distance from the origin.
constexpr float kMargin = 0.1f;
constexpr float kMarginShare = 0.1f;
constexpr float kMarginPerDistance = 1e-5f;

glm::vec3 Margin(const glm::vec3& mn, const glm::vec3& mx) {
    const glm::vec3 size = mx - mn;
    const glm::vec3 far = glm::max(glm::abs(mn), glm::abs(mx));
    // A box from (0, 0, 0) to (10, 4, 2) gets 0.1 + 1.0 + 0.0001 = 1.1001 on every side. The last
    // term matters only far out: at 100000 units it adds 1.
    return glm::vec3(kMargin + kMarginShare * glm::max(glm::max(size.x, size.y), size.z) +
                     kMarginPerDistance * glm::max(glm::max(far.x, far.y), far.z));
}

float Cost(const glm::vec3& mn, const glm::vec3& mx) {
    const glm::vec3 d = mx - mn;
    // The lengths keep a line-shaped box from costing nothing: 5 x 0 x 0 has no area but costs 5.
    return d.x * d.y + d.y * d.z + d.z * d.x + d.x + d.y + d.z;  // area, and length for flat boxes
}

bool Inside(const glm::vec3& mn, const glm::vec3& mx, const glm::vec3& outerMin, const glm::vec3& outerMax) {
    return glm::all(glm::greaterThanEqual(mn, outerMin)) && glm::all(glm::lessThanEqual(mx, outerMax));
}

}  // namespace

BoundsTree::BoundsTree() {
    _nodes.reserve(256);
    _stack.reserve(64);
}

int BoundsTree::Allocate() {
    if (_free == kNone) {
        const size_t first = _nodes.size();
        // resize may move the array, so a Node reference taken before Allocate must not be used
        // after it. Callers carry indices or copies across the call.
        _nodes.resize(std::max<size_t>(first * 2, 16));
        for (size_t i = first; i < _nodes.size(); ++i)
            _nodes[i].parent = i + 1 < _nodes.size() ? static_cast<int>(i + 1) : kNone;
        _free = static_cast<int>(first);
    }
    const int id = _free;
    Node& n = _nodes[static_cast<size_t>(id)];
    _free = n.parent;
    n = Node{};
    n.height = 0;
    return id;
}

void BoundsTree::Free(int node) {
    Node& n = _nodes[static_cast<size_t>(node)];
    n = Node{};
    n.parent = _free;
    _free = node;
}

void BoundsTree::Clear() {
    _nodes.clear();
    // The free list must go too, as it names slots that no longer exist. Leaf ids handed out
    // earlier are invalid from here on.
    _root = _free = kNone;
    _leaves = 0;
}

int BoundsTree::Insert(const glm::vec3& min, const glm::vec3& max, void* user) {
    const int leaf = Allocate();
    Node& n = _nodes[static_cast<size_t>(leaf)];
    const glm::vec3 margin = Margin(min, max);
    n.min = min - margin;
    n.max = max + margin;
    n.user = user;
    InsertLeaf(leaf);
    ++_leaves;
    return leaf;
}

void BoundsTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --_leaves;
}

void BoundsTree::Move(int leaf, const glm::vec3& min, const glm::vec3& max) {
    Node& n = _nodes[static_cast<size_t>(leaf)];
    // The new box is tested without its margin. A box that shrinks also stops here and keeps its
    // old, wider bounds.
    if (Inside(min, max, n.min, n.max)) return;
    // The leaf is unlinked but its slot is not freed, so its id and user pointer survive the move.
    // Nothing is allocated before the last use of n.
    RemoveLeaf(leaf);
    const glm::vec3 margin = Margin(min, max);
    n.min = min - margin;
    n.max = max + margin;
    InsertLeaf(leaf);
}

// Works only on an inner node, and reads its children's stored boxes and heights, so they must be
// refitted first; hence the climb from the bottom up.
void BoundsTree::Refit(int node) {
    Node& n = _nodes[static_cast<size_t>(node)];
    const Node& a = _nodes[static_cast<size_t>(n.child1)];
    const Node& b = _nodes[static_cast<size_t>(n.child2)];
    n.min = glm::min(a.min, b.min);
    n.max = glm::max(a.max, b.max);
    n.height = 1 + std::max(a.height, b.height);
}

void BoundsTree::InsertLeaf(int leaf) {
    if (_root == kNone) {
        _root = leaf;
        _nodes[static_cast<size_t>(leaf)].parent = kNone;
        return;
    }
    // The sibling that makes the tree cheapest (surface-area heuristic, branch and stop).
    const glm::vec3 lmin = _nodes[static_cast<size_t>(leaf)].min, lmax = _nodes[static_cast<size_t>(leaf)].max;
    int index = _root;
    while (_nodes[static_cast<size_t>(index)].child1 != kNone) {
        const Node& n = _nodes[static_cast<size_t>(index)];
        const float area = Cost(n.min, n.max);
        const float combined = Cost(glm::min(n.min, lmin), glm::max(n.max, lmax));
        const float cost = 2.0f * combined;
        // Placing the leaf anywhere below n enlarges n as well, so both descents carry that
        // growth.
        const float inherited = 2.0f * (combined - area);
        auto descend = [&](int child) {
            const Node& c = _nodes[static_cast<size_t>(child)];
            const float joined = Cost(glm::min(c.min, lmin), glm::max(c.max, lmax));
            // A leaf child would get a new parent of the joined size, while an inner child only
            // grows, so just its growth is charged.
            return (c.child1 == kNone ? joined : joined - Cost(c.min, c.max)) + inherited;
        };
        const float cost1 = descend(n.child1), cost2 = descend(n.child2);
        // For example, take unit cubes at x 0..1 and 9..10 under one root, and a new cube at 1..2.
        // Stopping costs 2 * 33 = 66, the first child 9 and the second 30, so the walk goes to the
        // first.
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int sibling = index;
    const int oldParent = _nodes[static_cast<size_t>(sibling)].parent;
    const int parent = Allocate();
    {
        Node& p = _nodes[static_cast<size_t>(parent)];
        const Node& s = _nodes[static_cast<size_t>(sibling)];
        p.parent = oldParent;
        p.min = glm::min(s.min, lmin);
        p.max = glm::max(s.max, lmax);
        // Balance reads this height before Refit recomputes it, so it must be set before the
        // climb.
        p.height = s.height + 1;
        p.child1 = sibling;
        p.child2 = leaf;
    }
    if (oldParent != kNone) {
        Node& o = _nodes[static_cast<size_t>(oldParent)];
        (o.child1 == sibling ? o.child1 : o.child2) = parent;
    } else {
        _root = parent;
    }
    _nodes[static_cast<size_t>(sibling)].parent = parent;
    _nodes[static_cast<size_t>(leaf)].parent = parent;
    for (index = parent; index != kNone; index = _nodes[static_cast<size_t>(index)].parent) {
        // Balance may lift another node into this position; the climb must go on from the index it
        // returns.
        index = Balance(index);
        Refit(index);
    }
}

void BoundsTree::RemoveLeaf(int leaf) {
    if (leaf == _root) {
        _root = kNone;
        return;
    }
    const int parent = _nodes[static_cast<size_t>(leaf)].parent;
    const Node& p = _nodes[static_cast<size_t>(parent)];
    const int grandParent = p.parent;
    // The sibling and grandparent are read before Free(parent), which resets the node and reuses
    // its parent field as the free-list link.
    const int sibling = p.child1 == leaf ? p.child2 : p.child1;
    Free(parent);
    _nodes[static_cast<size_t>(sibling)].parent = grandParent;
    // The leaf itself stays allocated: Remove frees it afterwards, and Move inserts it again.
    _nodes[static_cast<size_t>(leaf)].parent = kNone;
    if (grandParent == kNone) {
        _root = sibling;
        return;
    }
    Node& g = _nodes[static_cast<size_t>(grandParent)];
    (g.child1 == parent ? g.child1 : g.child2) = sibling;
    for (int index = grandParent; index != kNone; index = _nodes[static_cast<size_t>(index)].parent) {
        index = Balance(index);
        Refit(index);
    }
}

// Returns the index of the node now on top of this subtree, which is iA unless the children's
// heights differ by more than one. A height below 2 means both children are leaves, so nothing can
// be uneven.
int BoundsTree::Balance(int iA) {
    Node& A = _nodes[static_cast<size_t>(iA)];
    if (A.child1 == kNone || A.height < 2) return iA;
    const int iB = A.child1, iC = A.child2;
    Node& B = _nodes[static_cast<size_t>(iB)];
    Node& C = _nodes[static_cast<size_t>(iC)];
    const int balance = C.height - B.height;
    // Lifts the taller child (`up`) in place of A; A keeps `keep` and takes the shorter of
    // up's children.
    auto rotate = [&](int iUp, Node& up, Node& keep, bool upIsSecond) {
        // Both child indices are saved first because up.child1 is overwritten by iA.
        const int i1 = up.child1, i2 = up.child2;
        Node& n1 = _nodes[static_cast<size_t>(i1)];
        Node& n2 = _nodes[static_cast<size_t>(i2)];
        up.child1 = iA;
        up.parent = A.parent;
        A.parent = iUp;
        if (up.parent != kNone) {
            Node& q = _nodes[static_cast<size_t>(up.parent)];
            (q.child1 == iA ? q.child1 : q.child2) = iUp;
        } else {
            _root = iUp;
        }
        // The taller grandchild stays directly under `up` to gain a level. With keep at height 0
        // and grandchildren at 1 and 0, A drops to 1 and `up` ends at 2, where A stood at 3.
        const bool firstTaller = n1.height > n2.height;
        const int iTall = firstTaller ? i1 : i2, iShort = firstTaller ? i2 : i1;
        Node& tall = firstTaller ? n1 : n2;
        Node& shrt = firstTaller ? n2 : n1;
        up.child2 = iTall;
        (upIsSecond ? A.child2 : A.child1) = iShort;
        shrt.parent = iA;
        // A now lies below `up`, so its box and height are computed first and then used for those
        // of `up`.
        A.min = glm::min(keep.min, shrt.min);
        A.max = glm::max(keep.max, shrt.max);
        A.height = 1 + std::max(keep.height, shrt.height);
        up.min = glm::min(A.min, tall.min);
        up.max = glm::max(A.max, tall.max);
        up.height = 1 + std::max(A.height, tall.height);
        return iUp;
    };
    if (balance > 1) return rotate(iC, C, B, true);
    if (balance < -1) return rotate(iB, B, C, false);
    return iA;
}

}  // namespace zorbin
