#include "platform/core/SlotList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Item {
    int id = 0;
    size_t slot = SlotList<Item>::kNone;
};
SlotList<Item> MakeList() {
    return SlotList<Item>([](Item* i) -> size_t& { return i->slot; });
}
std::vector<int> Ids(SlotList<Item>& list) {
    std::vector<int> ids;
    for (Item* i : list.Items()) ids.push_back(i ? i->id : -1);
    return ids;
}

TEST(SlotListTest, KeepsTheOrderOfAddingAcrossRemovalsAndAddsAgain) {
    Item items[5] = {{0}, {1}, {2}, {3}, {4}};
    SlotList<Item> list = MakeList();
    for (Item& i : items) list.Add(&i);
    list.Remove(&items[1]);
    list.Remove(&items[3]);
    list.Remove(&items[3]);  // twice: nothing more happens
    EXPECT_EQ(items[3].slot, SlotList<Item>::kNone);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 4}));
    // The places were closed up, so a removal after it still finds its item.
    list.Add(&items[1]);
    list.Remove(&items[4]);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 1}));
    list.Remove(&items[0]);
    list.Remove(&items[2]);
    list.Remove(&items[1]);
    EXPECT_TRUE(list.Items().empty());
}

TEST(SlotListTest, AWalkByIndexSeesBlanksAndLaterItemsAndIsClosedUpAfter) {
    Item items[4] = {{0}, {1}, {2}, {3}};
    SlotList<Item> list = MakeList();
    for (int k = 0; k < 3; ++k) list.Add(&items[k]);
    std::vector<Item*>& walked = list.Items();
    list.BeginWalk();
    std::vector<int> seen;
    for (size_t k = 0; k < walked.size(); ++k) {
        if (!walked[k]) {
            seen.push_back(-1);
            continue;
        }
        seen.push_back(walked[k]->id);
        if (walked[k]->id == 0) {
            list.Remove(&items[1]);              // ahead of the walk: blank
            list.Add(&items[3]);                 // walked at the end
            EXPECT_EQ(list.Items().size(), 4u);  // not closed up during the walk
        }
    }
    list.EndWalk();
    EXPECT_EQ(seen, (std::vector<int>{0, -1, 2, 3}));
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 2, 3}));
}
TEST(SlotListTest, AListNobodyReadsDoesNotGrowWithItsBlanks) {
    Item item;
    SlotList<Item> list = MakeList();
    Item keep{7};
    list.Add(&keep);
    for (int k = 0; k < 10000; ++k) {
        list.Add(&item);
        list.Remove(&item);
    }
    // Closed up from time to time while adding, so the blanks stay fewer than about the items.
    list.Add(&item);
    EXPECT_EQ(Ids(list), (std::vector<int>{7, 0}));
    EXPECT_LT(list.Items().capacity(), 64u);
}
}  // namespace
