#pragma once
#include <cstddef>
#include <vector>

// Items in the order they were added, each taken out in constant time: a removed item leaves a
// blank (none) in its place, and the blanks are closed up the next time the whole list is asked
// for (or, in a list that is seldom read, when they come to outnumber the items). Every item keeps
// its own place in the list, reached through `slotOf`, so that removing it needs no search; kNone
// marks an item that is in no list.
//
// While a walk is open (BeginWalk .. EndWalk) the list is not closed up, so a walk by index
// stays valid: items removed during it are blank, items added during it come at the end.
template <class T>
class SlotList {
  public:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    using SlotOf = size_t& (*)(T*);

    explicit SlotList(SlotOf slotOf) : slotOf_(slotOf) {}

    // Room for `n` entries (items and blanks) before the list needs memory of its own.
    void Reserve(size_t n) { items_.reserve(n); }

    void Add(T* item) {
        // A list that nobody reads whole is closed up here, once its blanks outnumber its
        // items, so that it never grows past twice its items.
        if (walks_ == 0 && blanks_ > 8 && blanks_ * 2 > items_.size()) Compact();
        slotOf_(item) = items_.size();
        items_.push_back(item);
    }
    // Takes the item out; nothing happens when it is in no list.
    void Remove(T* item) {
        size_t& slot = slotOf_(item);
        if (slot < items_.size() && items_[slot] == item) {
            items_[slot] = nullptr;
            ++blanks_;
        }
        slot = kNone;
    }

    // Every item in order, blanks closed up (except during a walk).
    std::vector<T*>& Items() {
        if (walks_ == 0) Compact();
        return items_;
    }
    void BeginWalk() { ++walks_; }
    void EndWalk() {
        if (--walks_ == 0) Compact();
    }

  private:
    void Compact() {
        if (blanks_ == 0) return;
        size_t kept = 0;
        for (T* item : items_) {
            if (!item) continue;
            slotOf_(item) = kept;
            items_[kept++] = item;
        }
        items_.resize(kept);
        blanks_ = 0;
    }

    SlotOf slotOf_;
    std::vector<T*> items_;
    size_t blanks_ = 0;
    int walks_ = 0;
};
