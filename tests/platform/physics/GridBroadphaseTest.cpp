#include "platform/physics/GridBroadphase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {
using Box = std::pair<btVector3, btVector3>;

Box At(float x, float y, float z, float half = 1.0f) {
    return {btVector3(x - half, y - half, z - half), btVector3(x + half, y + half, z + half)};
}

// A grid of 8 m cells with proxies named by their number.
class GridBroadphaseTest : public ::testing::Test {
  protected:
    GridBroadphase grid{8.0f};
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    std::vector<btBroadphaseProxy*> proxies;

    int Add(const Box& box, int group = 1, int mask = -1) {
        const int n = static_cast<int>(proxies.size());
        proxies.push_back(grid.createProxy(box.first, box.second, SPHERE_SHAPE_PROXYTYPE,
                                           reinterpret_cast<void*>(static_cast<intptr_t>(n + 1)),
                                           group, mask, &dispatcher));
        return n;
    }
    void Move(int n, const Box& box) {
        grid.setAabb(proxies[n], box.first, box.second, &dispatcher);
    }
    int Number(const btBroadphaseProxy* p) const {
        return static_cast<int>(reinterpret_cast<intptr_t>(p->m_clientObject)) - 1;
    }
    std::set<std::pair<int, int>> Pairs() {
        std::set<std::pair<int, int>> out;
        btBroadphasePairArray& pairs = grid.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            const int a = Number(pairs[i].m_pProxy0), b = Number(pairs[i].m_pProxy1);
            out.insert({std::min(a, b), std::max(a, b)});
        }
        return out;
    }
    struct Collect : btBroadphaseRayCallback {
        std::vector<int> seen;
        const GridBroadphaseTest* test;
        explicit Collect(const GridBroadphaseTest* t) : test(t) {}
        bool process(const btBroadphaseProxy* p) override {
            seen.push_back(test->Number(p));
            return true;
        }
    };
    std::vector<int> Ray(btVector3 from, btVector3 to) {
        Collect hits(this);
        btVector3 d = (to - from);
        for (int i = 0; i < 3; ++i)
            hits.m_rayDirectionInverse[i] = d[i] == 0 ? BT_LARGE_FLOAT : 1 / d[i];
        for (int i = 0; i < 3; ++i) hits.m_signs[i] = hits.m_rayDirectionInverse[i] < 0;
        hits.m_lambda_max = 1;
        grid.rayTest(from, to, hits);
        std::sort(hits.seen.begin(), hits.seen.end());
        return hits.seen;
    }
};

using PairSet = std::set<std::pair<int, int>>;

TEST_F(GridBroadphaseTest, PairsBoxesThatMeetWhenMadeOrMovedAndDropsThemOnceApart) {
    Add(At(0, 0, 0));
    Add(At(1.5f, 0, 0));      // meets 0, across no cell edge
    Add(At(7.5f, 0, 0));      // in the next cell, meets nothing
    Add(At(40, 0, 0, 0.5f));  // far off
    EXPECT_EQ(Pairs(), (PairSet{{0, 1}}));
    Move(2, At(9.5f, 0, 0));
    Move(3, At(8.0f, 0.5f, 0));  // onto 2, across cells
    EXPECT_EQ(Pairs(), (PairSet{{0, 1}, {2, 3}}));
    Move(1, At(-30, 0, 0));
    EXPECT_EQ(Pairs().count({0, 1}), 1u);  // parted, kept until the next pass
    grid.calculateOverlappingPairs(&dispatcher);
    EXPECT_EQ(Pairs(), (PairSet{{2, 3}}));
    EXPECT_EQ(grid.proxyCount(), 4);
}

TEST_F(GridBroadphaseTest, GroupsAndMasksKeepPairsApartAndDestroyingTakesThePairsAlong) {
    Add(At(0, 0, 0), 1, 2);  // meets group 2 only
    Add(At(0.5f, 0, 0), 1, 2);
    Add(At(1, 0, 0), 2, 1);
    EXPECT_EQ(Pairs(), (PairSet{{0, 2}, {1, 2}}));
    grid.destroyProxy(proxies[2], &dispatcher);
    EXPECT_TRUE(Pairs().empty());
    EXPECT_EQ(grid.proxyCount(), 2);
    // Its place is taken again by the next proxy, which pairs as a new one.
    const int again = Add(At(0.2f, 0, 0), 2, 1);
    EXPECT_EQ(Pairs(), (PairSet{{0, again}, {1, again}}));
    // A change of mask, then a refresh of its pairs.
    proxies[again]->m_collisionFilterMask = 0;
    grid.RefreshPairs(proxies[again], &dispatcher);
    EXPECT_TRUE(Pairs().empty());
}

