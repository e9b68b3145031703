#include "platform/physics/GridBroadphase.h"

#include <algorithm>
#include <utility>

namespace {
// Cells are numbered within this many of the origin on each axis; a box reaching beyond is a
// wide one.
constexpr int kReach = 1 << 20;
// A box that covers more cells than this is a wide one.
constexpr long kMostCells = 32;
// Proxies are made this many at a time, and each list that holds proxies has room for all of
// them, so that only a new record number of boxes allocates.
constexpr size_t kProxyBatch = 256;
// Room made at first for a cell's boxes and a proxy's partners: a crowded cell of a long battle
// (units standing among the bombs they laid) holds about a hundred boxes, and a unit's sensor
// in such a crowd meets nearly as many.
constexpr size_t kCellRoom = 128;
constexpr size_t kPartnerRoom = 128;
// Makes the cache's room for `pairs` pairs by pairing and parting stand-in proxies: the cache
// keeps the room its pairs once took. No callback may be set on it yet.
void MakeRoomForPairs(btHashedOverlappingPairCache& cache, int pairs) {
    int n = 2;
    while (n * (n - 1) / 2 < pairs) ++n;
    std::vector<btBroadphaseProxy> stand(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        stand[static_cast<size_t>(i)].m_uniqueId = i + 1;
        stand[static_cast<size_t>(i)].m_collisionFilterGroup = -1;
        stand[static_cast<size_t>(i)].m_collisionFilterMask = -1;
    }
    auto each = [&](auto&& act) {
        int made = 0;
        for (int i = 0; i < n && made < pairs; ++i)
            for (int j = i + 1; j < n && made < pairs; ++j, ++made)
                act(&stand[static_cast<size_t>(i)], &stand[static_cast<size_t>(j)]);
    };
    each([&](btBroadphaseProxy* a, btBroadphaseProxy* b) { cache.addOverlappingPair(a, b); });
    each([&](btBroadphaseProxy* a, btBroadphaseProxy* b) {
        cache.removeOverlappingPair(a, b, nullptr);
    });
}

// The largest whole number not above `v`, for |v| < kReach (where a float holds every whole
// number), without a call into the maths library.
int Floor(float v) {
    const int i = static_cast<int>(v);
    return static_cast<float>(i) > v ? i - 1 : i;
}

uint64_t CellKey(int x, int y, int z) {
    const auto ux = static_cast<uint64_t>(x + kReach);
    const auto uy = static_cast<uint64_t>(y + kReach);
    const auto uz = static_cast<uint64_t>(z + kReach);
    return (ux << 42) | (uy << 21) | uz;
}

size_t Hash(uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

bool Meet(const btVector3& lo0, const btVector3& hi0, const btVector3& lo1, const btVector3& hi1) {
    return lo0.x() <= hi1.x() && hi0.x() >= lo1.x() && lo0.y() <= hi1.y() && hi0.y() >= lo1.y() &&
           lo0.z() <= hi1.z() && hi0.z() >= lo1.z();
}

// Queries see boxes of every group.
constexpr uint32_t kEveryGroup = 0xFFFFFFFFu;

// The groups a proxy may pair with.
uint32_t GroupsOf(const btBroadphaseProxy* p) {
    return static_cast<uint32_t>(p->m_collisionFilterMask);
}

bool GroupsMeet(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}
}  // namespace

struct GridBroadphase::Proxy : btBroadphaseProxy {
    int range[6] = {0, 0, 0, -1, -1, -1};  // the cells it is filed in: lowest and highest
    bool wide = false;                     // filed in wide_ instead
    size_t liveSlot = 0;
    size_t wideSlot = 0;
    uint32_t seen = 0;  // the last visit that reached it
    std::vector<Proxy*> partners;
};

// Keeps each proxy's list of partners as the pair cache adds and removes pairs.
class GridBroadphase::PartnerBook : public btOverlappingPairCallback {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        static_cast<Proxy*>(a)->partners.push_back(static_cast<Proxy*>(b));
        static_cast<Proxy*>(b)->partners.push_back(static_cast<Proxy*>(a));
        return nullptr;
    }
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher*) override {
        Forget(static_cast<Proxy*>(a), static_cast<Proxy*>(b));
        Forget(static_cast<Proxy*>(b), static_cast<Proxy*>(a));
        return nullptr;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

  private:
    static void Forget(Proxy* self, Proxy* partner) {
        auto& list = self->partners;
        auto it = std::find(list.begin(), list.end(), partner);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    }
};

