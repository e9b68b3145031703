#pragma once
#include <cstddef>
#include <vector>

// The enabled members of one kind of UI component, in the order they were enabled. Adding and
// removing take constant time: a removed member leaves a gap that the next read of the list
// closes, so that taking down a screen of n widgets or buttons costs time in proportion to n,
// not to n times the members there are. Each member keeps its place in the list in a field of
// its own, which only the list writes (kNowhere while it is not in the list).
template <class T>
class LiveList {
  public:
    static constexpr size_t kNowhere = static_cast<size_t>(-1);

    void Add(T* member, size_t& place) {
        if (place != kNowhere) return;
        place = members_.size();
        members_.push_back(member);
        places_.push_back(&place);
    }

    void Remove(size_t& place) {
        if (place == kNowhere) return;
        members_[place] = nullptr;
        places_[place] = nullptr;
        ++gaps_;
        place = kNowhere;
    }

    // The members in the order they were enabled, without gaps.
    const std::vector<T*>& Members() {
        if (gaps_ > 0) CloseGaps();
        return members_;
    }

  private:
    void CloseGaps() {
        size_t kept = 0;
        for (size_t i = 0; i < members_.size(); ++i) {
            if (!members_[i]) continue;
            members_[kept] = members_[i];
            places_[kept] = places_[i];
            *places_[kept] = kept;
            ++kept;
        }
        members_.resize(kept);
        places_.resize(kept);
        gaps_ = 0;
    }

    std::vector<T*> members_;
    std::vector<size_t*> places_;
    size_t gaps_ = 0;
};