// A moving box looks only at the cells that hold boxes of the groups it meets: what a cell
// holds must follow boxes that leave it and boxes whose group changes.
TEST_F(GridBroadphaseTest, ACellKnowsTheGroupsItHoldsAsBoxesLeaveOrChangeGroup) {
    // The still boxes meet the mover's group only; the mover meets group 2 only.
    Add(At(2, 2, 2), 1, 4);
    const int stays = Add(At(3, 2, 2), 2, 4);
    const int leaves = Add(At(4, 2, 2), 2, 4);
    const int changes = Add(At(20, 2, 2), 1, 4);  // a cell of group 1 only
    const int mover = Add(At(-30, 2, 2), 4, 2);
    EXPECT_TRUE(Pairs().empty());
    Move(leaves, At(60, 2, 2));
    Move(mover, At(3.5f, 2, 2));
    EXPECT_EQ(Pairs(), (PairSet{{stays, mover}}));
    proxies[changes]->m_collisionFilterGroup = 2;
    grid.RefreshPairs(proxies[changes], &dispatcher);
    Move(mover, At(20.5f, 2, 2));
    grid.calculateOverlappingPairs(&dispatcher);
    EXPECT_EQ(Pairs(), (PairSet{{changes, mover}}));
}

TEST_F(GridBroadphaseTest, WideAndFarBoxesMeetTheRestAndQueriesVisitEachBoxOnce) {
    const int wall = Add({btVector3(-200, 0, -1), btVector3(200, 2, 1)});  // many cells wide
    const int far = Add(At(1e7f, 0, 0));                                   // beyond the grid
    const int small = Add(At(50, 1, 0, 3));                                // four cells
    const int odd = Add({btVector3(NAN, 0, 0), btVector3(NAN, 1, 1)});     // not a number
    EXPECT_EQ(Pairs(), (PairSet{{wall, small}}));
    Move(small, At(1e7f, 0, 1));
    grid.calculateOverlappingPairs(&dispatcher);
    EXPECT_EQ(Pairs(), (PairSet{{far, small}}));

    struct Count : btBroadphaseAabbCallback {
        std::vector<int> seen;
        bool process(const btBroadphaseProxy* p) override {
            seen.push_back(static_cast<int>(reinterpret_cast<intptr_t>(p->m_clientObject)) - 1);
            return true;
        }
    } count;
    grid.aabbTest(btVector3(-20, -20, -20), btVector3(20, 20, 20), count);
    EXPECT_EQ(count.seen, (std::vector<int>{wall}));
    (void)odd;
}

TEST_F(GridBroadphaseTest, RaysReachTheBoxesOnTheirWayShortOrAcrossTheWorld) {
    const int a = Add(At(0, 0, 0));
    const int b = Add(At(20, 0, 0));
    Add(At(20, 10, 0));  // off the ray
    const int c = Add(At(3000, 0, 0));
    EXPECT_EQ(Ray(btVector3(-5, 0, 0), btVector3(25, 0, 0)), (std::vector<int>{a, b}));
    EXPECT_EQ(Ray(btVector3(-5, 0.5f, 0.5f), btVector3(5000, 0.5f, 0.5f)),
              (std::vector<int>{a, b, c}));
    EXPECT_TRUE(Ray(btVector3(5, 5, 0), btVector3(15, 5, 0)).empty());
}
}  // namespace

TEST_F(GridBroadphaseTest, ACrowdOfThousandsOfPairsFitsTheRoomMadeAtTheStart) {
    btBroadphasePairArray& pairs = grid.getOverlappingPairCache()->getOverlappingPairArray();
    EXPECT_EQ(pairs.size(), 0);
    ASSERT_GE(pairs.capacity(), GridBroadphase::kPairRoom);
    const btBroadphasePair* room = &pairs[0];
    // 90 boxes on one spot: 4,005 pairs, all found, and the cache never moved to grow.
    constexpr int kBoxes = 90;
    for (int i = 0; i < kBoxes; ++i) Add(At(0.01f * static_cast<float>(i), 0, 0));
    EXPECT_EQ(pairs.size(), kBoxes * (kBoxes - 1) / 2);
    EXPECT_EQ(Pairs().size(), static_cast<size_t>(kBoxes * (kBoxes - 1) / 2));
    EXPECT_EQ(&pairs[0], room);
    for (int i = 0; i < kBoxes; i += 2) grid.destroyProxy(proxies[i], &dispatcher);
    EXPECT_EQ(pairs.size(), (kBoxes / 2) * (kBoxes / 2 - 1) / 2);
}