namespace {
// Drops the pairs whose boxes have parted, telling `leaving` of each first.
class DropParted : public btOverlapCallback {
  public:
    explicit DropParted(const std::function<void(const btBroadphasePair&)>& leaving)
        : leaving_(leaving) {}
    bool processOverlap(btBroadphasePair& pair) override {
        const bool parted = GridBroadphase::Parted(pair);
        if (parted && leaving_) leaving_(pair);
        return parted;
    }

  private:
    const std::function<void(const btBroadphasePair&)>& leaving_;
};
}  // namespace

GridBroadphase::GridBroadphase(float cellSize)
    : cellSize_(cellSize),
      inverseCell_(1.0f / cellSize),
      book_(std::make_unique<PartnerBook>()),
      pairs_(std::make_unique<btHashedOverlappingPairCache>()) {
    MakeRoomForPairs(*pairs_, kPairRoom);
    // (Public on the cache's interface only.)
    static_cast<btOverlappingPairCache*>(pairs_.get())->setInternalGhostPairCallback(book_.get());
    table_.assign(4096, 0);
    cells_.reserve(2048);
}

GridBroadphase::~GridBroadphase() = default;

bool GridBroadphase::CellRange(const btVector3& lo, const btVector3& hi, int range[6]) const {
    constexpr float reach = static_cast<float>(kReach);
    long cells = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float a = lo[axis] * inverseCell_;
        const float b = hi[axis] * inverseCell_;
        // Also false for a box that is not a number.
        if (!(a >= -reach && a < reach && b >= -reach && b < reach)) return false;
        range[axis] = Floor(a);
        range[axis + 3] = Floor(b);
        if (range[axis] > range[axis + 3]) return false;
        cells *= range[axis + 3] - range[axis] + 1;
        if (cells > kMostCells) return false;
    }
    return true;
}

GridBroadphase::Cell* GridBroadphase::FindCell(int x, int y, int z) const {
    const uint64_t key = CellKey(x, y, z);
    const size_t mask = table_.size() - 1;
    for (size_t i = Hash(key, mask);; i = (i + 1) & mask) {
        const int32_t slot = table_[i];
        if (slot == 0) return nullptr;
        const Cell& cell = cells_[static_cast<size_t>(slot - 1)];
        if (cell.key == key) return const_cast<Cell*>(&cell);
    }
}

GridBroadphase::Cell& GridBroadphase::CellAt(int x, int y, int z) {
    if (Cell* cell = FindCell(x, y, z)) return *cell;
    if ((cells_.size() + 1) * 2 > table_.size()) Grow();
    const uint64_t key = CellKey(x, y, z);
    const size_t mask = table_.size() - 1;
    size_t i = Hash(key, mask);
    while (table_[i] != 0) i = (i + 1) & mask;
    cells_.push_back(Cell{key, {}});
    cells_.back().members.reserve(kCellRoom);
    table_[i] = static_cast<int32_t>(cells_.size());
    return cells_.back();
}

void GridBroadphase::Grow() {
    table_.assign(table_.size() * 2, 0);
    const size_t mask = table_.size() - 1;
    for (size_t c = 0; c < cells_.size(); ++c) {
        size_t i = Hash(cells_[c].key, mask);
        while (table_[i] != 0) i = (i + 1) & mask;
        table_[i] = static_cast<int32_t>(c + 1);
    }
}

