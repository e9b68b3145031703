#pragma once
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The physics world's broadphase: boxes filed in the cells of a uniform grid, so that adding,
// moving or taking out one box costs as much as the boxes around it, whatever the number of
// boxes elsewhere (a sorted broadphase walks past every box between the old place and the new).
//
// Pairs. Two proxies are paired when their boxes overlap and each one's group is in the other's
// mask, and the pair cache's filter wants them; a pair is found when one of the two is created
// or given a new box (a new box looks only at the boxes that its old one did not meet). A pair
// whose boxes have parted lingers until the next calculateOverlappingPairs, which drops it; a proxy
// that is destroyed takes its pairs with it (each proxy knows its partners, so no pass over all
// pairs is needed).
//
// Boxes wider than a few cells, or out of the grid's range, are kept in a list of their own that
// every query also visits. Queries (rays, sweeps, boxes) visit the proxies whose boxes they
// reach, each once.
class GridBroadphase : public btBroadphaseInterface {
  public:
    // The pairs the pair cache has room for from the start. The cache grows by doubling and
    // rehashes every pair as it grows; the fullest battle (a crowd standing among the bombs it
    // laid) makes a few thousand pairs, so no frame of a battle pays for a new record.
    static constexpr int kPairRoom = 4097;

    // `cellSize` in metres: about the size of the common moving boxes.
    explicit GridBroadphase(float cellSize);
    ~GridBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    // Drops the pairs whose boxes have parted.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    // True when the pair's two boxes have parted.
    static bool Parted(const btBroadphasePair& pair);
    btOverlappingPairCache* getOverlappingPairCache() override { return pairs_.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return pairs_.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

    // Takes out every pair of the proxy and looks for them again (its filter or its group and
    // mask changed; a proxy's group is changed only before this call).
    void RefreshPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher);
    // Takes out every pair of the proxy.
    void RemovePairsOf(btBroadphaseProxy* proxy, btDispatcher* dispatcher);
    // Called with each pair just before it is taken out.
    void SetPairLeaving(std::function<void(const btBroadphasePair&)> leaving);
    int proxyCount() const { return static_cast<int>(live_.size()); }

  private:
    struct Proxy;
    class PartnerBook;
    struct Cell {
        uint64_t key = 0;
        std::vector<Proxy*> members;
        uint32_t groups = 0;  // the collision groups of its members, together
    };

    // The cell range of a box; false when it belongs in the list of wide boxes.
    bool CellRange(const btVector3& lo, const btVector3& hi, int range[6]) const;
    Cell& CellAt(int x, int y, int z);
    Cell* FindCell(int x, int y, int z) const;
    void File(Proxy* p);
    void Unfile(Proxy* p);
    void FindPairs(Proxy* p);
    // Pairs `p` with the boxes it meets that did not meet its old box.
    void FindNewPairs(Proxy* p, const btVector3& oldMin, const btVector3& oldMax);
    // Calls `visit` once for every proxy of one of `groups` whose box meets [lo, hi].
    template <class Visit>
    void Visit(const btVector3& lo, const btVector3& hi, uint32_t groups, Visit&& visit);
    void Grow();

    float cellSize_;
    float inverseCell_;
    std::unique_ptr<PartnerBook> book_;
    std::function<void(const btBroadphasePair&)> leaving_;
    std::unique_ptr<btHashedOverlappingPairCache> pairs_;
    std::vector<Cell> cells_;
    std::vector<int32_t> table_;  // open addressing: cell index + 1, 0 for none
    std::vector<Proxy*> live_;    // every proxy, in no particular order
    std::vector<Proxy*> wide_;    // boxes kept out of the grid
    std::vector<Proxy*> spare_;   // destroyed proxies, for reuse
    std::vector<std::unique_ptr<Proxy>> owned_;
    uint32_t visit_ = 0;
    int nextId_ = 1;
};