void GridBroadphase::File(Proxy* p) {
    if (!CellRange(p->m_aabbMin, p->m_aabbMax, p->range)) {
        p->wide = true;
        p->wideSlot = wide_.size();
        wide_.push_back(p);
        return;
    }
    p->wide = false;
    const int* r = p->range;
    for (int x = r[0]; x <= r[3]; ++x)
        for (int y = r[1]; y <= r[4]; ++y)
            for (int z = r[2]; z <= r[5]; ++z) {
                Cell& cell = CellAt(x, y, z);
                cell.members.push_back(p);
                cell.groups |= static_cast<uint32_t>(p->m_collisionFilterGroup);
            }
}

void GridBroadphase::Unfile(Proxy* p) {
    if (p->wide) {
        Proxy* last = wide_.back();
        wide_[p->wideSlot] = last;
        last->wideSlot = p->wideSlot;
        wide_.pop_back();
        p->wide = false;
        return;
    }
    const int* r = p->range;
    for (int x = r[0]; x <= r[3]; ++x)
        for (int y = r[1]; y <= r[4]; ++y)
            for (int z = r[2]; z <= r[5]; ++z) {
                Cell* cell = FindCell(x, y, z);
                if (!cell) continue;
                // Out of the cell, and the groups of those who stay summed up again.
                auto& members = cell->members;
                uint32_t groups = 0;
                for (size_t i = 0; i < members.size();) {
                    if (members[i] == p) {
                        members[i] = members.back();
                        members.pop_back();
                        continue;
                    }
                    groups |= static_cast<uint32_t>(members[i]->m_collisionFilterGroup);
                    ++i;
                }
                cell->groups = groups;
            }
}

template <class VisitFn>
void GridBroadphase::Visit(const btVector3& lo, const btVector3& hi, uint32_t groups,
                           VisitFn&& visit) {
    const uint32_t stamp = ++visit_;
    if (stamp == 0) {  // the stamps went round: start them afresh
        for (Proxy* p : live_) p->seen = 0;
        visit_ = 1;
        Visit(lo, hi, groups, visit);
        return;
    }
    auto wanted = [groups](const Proxy* q) {
        return (static_cast<uint32_t>(q->m_collisionFilterGroup) & groups) != 0;
    };
    int r[6];
    if (!CellRange(lo, hi, r)) {
        for (size_t i = 0; i < live_.size(); ++i) {
            Proxy* q = live_[i];
            if (wanted(q) && Meet(lo, hi, q->m_aabbMin, q->m_aabbMax)) visit(q);
        }
        return;
    }
    for (size_t i = 0; i < wide_.size(); ++i) {
        Proxy* q = wide_[i];
        q->seen = stamp;
        if (wanted(q) && Meet(lo, hi, q->m_aabbMin, q->m_aabbMax)) visit(q);
    }
    for (int x = r[0]; x <= r[3]; ++x)
        for (int y = r[1]; y <= r[4]; ++y)
            for (int z = r[2]; z <= r[5]; ++z) {
                const Cell* cell = FindCell(x, y, z);
                // A cell without a box of the groups asked for is passed over whole.
                if (!cell || (cell->groups & groups) == 0) continue;
                for (size_t i = 0; i < cell->members.size(); ++i) {
                    Proxy* q = cell->members[i];
                    if (q->seen == stamp || !wanted(q)) continue;
                    q->seen = stamp;
                    if (Meet(lo, hi, q->m_aabbMin, q->m_aabbMax)) visit(q);
                }
            }
}

void GridBroadphase::FindPairs(Proxy* p) {
    Visit(p->m_aabbMin, p->m_aabbMax, GroupsOf(p), [this, p](Proxy* q) {
        if (q != p && GroupsMeet(p, q)) pairs_->addOverlappingPair(p, q);
    });
}

void GridBroadphase::FindNewPairs(Proxy* p, const btVector3& oldMin, const btVector3& oldMax) {
    // Every box that met the old one is paired already.
    Visit(p->m_aabbMin, p->m_aabbMax, GroupsOf(p), [&](Proxy* q) {
        if (q != p && GroupsMeet(p, q) && !Meet(oldMin, oldMax, q->m_aabbMin, q->m_aabbMax))
            pairs_->addOverlappingPair(p, q);
    });
}

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher*) {
    if (spare_.empty()) {
        owned_.reserve(owned_.size() + kProxyBatch);
        for (size_t i = 0; i < kProxyBatch; ++i) {
            owned_.push_back(std::make_unique<Proxy>());
            owned_.back()->m_uniqueId = nextId_++;
        }
        // The partner lists after the proxies, so that the proxies lie side by side.
        for (size_t i = owned_.size() - kProxyBatch; i < owned_.size(); ++i)
            owned_[i]->partners.reserve(kPartnerRoom);
        live_.reserve(owned_.size());
        wide_.reserve(owned_.size());
        spare_.reserve(owned_.size());
        // Taken from the back: the first made is used first.
        for (size_t i = owned_.size(); i > owned_.size() - kProxyBatch; --i)
            spare_.push_back(owned_[i - 1].get());
    }
    Proxy* p = spare_.back();
    spare_.pop_back();
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->liveSlot = live_.size();
    live_.push_back(p);
    File(p);
    FindPairs(p);
    return p;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    RemovePairsOf(p, dispatcher);
    Unfile(p);
    Proxy* last = live_.back();
    live_[p->liveSlot] = last;
    last->liveSlot = p->liveSlot;
    live_.pop_back();
    p->m_clientObject = nullptr;
    spare_.push_back(p);
}

void GridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                             const btVector3& aabbMax, btDispatcher*) {
    auto* p = static_cast<Proxy*>(proxy);
    const btVector3 oldMin = p->m_aabbMin;
    const btVector3 oldMax = p->m_aabbMax;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    int r[6];
    const bool inGrid = CellRange(aabbMin, aabbMax, r);
    if (inGrid == p->wide || (inGrid && !std::equal(r, r + 6, p->range))) {
        Unfile(p);
        File(p);
    }
    FindNewPairs(p, oldMin, oldMax);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                             btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    // The boxes that the segment, widened by the swept shape's box, reaches; then the exact
    // slab test of the ray against each box widened the same way.
    btVector3 lo = rayFrom;
    btVector3 hi = rayFrom;
    lo.setMin(rayTo);
    hi.setMax(rayTo);
    lo += aabbMin;
    hi += aabbMax;
    Visit(lo, hi, kEveryGroup, [&](Proxy* q) {
        const btVector3 bounds[2] = {q->m_aabbMin - aabbMax, q->m_aabbMax - aabbMin};
        btScalar entry = 0;
        if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds,
                       entry, 0, rayCallback.m_lambda_max))
            rayCallback.process(q);
    });
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    Visit(aabbMin, aabbMax, kEveryGroup, [&](Proxy* q) { callback.process(q); });
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    DropParted drop(leaving_);
    pairs_->processAllOverlappingPairs(&drop, dispatcher);
}

bool GridBroadphase::Parted(const btBroadphasePair& pair) {
    return !Meet(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                 pair.m_pProxy1->m_aabbMax);
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

void GridBroadphase::RemovePairsOf(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    while (!p->partners.empty()) {
        Proxy* q = p->partners.back();
        const size_t before = p->partners.size();
        if (leaving_)
            if (const btBroadphasePair* pair = pairs_->findPair(p, q)) leaving_(*pair);
        pairs_->removeOverlappingPair(p, q, dispatcher);
        // A partner that the cache no longer knew of is struck off by hand.
        if (p->partners.size() == before && p->partners.back() == q) p->partners.pop_back();
    }
}

void GridBroadphase::SetPairLeaving(std::function<void(const btBroadphasePair&)> leaving) {
    leaving_ = std::move(leaving);
}

void GridBroadphase::RefreshPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto* p = static_cast<Proxy*>(proxy);
    RemovePairsOf(p, dispatcher);
    // Filed again, so that its cells know its group.
    Unfile(p);
    File(p);
    FindPairs(p);
}
